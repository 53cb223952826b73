/*
 * Reads plotted objects and turns them into plain points, contour lines, groups of peers and round
 * numbers. dataPointsOf is the common source of coordinates; contourLinesOf takes its grid from
 * there, reorders the heights for the contour engine and splits the matrix that comes back.
 * peerIndexOf searches the list that peersOf builds, so position and order agree. Data that does
 * not fit together gives an empty result instead of an error.
 */
#include "graphics/charts.h"

#include <algorithm>
#include <cmath>

#include <corvana/errors.h>
#include <corvana/grids.h>
#include <corvana/values.h>

using namespace zobj;

namespace corvana {
namespace {

std::vector<double> coordinates(COSInterface& object, std::size_t dimension) {
    return toNumbers(coordinatesOf(asGraphics(object), Dimension::all()[dimension]));
}

/// The centres of an image's columns or rows, from those of the first and the last.
std::vector<double> spread(const std::vector<double>& ends, std::size_t count) {
    // Ends of 10 and 20 with a count of 3 give 10, 15 and 20. A single coordinate is the first
    // centre, with steps of 1 from there, and without coordinates the centres are 1, 2, 3 and so
    // on.
    const double first = ends.empty() ? 1 : ends.front();
    const double step =
        ends.size() > 1 && count > 1 ? (ends.back() - first) / static_cast<double>(count - 1) : 1;
    std::vector<double> centres(count);
    for (std::size_t k = 0; k < count; ++k) centres[k] = first + step * static_cast<double>(k);
    return centres;
}

/// X and Y are given for every point, or once for each column and row.
std::vector<DataPoint> gridPoints(const std::vector<double>& x, const std::vector<double>& y,
                                  const std::vector<double>& z, std::size_t rows) {
    std::vector<DataPoint> points;
    for (std::size_t k = 0; k < z.size(); ++k) {
        // Heights are stored column by column: with 3 rows, k = 4 is column 1 and row 1, counted
        // from 0. No division by zero rows can occur, since the loop does not run without heights.
        const std::size_t across = x.size() == z.size() ? k : k / rows;
        const std::size_t upward = y.size() == z.size() ? k : k % rows;
        // One coordinate too few voids the whole grid, so callers get either every point or none.
        if (across >= x.size() || upward >= y.size()) return {};
        points.push_back({x[across], y[upward], z[k]});
    }
    return points;
}

// Each line starts with its level and its number of points, followed by that many pairs. The
// entries 5, 2, 1, 1, 2, 3 are one line at level 5 through (1, 1) and (2, 3); it takes up 2 * (2 +
// 1) = 6 entries.
std::vector<ContourLine> splitContourMatrix(std::span<const double> entries) {
    std::vector<ContourLine> lines;
    while (!entries.empty()) {
        const auto count = static_cast<std::size_t>(entries[1]);
        ContourLine& line = lines.emplace_back(ContourLine{entries[0], {}});
        for (std::size_t k = 1; k <= count; ++k)
            line.points.push_back({entries[2 * k], entries[2 * k + 1], 0});
        entries = entries.subspan(2 * (count + 1));
    }
    return lines;
}

}  // namespace

COSInterfacePtr makeDetached(std::string_view className,
                             ListView<std::pair<COSInternedBase, Value>> properties) {
    COSInterfacePtr object = classNamed(className)->allocate();
    for (const auto& [name, value] : properties) object->set(name, value);
    return object;
}

// Objects of classes derived from the named one are accepted too.
COSInterfacePtr requireObject(const mxArray* array, std::string_view className) {
    GraphicsObject* object = objectNamedBy(array);
    if (!object || !object->isA(internal::makeInterned(className)))
        fail("CORVANA:vq:InvalidObject", "The input must be one live ", className, ".");
    return object;
}

std::vector<DataPoint> dataPointsOf(COSInterface& object) {
    const std::vector<double> x = coordinates(object, 0);
    const std::vector<double> y = coordinates(object, 1);
    if (object.isA("corvana.graphics.primitive.Image"_name)) {
        const COSValue colors = object.stored("CData"_name);
        const std::size_t rows = mxGetM(colors);
        // mxGetN would multiply in the third dimension: true-colour data of 4 by 5 by 3 has 5
        // columns here, not 15. The heights passed on are all 0.
        const std::size_t columns = mxGetDimensions(colors)[1];
        return gridPoints(spread(x, columns), spread(y, rows), std::vector<double>(rows * columns), rows);
    }
    std::vector<double> z = coordinates(object, 2);
    if (object.isA("corvana.graphics.primitive.Surface"_name) ||
        object.isA("corvana.graphics.chart.primitive.Contour"_name)) {
        return z.empty() ? std::vector<DataPoint>()
                         : gridPoints(x, y, z, mxGetM(object.stored("ZData"_name)));
    }
    std::vector<DataPoint> points(std::min(x.size(), y.size()));
    // Resizing fills up missing heights with 0 and cuts off surplus ones. With 4 X, 3 Y and no Z
    // values the result is 3 points at height 0.
    z.resize(points.size());
    for (std::size_t k = 0; k < points.size(); ++k) points[k] = {x[k], y[k], z[k]};
    return points;
}

std::vector<COSInterfacePtr> peersOf(COSInterface& series) {
    const GraphicsObject* parent = asGraphics(series).parent();
    const double group = series.stored("PeerGroup"_name).number();
    // Group 0 means that the series was not plotted with others, so it is its own only peer, as is
    // one without a parent.
    if (!parent || group == 0) return {&series};
    std::vector<COSInterfacePtr> peers;
    for (GraphicsObject* sibling = parent->newestChild(); sibling; sibling = sibling->olderSibling()) {
        // The classes have to be identical, so an area and a bar with the same group number are
        // not peers.
        if (&sibling->getClass() == &series.getClass() && sibling->stored("PeerGroup"_name).number() == group)
            peers.emplace_back(sibling);
    }
    // The walk goes from the newest child to the oldest, so the list is turned round to put the
    // oldest first.
    std::ranges::reverse(peers);
    return peers;
}

std::size_t peerIndexOf(COSInterface& series) {
    const std::vector<COSInterfacePtr> peers = peersOf(series);
    return static_cast<std::size_t>(std::ranges::find(peers, &series, &COSInterfacePtr::get) - peers.begin());
}

std::vector<ContourLine> contourLinesOf(COSInterface& contour) {
    const std::size_t rows = mxGetM(contour.stored("ZData"_name));
    const std::vector<DataPoint> grid = dataPointsOf(contour);
    // Contours need at least two rows and two columns. The second test also catches the empty grid
    // that dataPointsOf returns when the coordinates do not fit.
    if (rows < 2 || grid.size() < 2 * rows) return {};

    // The engine takes the heights of each column from the last row to the first.
    std::vector<double> x, y, z;
    for (std::size_t k = 0; k < grid.size(); ++k) {
        if (k % rows == 0) x.push_back(grid[k][0]);
        if (k < rows) y.push_back(grid[k][1]);
        // Mirrors the row within its column: with 3 rows, k = 3, 4, 5 read the points 5, 4, 3.
        z.push_back(grid[k - k % rows + (rows - 1 - k % rows)][2]);
    }
    std::vector<double> levels = toNumbers(contour.get("LevelList"_name));
    // This has to come before the sort, because NaN has no place in an ordering and would make the
    // sort undefined.
    std::erase_if(levels, [](double level) { return !std::isfinite(level); });
    std::ranges::sort(levels);

    constexpr double infinity = std::numeric_limits<double>::infinity();
    gui_objects::ContourEngine engine(y.size(), x.size());
    engine.setXYZPtrsAndZMinMax(x, y, z, -infinity, infinity);
    gui_objects::ContourResult result;
    engine.plotContours(levels, result);
    // The released matrix lives only until the end of this statement, which is enough because the
    // lines get copies of its numbers.
    return splitContourMatrix(mxElements<double>(result.release().get()));
}

std::vector<double> roundNumbersWithin(Limits limits) {
    if (!std::isfinite(limits.upper - limits.lower)) return {};
    // The tick picker may move both ends outwards, so it works on a copy and the original limits
    // filter the result. If it turned 0.3 and 9.7 into 0 and 10 with 11 ticks, the numbers 1 to 9
    // would remain.
    Limits widened = limits;
    const int count = gui_objects::tickpicker::calculateLinearTicks(&widened.lower, &widened.upper, 2, 11);
    std::vector<double> numbers;
    for (int k = 0; k < count; ++k) {
        const double number = widened.lower + (widened.upper - widened.lower) * k / (count - 1);
        if (number >= limits.lower && number <= limits.upper) numbers.push_back(number);
    }
    return numbers;
}

}  // namespace corvana
