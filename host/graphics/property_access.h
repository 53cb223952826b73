// Reading and writing properties by the names that users type.
#pragma once

#include <corvana/call.h>
#include <corvana/zobj.h>

namespace corvana {

/// The object's property that a name means, dynamic ones included; null when there is none.
const zobj::COSPropInfo* matchProperty(const zobj::COSInterface& object, std::string_view name);

/// Applies names with values, structures, and cells of names with cells of values, in order.
void applyPropertyInputs(zobj::COSInterface& object, mxInputs inputs);

/// get(objects), get(objects, name) and get(objects, {names}).
void getMethod(const Call& call);
/// set(objects, inputs...) as for applyPropertyInputs, where a cell of values may have a row for each object.
/// set(object) and set(object, name) list the values that enumerations accept.
void setMethod(const Call& call);

}  // namespace corvana
