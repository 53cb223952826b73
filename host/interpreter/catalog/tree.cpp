// The messages of the builtins that work on the object tree.
#include <corvana/machine.h>

#include "interpreter/catalog.h"

// Gives the catalog the wording for unusable objects, type names and options in searches for an
// ancestor, and for application data that is absent or cannot be held.
static const corvana::Module messages([] {
    // Keys are compared with regard to case. These rows have Vanquil with a capital, unlike the
    // vanquil of the animated lines, and a descriptor must use the same spelling to find its text.
    corvana::defineMessages({
        {"CORVANA:Vanquil:Appdata:InvalidPropertyName", "The object has no application data named '{0}'."},
        {"CORVANA:Vanquil:Appdata:InvalidSecondArgumentName",
         "The name must be a character vector or a single string."},
        {"CORVANA:ancestor:Assert", "Give the objects as a row or a column, not as a matrix."},
        {"CORVANA:ancestor:InvalidArgument",
         "The option must be 'toplevel' or, except for older handles, 'node' or 'toplevelnode'."},
        {"CORVANA:ancestor:InvalidSecondInputArgumentType",
         "Name the types by a character vector or a cell array of them."},
        {"CORVANA:ancestor:NoAncestorSpecified", "The type of the ancestor cannot be read as text."},
        {"CORVANA:vq:dt_conv:Matrix_to_HObject:BadHandle",
         "The first input must be one live object or its numeric handle."},
        {"CORVANA:vqbuiltins:NoAppdataProp", "Objects of the class {0} cannot hold application data."},
    });
});
