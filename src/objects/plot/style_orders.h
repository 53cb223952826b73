// The colours and line styles that successive lines take from their axes.
#pragma once

#include <cstddef>
#include <string>

#include "objects/plot/object_system.h"

namespace vqbuiltins {

/// Walks through a colour order and a line-style order. Their indices count from 1, and wrap around.
class StyleCycle {
public:
    /// "none" where the order's entry does not name that part.
    struct Style {
        std::string lineStyle;
        std::string marker;
    };

    /// Starts at the first entry of each.
    StyleCycle(const corvana::Value& colorOrder, const corvana::Value& lineStyleOrder);
    /// Starts where the axes' indices stand. Without axes, both orders are empty.
    static StyleCycle of(ObjectSystem& objectSystem, const zobj::COSInterfacePtr& axes);

    bool hasColors() const { return colors.count > 0; }
    /// Blue when there are none.
    corvana::Value color();
    /// A solid line when there are none.
    Style style();

    /// Moves on from whichever of the two a line took. When it took both, the style waits for the last
    /// colour.
    void advance(bool tookColor, bool tookStyle);

    /// Tells the axes where to go on. Does nothing without axes.
    void writeBackOrderIndices(ObjectSystem& objectSystem, const zobj::COSInterfacePtr& axes) const;

private:
    struct Order {
        corvana::Value entries;
        std::size_t count = 0;
        std::size_t index = 1;
    };

    Order colors;
    Order styles;
};

}  // namespace vqbuiltins
