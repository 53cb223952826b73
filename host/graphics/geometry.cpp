/*
 * Turns arrays of four numbers into insets and positions and back, and compares and rounds
 * coordinates. Both constructors from an array go through one check, which raises before anything
 * is assigned.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include <corvana/errors.h>
#include <corvana/geometry.h>
#include <corvana/values.h>

namespace {

// Only the count is checked, not the shape, so a 2-by-2 matrix passes. The span looks into the
// array and must not outlive it.
std::span<const double> fourNumbers(const mxArray* value) {
    if (!value || !mxIsPlainDouble(value) || mxGetNumberOfElements(value) != 4)
        corvana::fail("CORVANA:vq:NotFourNumbers", "A position or an inset must be four real numbers.");
    return mxElements<double>(value);
}

std::int32_t nearestPixel(double coordinate) {
    constexpr double limit = 1 << 28;
    // NaN would pass through std::clamp, and std::lround has no specified result for it.
    if (std::isnan(coordinate)) return 0;
    return static_cast<std::int32_t>(std::lround(std::clamp(coordinate, -limit, limit)));
}

}  // namespace

namespace gui_objects {

bool nearlyEqual(double a, double b) {
    // With an infinite operand the tolerance below would be infinite too, and any number would
    // match it.
    if (!std::isfinite(a) || !std::isfinite(b)) return a == b;
    constexpr double tolerance = 100 * std::numeric_limits<double>::epsilon();
    // The tolerance is about 2.2e-14 up to magnitude 1 and then grows with the larger operand, to
    // about 2.2e-11 at 1000.
    return std::abs(a - b) <= tolerance * std::max({1.0, std::abs(a), std::abs(b)});
}

// Rounds the edges, not the size, so two rectangles that meet at 10.4 still meet at 10.
Rectangle2i asRectangle2i(const Rectangle2d& rectangle) {
    return {nearestPixel(rectangle.getXMin()), nearestPixel(rectangle.getYMin()),
            nearestPixel(rectangle.getXMax()), nearestPixel(rectangle.getYMax())};
}

Inset2d::Inset2d(const mxArray* value) {
    const std::span<const double> sides = fourNumbers(value);
    *this = {sides[0], sides[1], sides[2], sides[3]};
}

corvana::Value Inset2d::value() const { return corvana::row({left_, bottom_, right_, top_}); }

}  // namespace gui_objects

namespace graphics::datatype {

Position::Position(const mxArray* value) {
    const std::span<const double> entries = fourNumbers(value);
    *this = {entries[0], entries[1], entries[2], entries[3]};
}

zobj::COSValue Position::value() const { return zobj::COSValue(corvana::row({x_, y_, width_, height_})); }

}  // namespace graphics::datatype
