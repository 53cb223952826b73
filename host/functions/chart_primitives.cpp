// Charts taken apart into the lines and patches by which old files describe them.
#include <algorithm>
#include <cmath>

#include <corvana/machine.h>
#include <corvana/values.h>

#include "graphics/charts.h"
#include "interpreter/functions.h"

using namespace corvana;
using namespace zobj;

namespace {

using Objects = std::vector<COSInterfacePtr>;

// A NaN point interrupts a line, so one object can hold many separate strokes. leastDistance()
// also uses it to mean that no distance has been found yet.
constexpr double gap = std::numeric_limits<double>::quiet_NaN();

// Points in the order in which they are joined. The coordinates stay paired as long as they go in
// through add().
struct Path {
    void add(double across, double upward) {
        x.push_back(across);
        y.push_back(upward);
    }
    /// A piece that is not joined to the next.
    void addStroke(std::initializer_list<std::pair<double, double>> corners) {
        for (const auto& [across, upward] : corners) add(across, upward);
        // The break takes up a point of its own, so a stroke of two corners adds three points.
        add(gap, gap);
    }

    std::vector<double> x, y;
};

// Keeps the first two coordinates and drops the third.
Path through(const std::vector<DataPoint>& points) {
    Path path;
    for (const DataPoint& point : points) path.add(point[0], point[1]);
    return path;
}

/// A number for each of so many points; those that the property lacks are 0.
std::vector<double> perPoint(COSInterface& chart, COSInternedBase property, std::size_t count) {
    std::vector<double> numbers = toNumbers(toCoordinates(nullptr, Dimension::all()[1], chart.get(property)));
    // Numbers beyond the count are cut off, and missing ones are filled with 0, so callers can
    // index by point without checking the length.
    numbers.resize(count);
    return numbers;
}

enum class Shows { stroke, markers, both };

// Makes a line that belongs to no axes yet and takes its look from the chart. What is not copied
// keeps the value that a new line has.
COSInterfacePtr lineFor(COSInterface& chart, const Path& path, Shows shows) {
    COSInterfacePtr line = makeDetached("corvana.graphics.primitive.Line",
                                        {{"XData"_name, row(path.x)}, {"YData"_name, row(path.y)}});
    const auto copy = [&](std::initializer_list<COSInternedBase> names) {
        for (const COSInternedBase name : names) line->set(name, chart.get(name));
    };
    copy({"Color"_name, "LineWidth"_name, "LineStyle"_name});
    // Has to come after the copy, which would otherwise put the chart's own line style back.
    if (shows == Shows::markers) line->set("LineStyle"_name, "none");
    // A mere stroke gets no marker properties, or each end of a stem or bar would show the chart's
    // marker.
    if (shows != Shows::stroke)
        copy({"Marker"_name, "MarkerSize"_name, "MarkerEdgeColor"_name, "MarkerFaceColor"_name});
    return line;
}

// ---- Lines -----------------------------------------------------------------------------------------------

Objects stairLines(COSInterface& stair) {
    Path steps;
    for (const DataPoint& point : dataPointsOf(stair)) {
        // Goes level to the new place before it goes up or down. The points (1, 5) and (2, 7) give
        // (1, 5), (2, 5), (2, 7), so n points make 2n - 1 vertices.
        if (!steps.y.empty()) steps.add(point[0], steps.y.back());
        steps.add(point[0], point[1]);
    }
    return {lineFor(stair, steps, Shows::both)};
}

/// The markers, then the stems.
Objects stemLines(COSInterface& stem) {
    const std::vector<DataPoint> points = dataPointsOf(stem);
    const double base = stem.get("BaseValue"_name).number();
    Path stems;
    // All stems share one line: each runs from the base value to its point and ends in a break.
    for (const auto& [x, y, z] : points) stems.addStroke({{x, base}, {x, y}});
    return {lineFor(stem, through(points), Shows::markers), lineFor(stem, stems, Shows::stroke)};
}

/// The data, then the bars.
Objects errorBarLines(COSInterface& errorBar) {
    const std::vector<DataPoint> points = dataPointsOf(errorBar);
    const std::vector<double> below = perPoint(errorBar, "YNegativeDelta"_name, points.size());
    const std::vector<double> above = perPoint(errorBar, "YPositiveDelta"_name, points.size());
    Path bars;
    for (std::size_t k = 0; k < points.size(); ++k) {
        const auto [x, y, z] = points[k];
        // The sign of a delta is ignored, since the property alone says which way it goes: y = 5
        // with -1 below and 2 above gives a bar from 4 to 7.
        bars.addStroke({{x, y - std::abs(below[k])}, {x, y + std::abs(above[k])}});
    }
    return {lineFor(errorBar, through(points), Shows::both), lineFor(errorBar, bars, Shows::stroke)};
}

/// The shafts, then the heads.
Objects quiverLines(COSInterface& quiver) {
    constexpr double headLength = 0.25;
    constexpr double headHalfWidth = 0.125;
    const std::vector<DataPoint> points = dataPointsOf(quiver);
    const std::vector<double> u = perPoint(quiver, "UData"_name, points.size());
    const std::vector<double> v = perPoint(quiver, "VData"_name, points.size());
    Path shafts, heads;
    for (std::size_t k = 0; k < points.size(); ++k) {
        const std::pair tip(points[k][0] + u[k], points[k][1] + v[k]);
        // One end of the head: a quarter of the arrow back from the tip and an eighth of its
        // length to the side, where (-v, u) is at right angles to (u, v). An arrow from (0, 0)
        // with u = 4 and v = 0 has its barbs at (3, 0.5) and (3, -0.5). Heads thus grow with their
        // arrows.
        const auto barb = [&](double side) {
            return std::pair(tip.first - headLength * u[k] - side * v[k],
                             tip.second - headLength * v[k] + side * u[k]);
        };
        shafts.addStroke({{points[k][0], points[k][1]}, tip});
        // Passing through the tip between the two barbs draws the head as one open stroke.
        heads.addStroke({barb(headHalfWidth), tip, barb(-headHalfWidth)});
    }
    return {lineFor(quiver, shafts, Shows::stroke), lineFor(quiver, heads, Shows::stroke)};
}

// ---- Patches ---------------------------------------------------------------------------------------------

/// An unfilled patch for each line, kept open by a last vertex of NaN.
Objects contourPatches(COSInterface& contour) {
    Objects patches;
    for (const ContourLine& line : contourLinesOf(contour)) {
        Path path = through(line.points);
        // Stops the patch from joining its last point to its first, which would close a contour
        // line that ends at the edge of the data.
        path.add(gap, gap);
        patches.push_back(makeDetached("corvana.graphics.primitive.Patch",
                                       {{"XData"_name, column(path.x)},
                                        {"YData"_name, column(path.y)},
                                        {"CData"_name, line.level},
                                        {"FaceColor"_name, "none"},
                                        {"EdgeColor"_name, contour.get("LineColor"_name)},
                                        {"LineStyle"_name, contour.get("LineStyle"_name)},
                                        {"LineWidth"_name, contour.get("LineWidth"_name)}}));
    }
    return patches;
}

/// The colour of one of so many points: a row of red, green and blue, or a colormap value.
Value pointColor(const mxArray* colors, std::size_t index, std::size_t count) {
    const auto entry = [colors](std::size_t k) { return mxGetNumber(colors, k).real(); };
    // One row for each point. The columns lie one after another, so with 4 points the colour of
    // point 1 is in elements 1, 5 and 9.
    if (mxGetM(colors) == count && mxGetN(colors) == 3)
        return row({entry(index), entry(count + index), entry(2 * count + index)});
    // With three points a 1-by-3 array could be one colour or three colormap values; it is taken
    // as one colour for all of them.
    const bool isOneTriplet = mxGetM(colors) == 1 && mxGetN(colors) == 3;
    // One value for each point is split up. Anything else is handed whole to every point.
    return !isOneTriplet && mxGetNumberOfElements(colors) == count ? Value(entry(index)) : Value(colors);
}

/// Save-structure elements without handles, a patch for each point.
void scatterPatches(const Call& call) {
    const COSInterfacePtr scatter = requireObject(call[0], classes::scatter);
    const std::vector<DataPoint> points = dataPointsOf(*scatter);
    std::vector<double> areas = toNumbers(scatter->get("SizeData"_name));
    // The last area serves the points that have none of their own, so a single size applies to
    // all; with no sizes at all each area is 1. Areas 9 and 16 for four points become 9, 16, 16,
    // 16.
    areas.resize(points.size(), areas.empty() ? 1 : double(areas.back()));
    const COSValue colors = scatter->get("CData"_name);

    // Only "type" and "properties" are filled in below; the other fields stay unset.
    ArrayPtr elements =
        mxCreateStructMatrix(points.size(), 1, {"type", "handle", "properties", "children", "special"});
    for (std::size_t k = 0; k < points.size(); ++k) {
        mxSetField(elements.get(), k, "type", "patch");
        // Each patch has a single vertex and a face made of that vertex, and shows only its
        // marker. SizeData is an area while MarkerSize is a width, hence the root: 36 becomes 6.
        mxSetField(elements.get(), k, "properties",
                   structure({{"Vertices", row({points[k][0], points[k][1]})},
                              {"Faces", 1},
                              {"FaceVertexCData", pointColor(colors, k, points.size())},
                              {"FaceColor", "none"},
                              {"EdgeColor", "none"},
                              {"Marker", scatter->get("Marker"_name)},
                              {"MarkerSize", std::sqrt(areas[k])},
                              {"MarkerEdgeColor", scatter->get("MarkerEdgeColor"_name)},
                              {"MarkerFaceColor", scatter->get("MarkerFaceColor"_name)}}));
    }
    call.give(std::move(elements));
}

/// From where to where a series reaches at each of its points.
struct Span {
    double x;
    double bottom;
    double top;
};

/// A stacked series stands on the sum of the peers before it, and the first on its base value.
std::vector<Span> spansOf(COSInterface& series, bool isStacked) {
    const std::vector<DataPoint> points = dataPointsOf(series);
    Objects below = peersOf(series);
    // Cutting the list at the series' own index leaves the peers before it. This needs
    // peerIndexOf() to count in the order of peersOf(). A series that is not stacked has nothing
    // below it.
    below.resize(isStacked ? peerIndexOf(series) : 0);
    std::vector<double> sums(points.size());
    for (const COSInterfacePtr& peer : below) {
        const std::vector<double> heights = perPoint(*peer, "YData"_name, points.size());
        // A height that is not finite counts as 0, so a gap in one series does not spread to those
        // stacked on it. Peers are matched by the index of the point, not by its x.
        for (std::size_t k = 0; k < sums.size(); ++k) sums[k] += std::isfinite(heights[k]) ? heights[k] : 0;
    }
    // The base value only sets the bottom of a series with nothing below it and is not added to
    // the top. With base 1 and height 4 the span is 1 to 4; on peers of 2 and 3, a height of 4
    // spans 5 to 9.
    const double base = series.get("BaseValue"_name).number();
    std::vector<Span> spans;
    for (std::size_t k = 0; k < points.size(); ++k)
        spans.push_back({points[k][0], below.empty() ? base : sums[k], sums[k] + points[k][1]});
    return spans;
}

/// [x, y] = patchVertexData(area, finiteOnly): the outline, along the top and back along the bottom.
void areaVertexData(const Call& call) {
    call.expectInputs(2, 2);
    std::vector<Span> spans = spansOf(*requireObject(call[0], classes::area), true);
    // Points are dropped before the outline is built, so that each one vanishes from the top and
    // the bottom alike.
    if (mxIsLogicalScalarTrue(call[1]))
        std::erase_if(spans,
                      [](const Span& span) { return !std::isfinite(span.x) || !std::isfinite(span.top); });
    Path outline;
    for (const Span& span : spans) outline.add(span.x, span.top);
    // Going back in reverse order keeps the outline from crossing itself. Tops 5 and 6 at x = 1
    // and 2 over 0 give (1, 5), (2, 6), (2, 0), (1, 0).
    for (auto span = spans.rbegin(); span != spans.rend(); ++span) outline.add(span->x, span->bottom);
    call.give(column(outline.x));
    call.give(column(outline.y), 1);
}

/// The least distance between two places; 1 where there are no two.
double leastDistance(const std::vector<Span>& spans) {
    std::vector<double> places;
    for (const Span& span : spans) {
        if (std::isfinite(span.x)) places.push_back(span.x);
    }
    std::ranges::sort(places);
    double least = gap;
    for (std::size_t k = 1; k < places.size(); ++k) {
        // Equal places are skipped, so the result is never 0, which would make bars without width.
        // fmin() ignores NaN, so the first distance found replaces the starting value: places 1,
        // 3, 3, 4 give 1.
        if (places[k] > places[k - 1]) least = std::fmin(least, places[k] - places[k - 1]);
    }
    return std::isnan(least) ? 1 : least;
}

/// [faces, vertices] = patchVertexData(bar): a rectangle for each point.
void barVertexData(const Call& call) {
    constexpr double groupWidth = 0.8;
    constexpr std::size_t corners = 4;
    call.expectInputs(1, 1);
    const COSInterfacePtr bar = requireObject(call[0], classes::bar);
    const bool isStacked = bar->stored("BarLayout"_name).text() == "stacked";
    const std::vector<Span> spans = spansOf(*bar, isStacked);

    // Stacked series stand in one place, so they count as a single bar side by side.
    const auto abreast = static_cast<double>(isStacked ? 1 : peersOf(*bar).size());
    // The room for one bar. Two series whose points are 1 apart get 0.4 each, at offsets -0.2 and
    // 0.2, which centres the group on the point. A lone series has the whole distance.
    const double room = leastDistance(spans) * (abreast > 1 ? groupWidth / abreast : 1);
    const double offset = isStacked ? 0 : room * (static_cast<double>(peerIndexOf(*bar)) - (abreast - 1) / 2);
    // BarWidth is a share of that room: a room of 0.4 and a width of 0.8 give a half of 0.16.
    const double half = room * bar->stored("BarWidth"_name).number() / 2;

    Path outline;
    std::vector<double> faces(corners * spans.size());
    for (const auto& [x, bottom, top] : spans) {
        // The corners go round the rectangle: up one side, across the top and down the other.
        for (const auto& [side, y] : {std::pair(-half, bottom), {-half, top}, {half, top}, {half, bottom}}) {
            const std::size_t vertex = outline.x.size();
            // `faces` has a row for each bar and a column for each corner, stored by column, with
            // vertices numbered from 1. For three bars, vertex 5 is corner 1 of bar 1, so element
            // 1 * 3 + 1 = 4 becomes 6.
            faces[vertex % corners * spans.size() + vertex / corners] = static_cast<double>(vertex + 1);
            outline.add(x + offset + side, y);
        }
    }
    // The layout above is worked out as for upright bars, and lying ones only exchange the
    // coordinates at the end.
    if (bar->stored("Horizontal"_name).isOn()) std::swap(outline.x, outline.y);
    // Putting y behind x makes the two columns of the vertex matrix. From here on outline.x no
    // longer holds just x; the number of vertices is faces.size(), four for each bar.
    outline.x.insert(outline.x.end(), outline.y.begin(), outline.y.end());
    call.give(matrix::create<double>({spans.size(), corners}, faces));
    call.give(matrix::create<double>({faces.size(), 2}, outline.x), 1);
}

constexpr std::string_view package = "corvana.graphics.chart.internal.saveload.";

// Wraps a function that takes a chart apart as a callable one with a single input. The lambda
// keeps `className` as a view, so the text it refers to must outlive the function, as a constant
// does.
void defineSplitter(std::string_view name, std::string_view className, Objects (*split)(COSInterface&)) {
    defineFunction(concat(package, name), [className, split](const Call& call) {
        call.expectInputs(1, 1);
        call.give(graphicsColumn(split(*requireObject(call[0], className))));
    });
}

const Module chartPrimitives([] {
    defineSplitter("createLineForStairsStruct", classes::stair, stairLines);
    defineSplitter("createLinesForStemStruct", classes::stem, stemLines);
    defineSplitter("createLinesForErrorBarStruct", classes::errorBar, errorBarLines);
    defineSplitter("createLinesForQuiverStruct", classes::quiver, quiverLines);
    defineSplitter("createChildrenForContourStruct", classes::contour, contourPatches);
    // Defined by itself because it returns a structure array instead of graphics objects, which is
    // what defineSplitter() hands back.
    defineFunction(concat(package, "createPatchesForScatterStruct"), scatterPatches);
    extendClass(classes::area).method("patchVertexData", areaVertexData);
    extendClass(classes::bar).method("patchVertexData", barVertexData);
});

}  // namespace
