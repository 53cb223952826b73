#pragma once

#include <span>
#include <string>
#include <vector>

#include "bridge/frame.h"

namespace vqbuiltins {

/// Fills `pvPairs` with the trailing property/value input and answers how many arguments precede it.
///
/// LineSpecs and abbreviations of the keywords only look like property names: they count as data, as long
/// as what follows them is still property/value input. Arguments may be null.
int findPVPairsStart(Arguments args, std::span<const std::string> keywords,
                     std::vector<const mxArray*>& pvPairs, bool allowCellForm);

}  // namespace vqbuiltins
