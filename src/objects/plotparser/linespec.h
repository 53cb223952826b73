// LineSpecs: the short texts, such as "r--o", that name a colour, a line style and a marker at once.
#pragma once

#include <string>
#include <string_view>

#include "bridge/messages.h"

namespace vqbuiltins {

using UnrecognizedLineStyleParameter = Message<"CORVANA:plot", "UnrecognizedLineStyleParameter">;

enum class LineSpecMode {
    asWritten,
    /// A marker alone means no line, and a line style alone means no marker.
    plot,
};

/// A part that the LineSpec does not name is empty.
struct LineSpecParts {
    std::string color;
    std::string lineStyle;
    std::string marker;
    bool isValid = false;
};

LineSpecParts parseLineSpec(std::string_view text, LineSpecMode mode);

/// The same, but raises for a text that is no LineSpec.
LineSpecParts requireLineSpec(std::string_view text, LineSpecMode mode);

}  // namespace vqbuiltins
