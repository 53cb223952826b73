// Finding the property/value input at the end of an argument list.
//
// It has three forms: a text name and a value, a cell of names and a cell of values, and a structure. Any
// text counts as a name here; whether it names a property is for others to check.
#pragma once

#include <cstddef>

#include "bridge/frame.h"

namespace vqbuiltins {

/// A character array or a string array, of any size. Accepts null.
bool isText(const mxArray* array);

struct TrailingPVPairs {
    std::size_t pairCount = 0;
    /// The end of the list that holds the pairs.
    Arguments arguments;
};

/// Walks back from the last argument. Raises for cells of names and values that do not match.
TrailingPVPairs scanTrailingPVPairs(Arguments args, bool allowCellsAndStructs);

/// How many arguments come before the property/value input, in any of its forms.
std::size_t countLeadingNonPVArgs(Arguments args);

/// The last "Parent" value of the property/value input, else the first argument if it is not part of that
/// input, else null.
const mxArray* findParentArgument(Arguments args);

}  // namespace vqbuiltins
