#pragma once

#include <QRgb>
#include <cstddef>
#include <cstdint>
#include <span>

namespace corvana {

/// Writes one pixel of an array that holds all reds, then all greens, then all blues.
inline void storeInPlanes(QRgb color, std::span<std::uint8_t> planes, std::size_t index) {
    const std::size_t plane = planes.size() / 3;
    planes[index] = static_cast<std::uint8_t>(qRed(color));
    planes[index + plane] = static_cast<std::uint8_t>(qGreen(color));
    planes[index + 2 * plane] = static_cast<std::uint8_t>(qBlue(color));
}

}  // namespace corvana
