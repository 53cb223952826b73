// The settings of the command window and the interpreter that users reach as properties of the handle 0.
#pragma once

#include <corvana/array.h>

#include "bridge/messages.h"

namespace vqbuiltins {

/// What was wrong, then the class name and the property name.
using FindObjFailed = Message<"CORVANA:vq:propswch", "FindObjFailed", Text, Text, Text>;

/// Null unless `handle` is the number 0 and `name` is one of the settings, in full and in any case.
ArrayPtr getLegacyRootProperty(const mxArray* handle, const mxArray* name);

/// False, with nothing done, where the getter gives null. A bad value raises and changes nothing.
bool setLegacyRootProperty(const mxArray* handle, const mxArray* name, const mxArray* value);

}  // namespace vqbuiltins
