// The messages of casting and validating values, and of byte streams.
#include <corvana/machine.h>

#include "interpreter/catalog.h"

// Enters in the shared catalog the wording for type names, conversions and byte streams that
// cannot be used.
static const corvana::Module messages([] {
    // Only InvalidClassName takes an argument: "Foo" gives "There is no class 'Foo'." The others
    // are returned as they stand, whatever arguments the descriptor carries.
    corvana::defineMessages({
        {"CORVANA:scribe:getarrayfrombytestream:invalidclass",
         "The byte stream must be an array of the class uint8."},
        {"CORVANA:scribe:getarrayfrombytestream:invalidinput", "Give exactly one input: the byte stream."},
        {"CORVANA:scribe:getbytestreamfromarray:invalidinput", "Give exactly one input: the array to write."},
        {"CORVANA:vq:BadTypeName",
         "The first input must be a character vector that names a data type or a class."},
        {"CORVANA:vq:badconvertmethod", "The class's method convertFromCORVANAArray must be static."},
        {"CORVANA:vqcastvalue:invalidvalue", "The value cannot be converted to this type."},
        {"CORVANA:vqutils:InvalidClassName", "There is no class '{0}'. Give the name with its package."},
    });
});
