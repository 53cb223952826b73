// Objects inside property values, written as handle numbers and read back.
//
// A plain reference is a real double array of handle numbers, which only its values give away. A tagged
// reference is a complex one whose imaginary parts are all the handle tag.
#pragma once

#include <bit>
#include <cstdint>
#include <map>

#include "handle2struct/object_utilities.h"

namespace vqbuiltins::handle2struct {

inline constexpr double handleTag = std::bit_cast<double>(std::uint64_t{0x7E7868608BF02A05});

/// From saved handle numbers, never NaN, to the objects being written or rebuilt.
using HandleMap = std::map<double, COSInterfacePtr>;

/// Null when the number is not in the map or its object is deleted.
COSInterfacePtr findLiveObject(const HandleMap& handleMap, double handle);

// Both conversions reach into cells and structures, accept null, and give back the very same array for any
// other value that they leave alone.

/// With `dropVersion2Only`, objects that the legacy structure cannot hold are taken out of their arrays.
Value ConvertObjectsToHandles(const Value& value, bool dropVersion2Only);
/// A tagged reference to an object that was not rebuilt gives a placeholder; a plain one stays as it is.
Value convertHandlesToObjects(const Value& value, const HandleMap& handleMap);

Value makeTaggedHandle(const COSInterfacePtr& object);
/// The column with one more reference. Anything but a full complex double array counts as an empty column.
Value appendTaggedHandle(const mxArray* column, const COSInterfacePtr& object);

}  // namespace vqbuiltins::handle2struct
