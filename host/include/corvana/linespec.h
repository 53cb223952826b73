// LineSpecs: the short texts, such as "r--o", that name a colour, a line style and a marker at once.
#pragma once

#include <string>
#include <string_view>

namespace gui_objects::convert_from_string_utils {

/// Splits a LineSpec into its parts, which may come in any order and each at most once. A part that is not
/// named is left empty, and so are all three when the text is no LineSpec. The empty text is one.
bool stringToColorMarkerLineStyle(std::string_view text, std::string& color, std::string& lineStyle,
                                  std::string& marker);

}  // namespace gui_objects::convert_from_string_utils
