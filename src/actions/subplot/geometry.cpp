/*
 * Computes, side by side, how far decorations overrun their cells and how a cell shrinks to make
 * room for them. The excess of each member is folded into one running maximum, which is then taken
 * off every cell, and a comparison with a tolerance tells whether the result is worth applying.
 * The functions keep no state, so their order is up to the callers in the layout and member code.
 */
#include "actions/subplot/geometry.h"

#include <algorithm>
#include <cmath>

namespace vqbuiltins::subplot {

bool nearlyEqual(const SubplotMaxInsets& a, const SubplotMaxInsets& b) {
    return gui_objects::nearlyEqual(a.left, b.left) && gui_objects::nearlyEqual(a.right, b.right) &&
           gui_objects::nearlyEqual(a.bottom, b.bottom) && gui_objects::nearlyEqual(a.top, b.top);
}

SubplotMaxInsets insetExcess(const Inset2d& inset, const Inset2d& room) {
    // A side is negative where there is room to spare: a decoration of 0.10 in a room of 0.13
    // gives -0.03.
    return {inset.getXMin() - room.getXMin(), inset.getXMax() - room.getXMax(),
            inset.getYMin() - room.getYMin(), inset.getYMax() - room.getYMax()};
}

void takeMaxInsets(SubplotMaxInsets& running, const SubplotMaxInsets& candidate) {
    // The running value must stay the first argument: std::max returns its first argument when the
    // comparison is false, as it is with a NaN.
    running = {std::max(running.left, candidate.left), std::max(running.right, candidate.right),
               std::max(running.bottom, candidate.bottom), std::max(running.top, candidate.top)};
}

Rectangle2d insetRectangle(const SubplotMaxInsets& insets, const Rectangle2d& rectangle) {
    // The comparison is strict, so insets of 0.5 and 0.5 do not fit a width of 1. A NaN fails it
    // as well and ends in the exception.
    const bool fits = insets.left + insets.right < rectangle.getWidth() &&
                      insets.bottom + insets.top < rectangle.getHeight();
    if (!fits) throw InvalidInsetException();
    // For example, a cell from 0.1 to 0.5 with a left inset of 0.05 and a right one of 0.02
    // becomes 0.15 to 0.48.
    return {rectangle.getXMin() + insets.left, rectangle.getYMin() + insets.bottom,
            rectangle.getXMax() - insets.right, rectangle.getYMax() - insets.top};
}

Rectangle2d rectangleFromPositionArray(const mxArray* array) {
    if (!array || !mxIsPlainDouble(array) || mxGetNumberOfElements(array) != 4) return {0, 0, 1, 1};
    return graphics::datatype::Position(array).asRectangle2d();
}

bool rectanglesDiffer(const Rectangle2d& a, const Rectangle2d& b, double tolerance) {
    const auto differ = [tolerance](double one, double other) { return std::abs(one - other) > tolerance; };
    return differ(a.getXMin(), b.getXMin()) || differ(a.getXMax(), b.getXMax()) ||
           differ(a.getYMin(), b.getYMin()) || differ(a.getYMax(), b.getYMax());
}

}  // namespace vqbuiltins::subplot
