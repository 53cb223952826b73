// The classes of chart series, and what the functions that work on them share.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "graphics/axes.h"

namespace corvana {

namespace classes {

inline constexpr std::string_view area = "corvana.graphics.chart.primitive.Area";
inline constexpr std::string_view bar = "corvana.graphics.chart.primitive.Bar";
inline constexpr std::string_view stair = "corvana.graphics.chart.primitive.Stair";
inline constexpr std::string_view stem = "corvana.graphics.chart.primitive.Stem";
inline constexpr std::string_view errorBar = "corvana.graphics.chart.primitive.ErrorBar";
inline constexpr std::string_view contour = "corvana.graphics.chart.primitive.Contour";
inline constexpr std::string_view quiver = "corvana.graphics.chart.primitive.Quiver";
inline constexpr std::string_view scatter = "corvana.graphics.chart.primitive.Scatter";
/// A drawable that old files hold as a group of primitives. It lets them be loaded into it, then drops them.
inline constexpr std::string_view formerGroup = "corvana.graphics.chart.primitive.internal.FormerGroup";

}  // namespace classes

/// A new object of a class that exists, without a parent. No callback runs.
zobj::COSInterfacePtr makeDetached(std::string_view className,
                                   ListView<std::pair<zobj::COSInternedBase, Value>> properties);

/// The one live object of the class that the array names; raises for anything else.
zobj::COSInterfacePtr requireObject(const mxArray* array, std::string_view className);

using DataPoint = std::array<double, 3>;

/// The object's data as points, in storage order. A series whose coordinates differ in number has as many
/// points as they share; a missing Z is 0. Surfaces, contours and images give the points of their grids.
std::vector<DataPoint> dataPointsOf(zobj::COSInterface& object);

/// The areas or bars that were plotted together with this one and still share its parent, itself included,
/// oldest first.
std::vector<zobj::COSInterfacePtr> peersOf(zobj::COSInterface& series);
/// Its position among them, from 0.
std::size_t peerIndexOf(zobj::COSInterface& series);

struct ContourLine {
    double level;
    std::vector<DataPoint> points;
};

/// Lower levels first; none while the contour's coordinates do not fit its heights.
std::vector<ContourLine> contourLinesOf(zobj::COSInterface& contour);

/// Round numbers within the limits, about ten at most.
std::vector<double> roundNumbersWithin(Limits limits);

}  // namespace corvana
