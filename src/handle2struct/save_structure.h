// The legacy save structure: a column with one element for each object, which holds its children's likewise.
#pragma once

#include <cstddef>
#include <string_view>

#include <corvana/array.h>

#include "bridge/messages.h"

namespace vqbuiltins::handle2struct {

/// The numbers of an element's fields.
namespace field {
enum : std::size_t { type, handle, properties, children, special };
}

/// How deep objects may nest below the top of a tree; the same for writing and reading. The cells and
/// structures inside a property value may nest to any depth.
inline constexpr std::size_t maxNesting = 256;
using NestedTooDeeply = Message<"CORVANA:handle2struct", "NestedTooDeeply", Number>;

/// A column of elements whose fields are all unset.
ArrayPtr createSaveStructure(std::size_t count);

/// Checks the fields and their classes, down through all children, but not what the properties hold.
bool isValidSaveStructure(const mxArray* array);

/// These two need a valid structure. The property is null when the element has none of exactly that name.
std::string elementType(const mxArray* structure, std::size_t index);
const mxArray* elementProperty(const mxArray* structure, std::size_t index, std::string_view name);

/// A structure or structure-based object with at least one element. Accepts null.
bool isFilledStructure(const mxArray* array);

/// Sets a field of the first element. A value that is no filled structure becomes a new one first.
void setStructField(corvana::Value& structure, std::string_view name, corvana::Value value);
/// Does nothing when there is no structure or no such field.
void removeStructField(corvana::Value& structure, std::string_view name);

}  // namespace vqbuiltins::handle2struct
