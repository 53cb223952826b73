// Measuring text, and the markup of the text interpreters.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace pf::graphics {

enum class FontWeight : std::int32_t { normal = 0, bold = 1 };
enum class FontAngle : std::int32_t { normal = 0, italic = 1 };

struct FontInfo {
    std::u16string name;  ///< A font that is not installed is replaced by a similar one.
    double size;          ///< In points.
    FontWeight weight;
    FontAngle angle;
    double pixelsPerInch;  ///< 0 stands for the screen's.
};

struct Size {
    double width;
    double height;
};

/// The pixels that the lines take up, one below the other. Markup counts as plain text. Raises for a size
/// or a resolution that is negative or not finite.
Size getTextExtents(std::span<const std::u16string> lines, const FontInfo& font);

}  // namespace pf::graphics

namespace vq {

/// The codes of the type "corvana.graphics.datatype.TextInterpreter".
enum class TextInterpreter : std::uint8_t { none, tex, latex };

/// Changes the text so that the interpreter shows it as it was.
void escapeInterpretedCharacters(std::u16string& text, TextInterpreter interpreter);

}  // namespace vq

namespace qzlatex {

class LaTeXParser {
public:
    /// Whether groups, math shifts, scripts and environments are in order. Any command name is accepted, and
    /// nothing is typeset.
    bool parse(std::string_view text) const;
};

}  // namespace qzlatex
