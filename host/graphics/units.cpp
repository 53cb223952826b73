/*
 * Converts positions between units and works out where graphics objects lie on the screen. A
 * position is stored in its object's own units, so the Units setters rewrite Position when the
 * unit changes. UnitFrame performs the conversion from the container size, character size and
 * resolution, using pixels as the common measure. Placement climbs to the outermost positioned
 * ancestor and then works back inwards, since each container's size must be known before its
 * contents can be measured. SizeInfoProvider copies the outcome into a scratch object that carries
 * its own frame.
 */
#include "graphics/units.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <corvana/machine.h>
#include <corvana/values.h>

#include "graphics/types.h"

using namespace zobj;
using gui_objects::Rectangle2d;

namespace corvana {
namespace {

constexpr Size usualFigureSize{560, 420};
constexpr double centimetersPerInch = 2.54;

bool isPositioned(const COSInterface& object) { return object.isA("corvana.graphics.mixin.Positioned"_name); }
bool isScreen(const COSInterface& object) { return object.isA("corvana.ui.internal.mixin.Screen"_name); }
bool isFigure(const COSInterface& object) { return object.isA("corvana.ui.Figure"_name); }

// Pixel positions count from 1 and those in other units from 0, so the lower left corner is (1, 1)
// in pixels and (0, 0) in inches.
double originOf(Units units) { return units == Units::pixels ? 1 : 0; }
Position wholeOf(Size size) { return {1, 1, size.width, size.height}; }

using Placement = ScreenFrame;

// The container size must be in pixels. It matters most for normalized units, where it is the
// length of one unit.
Position pixelPosition(const COSInterface& object, Size container) {
    return UnitFrame{container}.convert(Position(object.stored("Position"_name)), unitsOf(object),
                                        Units::pixels);
}

/// The frame of an object that has no positioned ancestor.
Placement outermostFrame(const GraphicsObject& object) {
    // A figure lies directly on the screen. Another object without a positioned ancestor is
    // measured as if it were in a figure of the usual size.
    return {{}, isFigure(object) ? screenSize : usualFigureSize};
}

ScreenPlace placeIn(const GraphicsObject& object, const Placement& container) {
    const Position own = pixelPosition(object, container.size);
    // One is subtracted because pixel positions start at 1. In a container with its origin at
    // (100, 50), an object at (21, 31) has its corner at (120, 80).
    const Position area(container.origin.x + own.getX() - 1, container.origin.y + own.getY() - 1,
                        own.getWidth(), own.getHeight());
    return {area.asRectangle2d(), {{area.getX(), area.getY()}, {own.getWidth(), own.getHeight()}}};
}

/// Where the nearest positioned ancestor is on the screen.
Placement containerOf(const GraphicsObject& object) {
    // Filled from the nearest ancestor outwards, without the object itself. When no ancestor is
    // positioned, the object counts as the outermost one, so a figure is measured against the
    // screen.
    std::vector<const GraphicsObject*> containers;
    const GraphicsObject* outermost = &object;
    for (const GraphicsObject* ancestor = object.parent(); ancestor; ancestor = ancestor->parent()) {
        if (isPositioned(*ancestor)) outermost = containers.emplace_back(ancestor);
    }
    Placement placement = outermostFrame(*outermost);
    // Runs backwards, from the outermost container inwards, because a normalized position can be
    // resolved only when the size around it is known.
    for (auto container = containers.rbegin(); container != containers.rend(); ++container)
        placement = placeIn(**container, placement).frame;
    return placement;
}

void changeUnits(COSInterface& object, const COSValue& units, const UnitFrame& frame) {
    const Units from = unitsOf(object);
    // The code of the value is used directly as the enumerator, so the choices in types::units()
    // must stay in the order of Units.
    const auto to = static_cast<Units>(units.code());
    if (from != to) {
        const Position position(object.stored("Position"_name));
        // Converted before the new units are stored, so that the object covers the same area as
        // before.
        object.store("Position"_name, frame.convert(position, from, to).value());
    }
    object.store("Units"_name, units);
}

/// The character size is in the device's pixels, which may be smaller than the unit "pixels".
UnitFrame frameOfScratchObject(const COSInterface& scratch) {
    const Position container(scratch.stored("RefFrame"_name));
    const double pixelsPerInch = scratch.stored("BaseScreenResolution"_name).number();
    // With a base resolution of 96 and a screen resolution of 192 the scale is 0.5, so a character
    // 14 device pixels wide counts as 7 pixels.
    const double scale = pixelsPerInch / scratch.stored("ScreenResolution"_name).number();
    return {{container.getWidth(), container.getHeight()},
            {scratch.stored("CharacterWidth"_name).number() * scale,
             scratch.stored("CharacterHeight"_name).number() * scale},
            pixelsPerInch};
}

const Module unitClasses([] {
    defineClass(classes::positioned)
        .abstract()
        .property("Units", types::units(), "pixels")
        .setter([](COSInterface& self, const COSValue& units) {
            changeUnits(self, units, frameAround(asGraphics(self)));
        })
        .property("Position", types::position(), row({20, 20, 60, 20}), withMode);

    constexpr PropertyFlags fixed = readOnly | transient | noDefault;
    defineClass(classes::screen)
        .abstract()
        .property("Units", types::units(), "pixels")
        .property("ScreenPixelsPerInch", types::positiveNumber(), screenPixelsPerInch, fixed)
        .property("ScreenSize", types::position(), wholeOf(screenSize).value(), computed)
        .getter([](COSInterface& self) {
            // Computed on each read from the whole screen in pixels. In normalized units the
            // result is [0 0 1 1].
            return UnitFrame{screenSize}.convert(wholeOf(screenSize), Units::pixels, unitsOf(self)).value();
        });

    const UnitFrame usual{screenSize};
    // Holds its own frame in properties, so its units can be converted without a parent. Only a
    // change of Units rewrites Position; setting RefFrame or a resolution leaves it as it is.
    defineClass("corvana.graphics.general.UnitPosition", {"handle"})
        .property("Units", types::units(), "pixels")
        .setter([](COSInterface& self, const COSValue& units) {
            changeUnits(self, units, frameOfScratchObject(self));
        })
        .property("Position", types::position(), wholeOf(usual.container).value())
        .property("RefFrame", types::position(), wholeOf(usual.container).value())
        .property("CharacterWidth", types::positiveNumber(), usual.character.width)
        .property("CharacterHeight", types::positiveNumber(), usual.character.height)
        .property("ScreenResolution", types::positiveNumber(), usual.pixelsPerInch)
        .property("BaseScreenResolution", types::positiveNumber(), usual.pixelsPerInch);
});

}  // namespace

COSDataTypePtr types::units() {
    // Built once and shared by later calls. The order of the names is significant: unitsValue and
    // changeUnits convert between Units and a place in this list.
    static const COSDataTypePtr type =
        enumeration("corvana.graphics.datatype.Units",
                    {"inches", "centimeters", "normalized", "points", "pixels", "characters"});
    return type;
}

COSDataTypePtr types::position() {
    const auto parser = [numbers = vectorOf(4)](const mxArray* array) -> Parsed {
        Parsed value = numbers->parse(array);
        if (!value) return value;
        const std::span<const double> entries = mxElements<double>(*value);
        // vectorOf has already refused NaN, so this test excludes infinities. Left and bottom may
        // be negative, and width and height may be zero.
        const bool finite = std::ranges::all_of(entries, [](double entry) { return std::isfinite(entry); });
        return finite && entries[2] >= 0 && entries[3] >= 0 ? value : std::nullopt;
    };
    return define("corvana.graphics.datatype.Position",
                  "four finite numbers: left, bottom, and a width and a height that are not negative",
                  parser);
}

// Gives the size of one unit in pixels, across and upward. At 96 pixels per inch a centimetre is
// 96 / 2.54, about 37.8 pixels. Normalized and character units can differ in the two directions.
Size UnitFrame::unitSize(Units units) const {
    const auto square = [](double side) { return Size{side, side}; };
    switch (units) {
        case Units::inches: return square(pixelsPerInch);
        case Units::centimeters: return square(pixelsPerInch / centimetersPerInch);
        case Units::points: return square(pixelsPerInch / pointsPerInch);
        case Units::normalized: return container;
        case Units::characters: return character;
        case Units::pixels: break;
    }
    return square(1);
}

Position UnitFrame::convert(const Position& position, Units from, Units to) const {
    // Equal units return the position untouched, which avoids rounding and works even for a
    // container of zero size.
    if (from == to) return position;
    const Size source = unitSize(from);
    const Size target = unitSize(to);
    const auto across = [&](double length) {
        // A container of zero width makes the normalized unit zero, so the result is 0 instead of
        // a division by zero. In a container 560 pixels wide, x = 57 becomes (57 - 1) / 560 = 0.1,
        // and converting back gives 0.1 * 560 + 1 = 57.
        return target.width > 0 ? length * source.width / target.width : 0;
    };
    const auto upward = [&](double length) {
        return target.height > 0 ? length * source.height / target.height : 0;
    };
    return {across(position.getX() - originOf(from)) + originOf(to),
            upward(position.getY() - originOf(from)) + originOf(to), across(position.getWidth()),
            upward(position.getHeight())};
}

// Only the container size is set; the character size and resolution keep the defaults of
// UnitFrame.
UnitFrame frameAround(const GraphicsObject& object) { return {containerOf(object).size}; }

std::optional<Rectangle2d> screenRectangle(const GraphicsObject& object) {
    if (isScreen(object)) return Rectangle2d(0, 0, screenSize.width, screenSize.height);
    const std::optional<ScreenPlace> place = placeOnScreen(object);
    return place ? std::optional(place->area) : std::nullopt;
}

std::optional<ScreenPlace> placeOnScreen(const GraphicsObject& object,
                                         const std::optional<ScreenFrame>& within) {
    if (!isPositioned(object)) return std::nullopt;
    // Does not look at the ancestors. A caller that already knows the container's frame passes it
    // in; without one, the object is treated as having no positioned ancestor.
    return placeIn(object, within ? *within : outermostFrame(object));
}

std::optional<ScreenPlace> placeOnScreen(const GraphicsObject& object) {
    if (!isPositioned(object)) return std::nullopt;
    return placeIn(object, containerOf(object));
}

}  // namespace corvana

COSValue graphics::datatype::unitsValue(Units units) {
    return corvana::types::units()->choices()[static_cast<std::size_t>(units)];
}

std::optional<vqutils::SizeInfoProvider> vqutils::SizeInfoProvider::of(const COSInterfacePtr& object) {
    using namespace corvana;
    // The cast is tested before the object is dereferenced, so input that is not a graphics object
    // ends here.
    if (!asGraphics(object) || object->isDeleted() || !(isPositioned(*object) || isScreen(*object)))
        return std::nullopt;
    return SizeInfoProvider(object);
}

COSInterfacePtr vqutils::SizeInfoProvider::getUnitPos() const {
    using namespace corvana;
    COSInterfacePtr scratch = COSClass::getClass("corvana.graphics.general.UnitPosition"_name)->allocate();
    // A new scratch object already describes the whole screen in pixels, which is the answer for a
    // screen.
    if (isScreen(*object_)) return scratch;

    const Size container = containerOf(*asGraphics(object_)).size;
    const Position own = pixelPosition(*object_, container);
    scratch->store("Position"_name, own.value());
    // For a figure the reference frame is its own rectangle, so that lengths are relative to the
    // figure; for other objects it is the whole container. Both are in pixels, which matches the
    // scratch object's default units.
    scratch->store("RefFrame"_name, (isFigure(*object_) ? own : wholeOf(container)).value());
    return scratch;
}
