// Datetime, duration and categorical arrays: opaque arrays that hold one number, its code, for each element.
//
// A datetime's code is the days since 1 January 1970, a duration's its seconds, and a categorical's the
// position of its category, counted from 1. NaN is the code of a missing element.
#pragma once

#include <span>
#include <string>
#include <vector>

#include <corvana/array.h>

namespace corvana {

enum class Coding { none, datetime, duration, categorical };

/// Coding::none for null and for any other kind of array.
Coding codingOf(const mxArray* array);

/// These have the shape of the given numbers, and share them when they are full doubles.
Value datetimes(const mxArray* days);
Value durations(const mxArray* seconds);
/// Raises for a code that is neither NaN nor the position of a category.
Value categorical(const mxArray* codes, std::vector<std::string> categories);
/// A row whose categories are the texts, in the order of their first appearance.
Value categorical(ListView<std::string_view> texts);

/// Both raise for any other kind of array. The codes are doubles in the array's shape; only a categorical
/// array has categories, which are valid while it lives.
Value codesOf(const mxArray* array);
std::span<const std::string> categoriesOf(const mxArray* array);

}  // namespace corvana
