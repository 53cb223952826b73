// The messages that several areas of the library share, and those of its bridge to the host.
#include <corvana/machine.h>

#include "interpreter/catalog.h"

// Hands defineMessages the texts for faults that can arise in many operations, such as a deleted
// object, a missing input or an unknown property. The raising code supplies only a descriptor and
// its arguments, and the wording is looked up here when an error or warning is built.
static const corvana::Module messages([] {
    // The order of the arguments differs between rows. AmbiguousProperty takes the object's kind
    // first and the name second, but InvalidProperty and PropertyDoesNotExist take the name first:
    // "Colr" and "Line" give "Line has no property 'Colr'." The key CORVANA:p64bitsize has two
    // parts, which get_error_id builds from the component CORVANA:legacy_two_part.
    corvana::defineMessages({
        {"CORVANA:p64bitsize", "A size of 2^31 or more is not supported here."},
        {"CORVANA:string:MissingNotSupported", "A missing string is not accepted here. Give a text."},
        {"CORVANA:string:MustBeStringScalarOrCharacterVector",
         "The value must be a single string or a character vector."},
        {"CORVANA:vq:AmbiguousProperty",
         "'{1}' abbreviates several properties of {0}. Give more of the name."},
        {"CORVANA:vq:InvalidArray", "The input must hold live graphics objects or their numeric handles."},
        {"CORVANA:vq:InvalidProperty", "{1} has no property '{0}'."},
        {"CORVANA:vqbuiltins:InvalidHandle",
         "The input is no graphics object, or one that has been deleted."},
        {"CORVANA:vqbuiltins:MethodCallFailed",
         "The object's class lacks the method that this operation needs."},
        {"CORVANA:vqbuiltins:NoTypeConversion",
         "The property '{0}' cannot be set: its type {1} has no conversion."},
        {"CORVANA:vqbuiltins:NotEnoughInputArguments", "Not enough inputs were given."},
        {"CORVANA:vqbuiltins:OutOfMemory", "There is not enough memory for this operation."},
        {"CORVANA:vqbuiltins:VQObjectFactory",
         "Give properties as names followed by values, or as structures."},
        {"CORVANA:vqbuiltins:object_creation:NoDefaultPropertyAvailable",
         "'{0}' names no default value that {1} can hold. Write Default, a type and one of its properties."},
        {"CORVANA:vqbuiltins:object_creation:PropertyDoesNotExist", "{1} has no property '{0}'."},
        {"CORVANA:vqbuiltins:param_value_pairs",
         "A cell array of property names must be followed by a cell array with a value for each name."},
    });
});
