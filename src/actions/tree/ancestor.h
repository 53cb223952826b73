// What the ancestor lookups of the two object systems share.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "bridge/frame.h"

namespace vqbuiltins::ancestor {

using Assert = Message<"CORVANA:ancestor", "Assert">;
using InvalidSecondInputArgumentType = Message<"CORVANA:ancestor", "InvalidSecondInputArgumentType">;
using InvalidArgument = Message<"CORVANA:ancestor", "InvalidArgument">;
using NoAncestorSpecified = Message<"CORVANA:ancestor", "NoAncestorSpecified">;

/// Ancestors of this class are given as numeric handles, unless the search began at an object of that
/// package.
inline constexpr std::string_view numericResultClass = "vq.GObject";
inline constexpr std::string_view objectResultPackage = "plovGui";

enum class ArgumentKind { other, numeric, text, cell, object };

ArgumentKind getHandleArgumentKind(const mxArray* array);

/// Raises for a matrix. False when the array is of a kind that holds no handles.
bool checkHandleArgument(const mxArray* handles);

/// The text of a character array that names a type.
std::string typeNameOf(const mxArray* array);

/// An empty array for no ancestor, the converted ancestor for one, and a column of cells for several.
template <class Ancestor>
ArrayPtr shapeResult(const std::vector<Ancestor>& ancestors, const auto& toArray) {
    if (ancestors.empty()) return mxCreateDoubleMatrix(0, 0);
    if (ancestors.size() == 1) return toArray(ancestors.front());
    ArrayPtr cells = mxCreateCellMatrix(ancestors.size(), 1);
    for (std::size_t k = 0; k < ancestors.size(); ++k) mxSetCell(cells.get(), k, toArray(ancestors[k]));
    return cells;
}

}  // namespace vqbuiltins::ancestor
