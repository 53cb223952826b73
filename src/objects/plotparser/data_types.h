#pragma once

#include <cstdint>

#include <corvana/zobj.h>

namespace vqbuiltins {

/// Takes the two masks of a parser that has run. Raises if one dimension was given data of different types,
/// and gives each dimension that was given numbers a numeric ruler. Does nothing for null axes.
void configureAxesForDataTypes(zobj::COSInterface* axes, std::uint32_t dataKindMask,
                               std::uint32_t dataClassMask);

}  // namespace vqbuiltins
