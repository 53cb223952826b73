#pragma once

#include <corvana/zobj.h>

namespace corvana {

/// The object whose callback is running; null outside callbacks.
const zobj::COSInterfacePtr& callbackObject();

}  // namespace corvana
