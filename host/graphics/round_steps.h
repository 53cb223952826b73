// The steps that ticks, limits and contour levels are multiples of.
#pragma once

#include <array>
#include <cmath>

namespace corvana {

/// Ascending steps of 1, 2 or 5 times a power of ten, from the greatest power that does not exceed `size`.
inline std::array<double, 5> roundStepsFrom(double size) {
    const double decade = std::pow(10, std::floor(std::log10(size)));
    return {decade, 2 * decade, 5 * decade, 10 * decade, 20 * decade};
}

}  // namespace corvana
