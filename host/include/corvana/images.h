// Decoding image files, and capturing the screen.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include <corvana/array.h>
#include <corvana/geometry.h>

namespace gui_objects {

/// The colours of an image.
class CData {
public:
    CData() = default;
    explicit CData(corvana::Value colors) : colors_(std::move(colors)) {}

    /// A uint8 array of rows, columns and the planes red, green and blue; null before anything was decoded.
    ArrayPtr convertToMxArray() const { return colors_.toArray(); }

private:
    corvana::Value colors_;
};

}  // namespace gui_objects

namespace graphics {

class QtInterface {
public:
    virtual ~QtInterface() = default;

    /// Reads a PNG, JPEG, BMP or GIF file, without its transparency. Raises for bytes that are of another
    /// format, cut short or damaged, and for an image that is too large.
    virtual void decode(gui_objects::CData& colors, std::span<const std::uint8_t> bytes) const = 0;
};

std::shared_ptr<QtInterface> getQtInterface();

}  // namespace graphics

/// Whether two rectangles overlap; if so, `overlap` becomes what they share. It may be one of the two.
bool guiSectRect(const gui_objects::Rectangle2i& first, const gui_objects::Rectangle2i& second,
                 gui_objects::Rectangle2i& overlap);

/// Copies a part of the screen, counted from 0 at its top left, into a width-by-height-by-3 array. Raises
/// unless the part is within the screen and the array is of that size.
void GetframeJava(const gui_objects::Rectangle2i& part, std::span<std::uint8_t> pixels);
