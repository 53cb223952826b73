// The position of axes. "Position" is the plot box and "OuterPosition" lies "LooseInset" around it; the one
// that was set last is the active one, and the other follows.
#include <algorithm>

#include <corvana/machine.h>
#include <corvana/values.h>

#include "graphics/types.h"
#include "graphics/units.h"

using namespace corvana;
using namespace zobj;
using gui_objects::Inset2d;

namespace {

// The order must match the choices in activeType(): activating() uses these values as indices, and
// follow() casts the stored code back.
enum class Active { position, outerPosition };

Inset2d scaled(const Inset2d& inset, double across, double upward) {
    return {inset.getXMin() * across, inset.getYMin() * upward, inset.getXMax() * across,
            inset.getYMax() * upward};
}

// The size stops at zero: a box 0.2 wide with insets of 0.13 and 0.095 would otherwise become
// -0.025 wide.
Position shrunk(const Position& box, const Inset2d& inset) {
    return {box.getX() + inset.getXMin(), box.getY() + inset.getYMin(),
            std::max(0.0, box.getWidth() - inset.getXMin() - inset.getXMax()),
            std::max(0.0, box.getHeight() - inset.getYMin() - inset.getYMax())};
}

// A whole of zero or less gives 0, which spares the callers a division by zero for collapsed boxes
// and oversized insets.
double ratio(double part, double whole) { return whole > 0 ? part / whole : 0; }

/// Recomputes the position that is not active. A normalized loose inset is a fraction of the outer position.
void follow(COSInterface& axes) {
    Inset2d inset(axes.stored("LooseInset"_name));
    const bool isFraction = unitsOf(axes) == Units::normalized;
    if (static_cast<Active>(axes.stored("ActivePositionProperty"_name).code()) == Active::outerPosition) {
        // With the defaults, an outer box of 0, 0, 1, 1 and insets of 0.13, 0.11, 0.095, 0.075
        // give the inner box 0.13, 0.11, 0.775, 0.815.
        const Position outer(axes.stored("OuterPosition"_name));
        if (isFraction) inset = scaled(inset, outer.getWidth(), outer.getHeight());
        // store() does not go through the setter; set() would make the follower the active
        // position and come back here.
        axes.store("Position"_name, shrunk(outer, inset).value());
    } else {
        const Position inner(axes.stored("Position"_name));
        if (isFraction) {
            // The outer size is not known yet, so it is derived from the inner one: the inner
            // width is the outer width times 1 minus both insets. For 0.775 and insets of 0.13 and
            // 0.095, that is 0.775 / 0.775 = 1.
            inset = scaled(inset, ratio(inner.getWidth(), 1 - inset.getXMin() - inset.getXMax()),
                           ratio(inner.getHeight(), 1 - inset.getYMin() - inset.getYMax()));
        }
        // Shrinking by negative insets enlarges the box, so this undoes the other branch: x
        // becomes 0.13 - 0.13 = 0 and the width 0.775 + 0.13 + 0.095 = 1.
        axes.store("OuterPosition"_name, shrunk(inner, scaled(inset, -1, -1)).value());
    }
}

COSDataTypePtr activeType() { return types::oneOf({"position", "outerposition"}); }

COSPropInfo::Setter activating(COSInternedBase property, Active active) {
    const COSValue choice = activeType()->choices()[static_cast<std::size_t>(active)];
    return [property, choice](COSInterface& axes, const COSValue& position) {
        // Both the position and the choice have to be stored before follow(), which reads them to
        // decide which box to recompute.
        axes.store(property, position);
        axes.store("ActivePositionProperty"_name, choice);
        follow(axes);
    };
}

// Insets are lengths, so they are only scaled and never shifted by an origin. If a source unit
// spans 560 pixels and a target unit 1, an inset of 0.13 becomes 72.8.
Inset2d convertInset(const Inset2d& inset, const UnitFrame& frame, Units from, Units to) {
    const Size source = frame.unitSize(from);
    const Size target = frame.unitSize(to);
    return scaled(inset, ratio(source.width, target.width), ratio(source.height, target.height));
}

void changeUnits(COSInterface& axes, const COSValue& units) {
    // The old units have to be read before the new ones are stored, because every conversion below
    // starts from them.
    const Units from = unitsOf(axes);
    const auto to = static_cast<Units>(units.code());
    axes.store("Units"_name, units);
    if (from == to) return;

    const UnitFrame frame = frameAround(asGraphics(axes));
    // A normalized inset is a fraction of the outer position and not of the parent, so it needs a
    // frame of its own. The outer position is taken here while it is still in the old units.
    const Position outer = frame.convert(Position(axes.stored("OuterPosition"_name)), from, Units::pixels);
    const UnitFrame outerFrame{{outer.getWidth(), outer.getHeight()}};
    const Inset2d inset(axes.stored("LooseInset"_name));
    axes.store("LooseInset"_name, COSValue(convertInset(inset, outerFrame, from, to).value()));
    // Both boxes are converted directly, so the change of units neither moves the axes nor alters
    // which position is active.
    for (const COSInternedBase name : {"Position"_name, "OuterPosition"_name})
        axes.store(name, frame.convert(Position(axes.stored(name)), from, to).value());
}

/// The lines of text in a title or label, which is not made if it does not exist yet.
double linesOf(const COSInterface& axes, COSInternedBase label) {
    // The slot is read instead of the property, because the property's getter would make the
    // label. Axes without such a label count 0 lines.
    const COSInterface::Slot* slot = axes.findSlot(label);
    const COSInterfacePtr text = slot ? slot->value.object() : COSInterfacePtr();
    if (!text || !text->findProperty("String"_name)) return 0;
    const COSValue string = text->stored("String"_name);
    if (!string || mxIsEmpty(string)) return 0;
    // A character matrix has a line in each row, while other text arrays, such as a cell, have one
    // in each element.
    return static_cast<double>(mxIsChar(string) ? mxGetM(string) : mxGetNumberOfElements(string));
}

/// Room for the title, the labels and, beside visible axes, tick labels of a few digits.
Value tightInset(COSInterface& axes) {
    constexpr double usualFontSize = 10;
    constexpr double lineSpacing = 1.25;
    const bool hasFont = axes.findProperty("FontSize"_name) != nullptr;
    const double points = hasFont ? axes.stored("FontSize"_name).number() : usualFontSize;
    // The height of one line in pixels: a font of 10 points takes 12.5 points with its spacing,
    // which is then converted by the screen's resolution.
    const double line = lineSpacing * points * screenPixelsPerInch / pointsPerInch;
    const double ticks = axes.stored("Visible"_name).isOn() ? 1 : 0;
    // The order is left, bottom, right, top, counted in lines of text. Visible axes with a Y label
    // of one line need 1.5 + 1 = 2.5 lines on the left; hidden axes without labels need none.
    const Inset2d lines(1.5 * ticks + linesOf(axes, "YLabel"_name), ticks + linesOf(axes, "XLabel"_name),
                        0.5 * ticks, 0.5 * ticks + linesOf(axes, "Title"_name));
    return convertInset(scaled(lines, line, line), frameAround(asGraphics(axes)), Units::pixels,
                        unitsOf(axes))
        .value();
}

// The defaults have to agree with each other, since nothing calls follow() for axes whose position
// was never set: "Position" is exactly "OuterPosition" less "LooseInset".
const Module axesPosition([] {
    constexpr PropertyFlags ofLayout = hidden | transient | noDefault;
    defineClass(classes::positionedWithInsets, {classes::positioned})
        .abstract()
        .property("Units", types::units(), "normalized")
        .setter(changeUnits)
        .property("Position", types::position(), row({0.13, 0.11, 0.775, 0.815}), withMode)
        .setter(activating("Position"_name, Active::position))
        .property("OuterPosition", types::position(), row({0, 0, 1, 1}), withMode)
        .setter(activating("OuterPosition"_name, Active::outerPosition))
        .property("ActivePositionProperty", activeType(), "outerposition")
        .property("LooseInset", types::vectorOf(4), row({0.13, 0.11, 0.095, 0.075}), hidden)
        .setter([](COSInterface& axes, const COSValue& inset) {
            // Stored first because follow() reads it. The active position stays as it is, so a new
            // inset moves only the other box.
            axes.store("LooseInset"_name, inset);
            follow(axes);
        })
        .property("TightInset", types::vectorOf(4), row({0, 0, 0, 0}), computed)
        .getter(tightInset)
        .property("ResponsiveArea", types::vectorOf(2), row({1, 1}), withMode | ofLayout)
        .property("ResponsiveAreaManaged", types::logical(), false, withMode | ofLayout)
        .property("LayoutManager", types::any(), empty(), ofLayout);
});

}  // namespace
