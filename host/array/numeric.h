// What the rest of the host needs to know of arrays of numbers.
#pragma once

#include <cstddef>
#include <vector>

#include <corvana/array.h>

#include "array/contents.h"

namespace corvana {

/// Numeric, logical or character.
inline bool holdsNumbers(const mxArray* array) {
    return array->classId >= mxClassID::logical && array->classId <= mxClassID::uint64;
}

/// For two full arrays of numbers that agree in class, complexity and size.
bool equalNumbers(const mxArray* left, const mxArray* right, bool nanEqualsNan);

/// The elements of a sparse array that are not zero.
struct SparseContents final : Contents {
    static constexpr std::string_view description = "a sparse array";

    Contents* clone() const override { return new SparseContents(*this); }
    bool equals(const Contents& other, bool nanEqualsNan) const override;

    std::vector<std::size_t> indices;  ///< Linear and ascending.
    Value values;                      ///< A full column of the array's class, one element for each index.
};

}  // namespace corvana
