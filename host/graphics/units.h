// Where objects are: unit arithmetic, and the mixins that give a class its "Units" and "Position".
//
//     defineGraphicsClass("corvana.ui.container.Panel", "uipanel", {classes::treeNode, classes::positioned})
//         .changeDefault("Units", "normalized")
//         .changeDefault("Position", row({0, 0, 1, 1}));
#pragma once

#include <optional>
#include <string_view>

#include <corvana/geometry.h>

#include "graphics/graphics_object.h"

namespace corvana {

using ::graphics::datatype::Position;
using ::graphics::datatype::Units;

namespace classes {

/// "Units" (pixels at first) and "Position", within the nearest positioned ancestor or else the screen.
/// Setting the units converts the position.
inline constexpr std::string_view positioned = "corvana.graphics.mixin.Positioned";
/// The same for axes, in normalized units, with "OuterPosition", "ActivePositionProperty" and the insets.
inline constexpr std::string_view positionedWithInsets = "corvana.graphics.mixin.PositionedWithInsets";
/// The root's "Units", "ScreenSize" and "ScreenPixelsPerInch".
inline constexpr std::string_view screen = "corvana.ui.internal.mixin.Screen";

}  // namespace classes

namespace types {

zobj::COSDataTypePtr units();
/// Four finite numbers, of which the last two are not negative.
zobj::COSDataTypePtr position();

}  // namespace types

/// In pixels.
struct Size {
    double width;
    double height;
};

inline constexpr Size screenSize{1920, 1080};
inline constexpr double screenPixelsPerInch = 96;
inline constexpr double pointsPerInch = 72;

/// What the length of a unit depends on.
struct UnitFrame {
    /// The container, which is one normalized unit wide and high.
    Size container;
    Size character{7, 15};
    double pixelsPerInch = screenPixelsPerInch;

    /// The pixels in one unit, across and upward.
    Size unitSize(Units units) const;
    /// In a container without extent, every normalized coordinate is 0.
    Position convert(const Position& position, Units from, Units to) const;
};

/// The "Units" of an object that has one of the mixins.
inline Units unitsOf(const zobj::COSInterface& object) {
    return static_cast<Units>(object.stored("Units"_name).code());
}

/// The frame in which the object's position is given. An object that is not yet in a figure is treated as if
/// it were in one of the usual size.
UnitFrame frameAround(const GraphicsObject& object);

/// What the root or a positioned object covers (for axes, their "Position"), in pixels counted from 0 at the
/// bottom left of the screen. Nothing for any other object. Runs no listener.
std::optional<gui_objects::Rectangle2d> screenRectangle(const GraphicsObject& object);

/// The part of the screen that a positioned object's children are placed in: its corner, counted from 0, and
/// its size.
struct ScreenFrame {
    gui_objects::Point2d origin;
    Size size;
};

struct ScreenPlace {
    gui_objects::Rectangle2d area;
    ScreenFrame frame;
};

/// What screenRectangle gives for a positioned object, with the frame of its own children, given the frame
/// of its nearest positioned ancestor (none when it has no such ancestor). Cheap at any depth, for walks that
/// go down the tree. Nothing for an object that is not positioned.
std::optional<ScreenPlace> placeOnScreen(const GraphicsObject& object,
                                         const std::optional<ScreenFrame>& within);
/// The same, with the frame found by walking up the tree once.
std::optional<ScreenPlace> placeOnScreen(const GraphicsObject& object);

}  // namespace corvana
