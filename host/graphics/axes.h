// What the rest of the host may ask of axes and of the objects in them.
#pragma once

#include <array>
#include <string_view>

#include "graphics/graphics_object.h"

namespace corvana {

namespace classes {

inline constexpr std::string_view cartesianAxes = "corvana.graphics.axis.Axes";
inline constexpr std::string_view chart = "corvana.graphics.chart.Chart";
inline constexpr std::string_view text = "corvana.graphics.primitive.Text";
/// An axes child with "DisplayName", "Clipping" and a say in the automatic limits.
inline constexpr std::string_view drawable = "corvana.graphics.mixin.AxesParentable";
/// Mixins: "LineStyle" and "LineWidth"; "Marker" and its looks; "FontName" and its kin; "SeriesIndex".
inline constexpr std::string_view stroked = "corvana.graphics.mixin.Stroked";
inline constexpr std::string_view marked = "corvana.graphics.mixin.Marked";
inline constexpr std::string_view lettered = "corvana.graphics.mixin.Lettered";
inline constexpr std::string_view colorOrderUser = "corvana.graphics.mixin.ColorOrderUser";
/// The mixin of axes that has the colour and line-style orders and their indices.
inline constexpr std::string_view colorOrderOwner = "corvana.graphics.mixin.ColorOrderOwner";
/// The mixin of axes that has "XBaseline" and "YBaseline".
inline constexpr std::string_view baselineOwner = "corvana.graphics.mixin.BaselineOwner";
/// The mixin of the objects that a data tip can point at.
inline constexpr std::string_view annotatable = "corvana.graphics.chart.interaction.DataAnnotatable";

}  // namespace classes

/// One dimension of Cartesian axes, and the names of the properties that concern it.
struct Dimension {
    /// X, Y and Z.
    static const std::array<Dimension, 3>& all();

    std::size_t index;
    std::string_view letter;
    zobj::COSInternedBase data, limInclude;                ///< Of the objects.
    zobj::COSInternedBase lim, scale, dir, ruler, sample;  ///< Of the axes.
};

/// The axes that is or holds the object; else null. Accepts null.
inline GraphicsObject* axesAround(GraphicsObject* object) {
    return enclosing(object, "corvana.graphics.axis.AbstractAxes"_name);
}

/// Whether the property was set by hand, so that its mode is manual.
inline bool isManual(const zobj::COSInterface& object, zobj::COSInternedBase property) {
    const zobj::COSInterface::Slot* slot = object.findSlot(property);
    return slot && slot->manual;
}

/// Starts the colour and line-style orders from their first entries again.
void restartSeries(zobj::COSInterface& axes);

// ---- Rulers ----------------------------------------------------------------------------------------------

/// The axes' ruler, made on first use; null for axes without rulers.
zobj::COSInterfacePtr rulerOf(zobj::COSInterface& axes, const Dimension& dimension);

/// Makes the ruler suit the data, unless that is empty. Raises when the axes show data of another kind.
void configureRuler(GraphicsObject& axes, const Dimension& dimension, const mxArray* data);

/// The data as full doubles, by the ruler of the axes around `object`, which may be null.
Value toCoordinates(GraphicsObject* object, const Dimension& dimension, const mxArray* data);

/// The object's "XData", "YData" or "ZData" in that form; empty when it has no such property.
Value coordinatesOf(GraphicsObject& object, const Dimension& dimension);

// ---- Limits ----------------------------------------------------------------------------------------------
// These read properties, so they may run listeners.

struct Limits {
    double lower;
    double upper;
};

/// Whether anything in the axes has a finite coordinate in that dimension.
bool showsData(GraphicsObject& axes, const Dimension& dimension);

/// Round numbers around the data, whatever limits were set.
Limits automaticLimits(GraphicsObject& axes, const Dimension& dimension);

/// The coordinates at the edges of Cartesian axes: finite, ascending, and positive on a logarithmic scale.
Limits limitsOf(GraphicsObject& axes, const Dimension& dimension);

/// The range of the colour data that is scaled to the colormap.
Limits automaticColorLimits(GraphicsObject& axes);

/// Maps the coordinates of one dimension to fractions of the plot box, from its left or bottom, and back.
class AxisScale {
public:
    AxisScale(GraphicsObject& cartesianAxes, const Dimension& dimension);

    double toFraction(double coordinate) const;
    double toCoordinate(double fraction) const;

private:
    bool isLogarithmic_;
    double start_;
    double end_;
};

}  // namespace corvana
