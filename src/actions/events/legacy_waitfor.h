#pragma once

#include <vqbuiltins/gateways.h>

namespace vqbuiltins {

/// waitfor on an object of the older object system, given as a handle or a number.
Gateway legacyWaitfor;

}  // namespace vqbuiltins
