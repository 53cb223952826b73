// Data tips are written as records in their figure's application data, not as elements.
#pragma once

#include "handle2struct/object_utilities.h"

namespace vqbuiltins::handle2struct {

/// Two structure rows with an element for each tip. It stays empty for a tip on something that takes none.
struct DatatipRecords {
    Value information;
    Value tipProperties;
};

DatatipRecords convertDatatips(const ObjectList& datatips);

}  // namespace vqbuiltins::handle2struct
