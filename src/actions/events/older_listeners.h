#pragma once

#include "bridge/frame.h"

namespace vqbuiltins {

/// addlistener with three or four inputs, the first an array of older handles of any size. The listener lives
/// as long as they do.
ArrayPtr addOlderHandleListener(Arguments inputs);

}  // namespace vqbuiltins
