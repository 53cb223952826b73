// The messages of get and set.
#include <corvana/machine.h>

#include "interpreter/catalog.h"

// Provides the wording for handles, property names and values that get and set cannot use, and for
// classes whose own get or set method is absent or fails. The rows go into the shared catalog
// through defineMessages, and are read back by identifier.
static const corvana::Module messages([] {
    // In FindObjFailed the placeholder {0} opens the text, so its argument must be a whole
    // sentence with its full stop. With "The value must be a single number.", "Line" and "Width"
    // the result is "The value must be a single number. Object: Line. Property: 'Width'."
    corvana::defineMessages({
        {"CORVANA:class:InvalidHandle", "The handle names no object. The object may have been deleted."},
        {"CORVANA:get:BadHandle1", "The first input must hold objects or their numeric handles."},
        {"CORVANA:get:BadHandle2", "Numeric handles must be given as a full array of doubles."},
        {"CORVANA:graphics:GetMethodFailed", "The get method of the class {0} could not be called."},
        {"CORVANA:graphics:GetMethodUnknown", "The class {0} has no get method."},
        {"CORVANA:graphics:SetMethodFailed", "The set method of the class {0} could not be called."},
        {"CORVANA:graphics:SetMethodUnknown", "The class {0} has no set method."},
        {"CORVANA:root:SetZeroNotAllowed", "The root's property '{0}' is read-only."},
        {"CORVANA:set:BadHandleType",
         "Listing the values of a property needs an object, but the handle is empty."},
        {"CORVANA:system:invalidArgGet",
         "Name the properties by a character vector or a cell array of them."},
        {"CORVANA:vq:dt_conv:Matrix_to_int:ExpectedNumeric", "The value must be a number, not text."},
        {"CORVANA:vq:dt_conv:Matrix_to_int:ExpectedScalar", "The value must be a single number."},
        {"CORVANA:vq:g_object:BadPropertyValueFound", "The property does not accept this value."},
        {"CORVANA:vq:propswch:FindObjFailed", "{0} Object: {1}. Property: '{2}'."},
        {"CORVANA:vq:set_chck:Matrix_to_string_set_check_fcn:ExpectedString",
         "The value must be a character vector or a single string."},
        {"CORVANA:vq:set_chk:ExpectedNonNegativeInteger",
         "The value must be a whole number that is not negative."},
    });
});
