// Short ways to write arrays down and to look at them.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <corvana/array.h>

namespace corvana {

/// The 0-by-0 double array.
Value empty();
Value row(ListView<double> elements);
Value column(ListView<double> elements);
/// A double matrix, written row by row.
Value rows(std::initializer_list<std::initializer_list<double>> elements);
/// A cell row; 0-by-0 without elements. A null element leaves its cell unset.
Value cell(ListView<Value> elements);
/// A 1-by-1 structure.
Value structure(ListView<std::pair<std::string_view, Value>> fields);
/// A row of strings; nothing stands for a missing one.
Value strings(ListView<std::optional<std::string_view>> elements);
/// The same elements in another shape.
Value reshaped(const Value& value, mxDimensions dimensions);

/// The real parts of a numeric, logical or character array.
std::vector<double> toNumbers(const mxArray* array);

/// Same class, dimensions and elements, with NaN equal to NaN.
bool operator==(const Value& left, const Value& right);
std::ostream& operator<<(std::ostream& stream, const Value& value);

}  // namespace corvana
