// The arithmetic of the subplot layout, all in fractions of the figure.
#pragma once

#include <corvana/errors.h>
#include <corvana/geometry.h>

namespace vqbuiltins::subplot {

using gui_objects::Inset2d;
using gui_objects::Rectangle2d;

/// For each side, the farthest that a member's decorations reach beyond its cell.
struct SubplotMaxInsets {
    double left = 0;
    double right = 0;
    double bottom = 0;
    double top = 0;

    Inset2d asInset2d() const { return {left, bottom, right, top}; }
};

/// Whether the two agree on every side, but for rounding.
bool nearlyEqual(const SubplotMaxInsets& a, const SubplotMaxInsets& b);

/// By how much each side of `inset` exceeds that of `room`.
SubplotMaxInsets insetExcess(const Inset2d& inset, const Inset2d& room);
/// A NaN on either side leaves the running value.
void takeMaxInsets(SubplotMaxInsets& running, const SubplotMaxInsets& candidate);

class InvalidInsetException final
    : public foundation::core::except::Cloneable<InvalidInsetException,
                                                 foundation::core::except::IInternalException> {
public:
    InvalidInsetException() : Cloneable("Insets are large than the rectangle.") {}
};

/// Throws InvalidInsetException unless something is left of the rectangle.
Rectangle2d insetRectangle(const SubplotMaxInsets& insets, const Rectangle2d& rectangle);

/// From [x y width height]; the unit square for null and anything but four real doubles.
Rectangle2d rectangleFromPositionArray(const mxArray* array);

/// Whether an edge differs by more than the tolerance. A NaN differs from nothing.
bool rectanglesDiffer(const Rectangle2d& a, const Rectangle2d& b, double tolerance);

}  // namespace vqbuiltins::subplot
