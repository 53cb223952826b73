// Areas, bars, stairs, stems, error bars, baselines and constant lines in the save structure.
#include <cmath>

#include <corvana/class_builder.h>

#include "handle2struct/converters/series_converters.h"
#include "handle2struct/scene_test.h"
#include "support/numbers.h"

using namespace corvana;
using namespace corvana::testing;

namespace {

using Series = SceneTest;

// Two rows of two heights make two series of two bars each. The baseline they share is written
// once, right after the first series, so the second series is child 2 and not child 1.
TEST_F(Series, GroupedBarsAreWrittenWithAPatchEachAndOneBaseline) {
    const std::vector<Value> bars = elementsOf(call("bar", rows({{1, 2}, {3, 4}}), "Parent", axes));
    const Value saved = save(axes);
    ASSERT_EQ(childTypes(saved), (Names{"specgraph.barseries", "specgraph.baseline", "specgraph.barseries"}));
    EXPECT_EQ(written(child(saved, 1), "Orientation"), "X");

    const Value second = child(saved, 2);
    // The size of the group is kept as the length of a column of zeros: two peers give two zeros,
    // and NumPeers itself is not written.
    EXPECT_EQ(written(second, "BarPeers"), column({0, 0}));
    EXPECT_FALSE(written(second, "NumPeers"));
    EXPECT_EQ(written(second, "XData"), row({1, 2}));
    EXPECT_EQ(written(second, "BaseValue"), Value(0));
    EXPECT_EQ(written(second, "BaseLine"), Value(numberOf(get(axes, "YBaseline"))));

    ASSERT_EQ(childTypes(second), Names{"patch"});
    const Value patch = child(second, 0);
    EXPECT_EQ(propertyNames(patch),
              (Names{"FaceVertexCData", "EdgeColor", "FaceColor", "Faces", "Vertices", "HitTest"}));
    EXPECT_EQ(written(patch, "FaceVertexCData"), Value(2));
    // One four-cornered face per bar: vertices 1 to 4 outline the bar at x = 1, vertices 5 to 8
    // the one at x = 2. The second series stands to the right of each x, from 1.04 to 1.36 around
    // 1.2, and rises from the base 0 to its heights 2 and 4.
    EXPECT_EQ(written(patch, "Faces"), rows({{1, 2, 3, 4}, {5, 6, 7, 8}}));
    EXPECT_TRUE(isNear(
        written(patch, "Vertices"),
        rows({{1.04, 0}, {1.04, 2}, {1.36, 2}, {1.36, 0}, {2.04, 0}, {2.04, 4}, {2.36, 4}, {2.36, 0}})));
    // The patch needs a handle of its own, different from that of its series and from that of the
    // other series' patch. Once save has returned, the handle leads to no object any more.
    EXPECT_NE(field(patch, "handle"), field(second, "handle"));
    EXPECT_NE(field(patch, "handle"), field(child(child(saved, 0), 0), "handle"));
    EXPECT_EQ(handle2pointer(mxGetScalar(field(patch, "handle"))), nullptr);
}

TEST_F(Series, GroupsOfBarsComeBackWithTheirDataAndTheirBaseline) {
    // With hold on, the second call to bar adds to the axes instead of replacing the first group,
    // and NextPlot is "add" at the time of saving.
    run("hold", axes, "on");
    run("bar", column({10, 20, 30}), rows({{1, 2}, {3, 4}, {5, 6}}), "Parent", axes, "BaseValue", 2.5);
    run("bar", column({7, 8}), "Parent", axes, "FaceColor", "red");
    set(get(axes, "YBaseline"), "LineWidth", 3);

    const Value copy = roundTrip(axes, figure);
    const std::vector<Value> bars = oldestFirst(copy);
    // The structure also holds an element for the baseline, but that one comes back through the
    // YBaseline property and is not listed among the children, not even with the hidden ones.
    ASSERT_EQ(bars.size(), 3U);
    EXPECT_EQ(get(bars[0], "YData"), row({1, 3, 5}));
    EXPECT_EQ(get(bars[1], "YData"), row({2, 4, 6}));
    EXPECT_EQ(get(bars[1], "XData"), row({10, 20, 30}));
    // Peers are counted per call to bar: the first call gave two columns and so two peers, the
    // second a single series.
    EXPECT_EQ(get(bars[1], "NumPeers"), Value(2));
    EXPECT_EQ(get(bars[2], "NumPeers"), Value(1));
    EXPECT_EQ(get(bars[2], "XDataMode"), "auto");
    EXPECT_EQ(get(bars[2], "FaceColor"), row({1, 0, 0}));
    // The bars have to be linked to the baseline of the copy; a link to the baseline of the
    // original axes would fail here.
    for (const Value& bar : bars) EXPECT_EQ(get(bar, "BaseLine"), get(copy, "YBaseline"));
    EXPECT_EQ(get(bars[0], "BaseValue"), Value(2.5));
    EXPECT_EQ(get(get(copy, "YBaseline"), "LineWidth"), Value(3));
    EXPECT_EQ(get(copy, "NextPlot"), "add");
}

TEST_F(Series, HorizontalBarsStandOnTheOtherBaseline) {
    run("bar", column({4, 5}), "Parent", axes, "Horizontal", "on", "BaseValue", 1);
    const Value saved = save(axes);
    // The letters are crossed: a baseline written with Orientation "Y" belongs to the XBaseline
    // property, one with "X" to YBaseline. The base value 1 has to reach the former and leave the
    // latter at 0.
    EXPECT_EQ(written(child(saved, 1), "Orientation"), "Y");
    const Value copy = rebuild(saved, figure);
    EXPECT_EQ(get(get(copy, "XBaseline"), "BaseValue"), Value(1));
    EXPECT_EQ(get(get(copy, "YBaseline"), "BaseValue"), Value(0));
}

TEST_F(Series, AreasAreWrittenAsStackedOutlines) {
    run("area", rows({{1, 10}, {2, 20}}), "Parent", axes);
    const Value saved = save(axes);
    ASSERT_EQ(childTypes(saved), (Names{"specgraph.areaseries", "specgraph.areaseries"}));
    EXPECT_EQ(written(child(saved, 1), "AreaPeers"), column({0, 0}));
    const Value patch = child(child(saved, 1), 0);
    EXPECT_EQ(written(patch, "Faces"), row({1, 2, 3, 4}));
    // The outline runs along the top of the second area and back along the top of the first: 1 +
    // 10 = 11 and 2 + 20 = 22 going right, then 2 and 1 going left.
    EXPECT_EQ(written(patch, "Vertices"), rows({{1, 11}, {2, 22}, {2, 2}, {1, 1}}));

    const std::vector<Value> areas = oldestFirst(rebuild(saved, figure));
    ASSERT_EQ(areas.size(), 2U);
    // The rebuilt series has its own heights again, not the stacked 11 and 22 of the outline.
    EXPECT_EQ(get(areas[1], "YData"), row({10, 20}));
    EXPECT_EQ(get(areas[1], "NumPeers"), Value(2));
}

// Calls the converter directly on a class defined here, because its plain number property can hold
// values that are no count. In C++, converting a negative, infinite or NaN double to an unsigned
// integer is undefined, so such values must be caught before a cast.
TEST_F(Series, APeerCountIsTruncatedAndCountsAsZeroWhenItIsNoCount) {
    zobj::defineClass("test.CountedSeries", {"corvana.graphics.Graphics"})
        .property("NumPeers", types::number(), 0);
    // Each pair is a NumPeers value and the length expected of the column of zeros: 2.9 gives two
    // rows, the other three give a 0-by-1 matrix.
    for (const auto& [given, count] : {std::pair(2.9, 2U), {-3, 0}, {INFINITY, 0}, {NAN, 0}}) {
        vqbuiltins::handle2struct::AreaStructConverter converter(
            objectOf(make("test.CountedSeries", {"NumPeers", given})));
        ASSERT_TRUE(converter.prepareForStruct());
        EXPECT_EQ(converter.mainProps.at(0).value, Value(mxCreateDoubleMatrix(count, 1))) << given;
    }
}

TEST_F(Series, StairsAndStemsAreWrittenWithTheirLines) {
    run("hold", axes, "on");
    run("stairs", column({5, 7}), "Parent", axes);
    run("stem", column({3, 4}), "Parent", axes, "BaseValue", 1, "ShowBaseLine", "off");
    const Value saved = save(axes);
    // The baseline is written although ShowBaseLine is off. It follows the stems, the first series
    // to stand on it; the stairs before them have none.
    ASSERT_EQ(childTypes(saved),
              (Names{"specgraph.stairseries", "specgraph.stemseries", "specgraph.baseline"}));
    ASSERT_EQ(childTypes(child(saved, 0)), Names{"line"});
    // Two heights take three points: the line stays at 5 until the second x and then steps up to
    // 7.
    EXPECT_EQ(written(child(child(saved, 0), 0), "YData"), row({5, 5, 7}));
    ASSERT_EQ(childTypes(child(saved, 1)), (Names{"line", "line"}));
    EXPECT_EQ(written(child(child(saved, 1), 0), "Marker"), "o");
    // The first line carries the markers, the second the stems. Each stem goes from the base value
    // 1 up to its height, 3 or 4, and a NaN ends it so that the stems are not joined. The
    // comparison has to count NaN as equal to NaN.
    EXPECT_EQ(written(child(child(saved, 1), 1), "YData"), row({1, 3, NAN, 1, 4, NAN}));

    const std::vector<Value> series = oldestFirst(rebuild(saved, figure));
    ASSERT_EQ(series.size(), 2U);
    EXPECT_EQ(get(series[0], "YData"), row({5, 7}));
    EXPECT_EQ(get(series[1], "BaseValue"), Value(1));
    EXPECT_EQ(get(series[1], "ShowBaseLine"), "off");
}

TEST_F(Series, OnePointNoPointsAndAGroupAsParentSurvive) {
    const Value group = make("corvana.graphics.primitive.Group", {"Parent", axes});
    // A row of two heights makes two series of one bar each, so together with the empty stairs the
    // group holds three series.
    run("bar", row({8, 9}), "Parent", group);
    run("stairs", Value(mxCreateDoubleMatrix(0, 1)), "Parent", group);
    // The inner call finds the copy of the group in the axes, the outer one lists what the group
    // contains.
    const std::vector<Value> series = oldestFirst(oldestFirst(roundTrip(axes, figure)).at(0));
    ASSERT_EQ(series.size(), 3U);
    EXPECT_EQ(get(series[1], "YData"), Value(9));
    EXPECT_EQ(get(series[2], "Type"), "stair");
}

// Hold is switched off before saving, so the saved NextPlot no longer asks for adding. A rebuild
// that plotted each stairs series under that setting could wipe out the line and the stairs before
// it. The copy must hold all three and still end up with the NextPlot of the original.
TEST_F(Series, PlottingThemAgainClearsNoKindOfAxes) {
    for (const char* kind : {"corvana.ui.control.UIAxes", "corvana.graphics.axis.PolarAxes"}) {
        const Value parent = make(kind, {"Parent", figure});
        run("hold", parent, "on");
        run("line", "Parent", parent);
        for (const double height : {1, 2}) run("stairs", height, "Parent", parent);
        run("hold", parent, "off");
        const Value copy = roundTrip(parent, figure);
        EXPECT_EQ(oldestFirst(copy).size(), 3U) << kind;
        EXPECT_EQ(get(copy, "NextPlot"), get(parent, "NextPlot")) << kind;
    }
}

TEST_F(Series, BarsKeepTheirBaselineInTheAxesOfAUserInterface) {
    const Value parent = make("corvana.ui.control.UIAxes", {"Parent", figure});
    run("bar", 5, "Parent", parent, "BaseValue", 2);
    const std::vector<Value> contents = oldestFirst(roundTrip(parent, figure));
    // The bar is the only child: the baseline is not listed here either, just as in ordinary axes.
    ASSERT_EQ(contents.size(), 1U);
    EXPECT_EQ(get(contents[0], "BaseValue"), Value(2));
}

// The baseline element comes after the stems and says 9, yet the 4 of the stems must stay. The
// rest of the element still counts, as the line width shows. The orientation need not be exactly
// "X": "x-ish" leads to YBaseline too.
TEST_F(Series, AStemsBaseValueWinsOverItsBaselines) {
    const Value copy = rebuildInAxes(
        {element("specgraph.stemseries", 2.5,
                 {{"BaseValue", 4}, {"XData", row({1, 2})}, {"YData", row({3, 4})}}),
         element("specgraph.baseline", 3.5, {{"Orientation", "x-ish"}, {"BaseValue", 9}, {"LineWidth", 2}})});
    EXPECT_EQ(get(get(copy, "YBaseline"), "LineWidth"), Value(2));
    EXPECT_EQ(get(get(copy, "YBaseline"), "BaseValue"), Value(4));
}

// Of these eight elements two survive. The others must neither raise an error that stops the
// rebuild nor leave an empty series behind. Among the inputs are missing, cell and complex data,
// missing and empty peers, a sparse YData, a base value that is text and a baseline whose
// orientation is a cell.
TEST_F(Series, ThoseWithoutUsableDataAreSkippedAndTheirSiblingsRebuilt) {
    const Value data = row({1, 2});
    const Value copy = rebuildInAxes({
        element("specgraph.areaseries", 2.5, {{"XData", data}, {"YData", data}}),
        element("specgraph.barseries", 3.5, {{"XData", data}, {"YData", data}, {"BarPeers", empty()}}),
        element("specgraph.stairseries", 4.5, {{"YData", data}}),
        element("specgraph.stairseries", 5.5, {{"XData", cell({1})}, {"YData", data}}),
        element("specgraph.stairseries", 6.5, {{"XData", data}, {"YData", withImaginary(data, data)}}),
        element("specgraph.stemseries", 7.5, {{"XData", 1}, {"YData", sparse(data)}, {"BaseValue", "high"}}),
        element("specgraph.baseline", 8.5, {{"Orientation", cell({})}}),
        element("specgraph.barseries", 9.5,
                {{"XData", data}, {"YData", data}, {"BarPeers", column({0, 0, 0})}}),
    });
    const std::vector<Value> series = oldestFirst(copy);
    ASSERT_EQ(series.size(), 2U);
    EXPECT_EQ(get(series[0], "YData"), data);
    EXPECT_EQ(get(series[1], "Type"), "bar");
}

TEST_F(Series, ErrorBarsUseTheOldNamesOfTheirDeltas) {
    make("corvana.graphics.chart.primitive.ErrorBar",
         {"Parent", axes, "YData", row({5, 6}), "YNegativeDelta", row({1, 2}), "YPositiveDelta", row({3, 4}),
          "YPositiveDeltaSource", "up"});
    const Value saved = child(save(axes), 0);
    // LData stands for YNegativeDelta and UData for YPositiveDelta; the source properties follow
    // the same pattern, and one that was not set is written as empty text.
    EXPECT_EQ(written(saved, "LData"), row({1, 2}));
    EXPECT_EQ(written(saved, "UDataSource"), "up");
    EXPECT_EQ(written(saved, "LDataSource"), "");
    EXPECT_FALSE(written(saved, "YNegativeDelta"));
    // The bars reach from value minus negative delta to value plus positive delta: 5 - 1 = 4 to 5
    // + 3 = 8, then 6 - 2 = 4 to 6 + 4 = 10, with a NaN after each.
    EXPECT_EQ(written(child(saved, 1), "YData"), row({4, 8, NAN, 4, 10, NAN}));

    const Value copy = rebuild(saved, axes);
    EXPECT_EQ(get(copy, "YNegativeDelta"), row({1, 2}));
    EXPECT_EQ(get(copy, "YPositiveDelta"), row({3, 4}));
    EXPECT_EQ(get(copy, "YPositiveDeltaSource"), "up");
    // The lines written as children are not rebuilt as children of the error bar.
    EXPECT_TRUE(oldestFirst(copy).empty());
}

TEST_F(Series, AConstantLineKeepsItsDependentVariable) {
    const Value line = make("corvana.graphics.chart.primitive.ConstantLine", {"Parent", axes, "Value", 3});
    run("changedependvar", line, "x");
    const Value saved = save(line);
    EXPECT_EQ(field(saved, "type"), "graph2d.constantline");
    const Value copy = rebuild(saved, axes);
    EXPECT_EQ(get(copy, "DependVar"), "x");
    EXPECT_EQ(get(copy, "Value"), Value(3));
    // This second type name is accepted as well, and a DependVar that is not text leaves the
    // property at "y".
    EXPECT_EQ(get(rebuild(element("graph2d.constantlineseries", 2.5, {{"DependVar", 7}}), axes), "DependVar"),
              "y");
}

TEST_F(Series, EveryLegacyChartTypeIsRebuiltAndWrittenUnderItsName) {
    for (const char* type : {"graph2d.lineseries", "graph2d.constantline", "graph2d.functionline",
                             "graph3d.surfaceplot", "specgraph.baseline", "specgraph.contourgroup",
                             "specgraph.errorbarseries", "specgraph.scattergroup", "specgraph.quivergroup"}) {
        // The inner rebuild starts from an element with nothing but a Tag, so each of these types
        // must cope without data. The result is saved and rebuilt once more, and the save below
        // checks that the type name is still the old one.
        const Value copy = roundTrip(rebuild(element(type, 2.5, {{"Tag", "old"}}), axes), axes);
        EXPECT_EQ(get(copy, "Tag"), "old") << type;
        EXPECT_EQ(field(save(copy), "type"), type);
    }
}

// ---- Contours, quivers and scatters ----------------------------------------------------------------------

TEST_F(Series, AContourIsWrittenAsPatchesAndThenLabels) {
    // The height grows from 0 at y = 1 to 4 at y = 2, so a level z lies at y = 1 + z / 4: level 1
    // at 1.25 and level 3 at 1.75.
    const Value heights = rows({{0, 0}, {4, 4}});
    const Value contour =
        make("corvana.graphics.chart.primitive.Contour",
             {"Parent", axes, "ZData", heights, "LevelList", row({1, 3}), "ShowText", "on"});
    const Value saved = save(contour);
    EXPECT_EQ(field(saved, "type"), "specgraph.contourgroup");
    EXPECT_EQ(written(saved, "LineColor"), "auto");
    // The null values mean that Color and EdgeColor must not be written at all.
    expectProperties(saved, {{"RefreshMode", "auto"}, {"Color", Value()}, {"EdgeColor", Value()}});
    ASSERT_EQ(childTypes(saved), (Names{"patch", "patch", "text", "text"}));
    EXPECT_EQ(written(child(saved, 0), "YData"), column({1.25, 1.25, NAN}));

    // Both patches come before both labels, so child 3 is the label of the second level, 3.
    const Value label = child(saved, 3);
    EXPECT_EQ(propertyNames(label),
              (Names{"HorizontalAlignment", "String", "Position", "Rotation", "HitTest", "Clipping"}));
    EXPECT_EQ(written(label, "String"), "3");
    EXPECT_EQ(mxElements<double>(written(label, "Position"))[1], 1.75);
    EXPECT_GT(mxGetScalar(field(label, "handle")), 0);

    const Value copy = rebuild(saved, axes);
    EXPECT_EQ(get(copy, "ZData"), heights);
    EXPECT_EQ(get(copy, "LevelList"), row({1, 3}));
    // The automatic colour has two names, "auto" in the structure and "flat" on the object, and is
    // translated both ways. A fixed colour is written as its RGB row instead.
    EXPECT_EQ(get(copy, "LineColor"), "flat");
    EXPECT_TRUE(oldestFirst(copy).empty());

    set(contour, "LineColor", "blue");
    EXPECT_EQ(written(save(contour), "LineColor"), row({0, 0, 1}));
}

TEST_F(Series, AContourDropsForeignChildrenAndPadsShortLabelPositions) {
    // Replaces the function that supplies the child objects, which has to happen before save calls
    // it. The line is neither patch nor label and is dropped; the text has one coordinate, 7, and
    // is filled up with zeros to three.
    runtime.bindFunction(
        "corvana.graphics.chart.internal.saveload.createChildrenForContourStruct", [](const Call& call) {
            call.give(objects({make("corvana.graphics.primitive.Line"),
                               make("corvana.graphics.primitive.world.Text", {"VertexData", 7})}));
        });
    const Value saved = save(make("corvana.graphics.chart.primitive.Contour", {"Parent", axes}));
    ASSERT_EQ(childTypes(saved), Names{"text"});
    EXPECT_EQ(written(child(saved, 0), "Position"), row({7, 0, 0}));
}

TEST_F(Series, AQuiversLinesAreWrittenInReverse) {
    const Value saved = save(make("corvana.graphics.chart.primitive.Quiver",
                                  {"Parent", axes, "XData", 1, "YData", 2, "UData", 8, "VData", 0}));
    ASSERT_EQ(childTypes(saved), (Names{"line", "line"}));
    // The arrow starts at x = 1 and ends at 1 + 8 = 9. Its head, from 7 to the tip at 9 and back
    // to 7, is written first and the shaft second.
    EXPECT_EQ(written(child(saved, 0), "XData"), row({7, 9, 7, NAN}));
    EXPECT_EQ(written(child(saved, 1), "XData"), row({1, 9, NAN}));
    EXPECT_EQ(get(rebuild(saved, axes), "UData"), Value(8));
}

TEST_F(Series, AScattersPatchesGetHandlesThatAreReleasedAgain) {
    const Value saved = save(make("corvana.graphics.chart.primitive.Scatter",
                                  {"Parent", axes, "XData", row({1, 2}), "YData", row({3, 4}), "SizeData",
                                   row({4, 9}), "CData", column({10, 20})}));
    // Each point gets a patch of its own. The second one is at (2, 4) with colour value 20, and
    // its marker size is the square root of its SizeData: 9 gives 3.
    ASSERT_EQ(childTypes(saved), (Names{"patch", "patch"}));
    EXPECT_EQ(written(child(saved, 1), "Vertices"), row({2, 4}));
    EXPECT_EQ(written(child(saved, 1), "MarkerSize"), Value(3));
    EXPECT_EQ(written(child(saved, 1), "FaceVertexCData"), Value(20));
    EXPECT_NE(field(child(saved, 0), "handle"), field(child(saved, 1), "handle"));
    EXPECT_EQ(handle2pointer(mxGetScalar(field(child(saved, 0), "handle"))), nullptr);

    const Value copy = rebuild(saved, axes);
    // The sizes come back as the 4 and 9 of the original, not as marker sizes, and the patches do
    // not become children.
    EXPECT_EQ(get(copy, "SizeData"), row({4, 9}));
    EXPECT_TRUE(oldestFirst(copy).empty());
}

}  // namespace
