// The messages of writing objects to the save structure and rebuilding them.
#include <corvana/machine.h>

#include "interpreter/catalog.h"

// Puts into the shared catalog the wording for objects that cannot be saved, for malformed save
// structures, and for parents that do not fit them. Each row is found again by its full identifier
// when an error or warning is built.
static const corvana::Module messages([] {
    // The nesting limit is an argument and not part of the text, so the wording follows the
    // caller's value: 100 gives "nested at most 100 deep".
    corvana::defineMessages({
        {"CORVANA:handle2struct:InvalidGraphicsHandle",
         "Only live graphics objects or their handles can be saved."},
        {"CORVANA:handle2struct:NestedTooDeeply",
         "Objects can be nested at most {0} deep in a save structure."},
        {"CORVANA:handle2struct:RelatedGraphicsHandle",
         "One of the objects is inside another. Give only the outer one: its contents are saved with it."},
        {"CORVANA:struct2handle:InvalidOption",
         "An option must be the character vector 'all' or, when rebuilding, 'convert'."},
        {"CORVANA:struct2handle:InvalidParentHandle",
         "The parents must be live graphics objects, or 'none'."},
        {"CORVANA:struct2handle:InvalidParentSize",
         "Give one parent, or one for each element of the structure."},
        {"CORVANA:struct2handle:InvalidSaveStructure",
         "The first input must be a save structure, with the fields type, handle, properties, children and "
         "special."},
        {"CORVANA:struct2handle:UnrecognizedObjectType",
         "Objects of the type '{0}' cannot be rebuilt, so this one and its children are left out."},
    });
});
