// The host's axes: labels, limits, rulers, series indices and clearing; and the two forms of a patch.
#include <cmath>

#include <corvana/coded_arrays.h>
#include <corvana/series.h>

#include "support/builtin_test.h"

namespace corvana::testing {
namespace {

constexpr std::string_view configureAxes = "corvana.graphics.internal.configureAxes";
constexpr std::string_view primitiveLine = "corvana.graphics.primitive.Line";
constexpr std::string_view plottedLine = "corvana.graphics.chart.primitive.Line";

class HostAxes : public BuiltinTest {
protected:
    static Value line(const Value& parent, const Value& x, const Value& y) {
        return make(primitiveLine, {"Parent", parent, "XData", x, "YData", y});
    }

    Value nextInSeries(std::string_view className) const {
        Value object = make(className, {"Parent", axes});
        graphics::mixin::ColorOrderUser::of(objectOf(object)).value().assignSeriesIndex();
        return object;
    }

    const Value axes = call("gca");
};

TEST_F(HostAxes, MakesLabelsOnFirstUseAndNeverListsThem) {
    EXPECT_TRUE(mxIsEmpty(get(axes, "Title_IS")));
    const Value title = get(axes, "Title");
    EXPECT_EQ(get(axes, "Title_IS"), title);
    set(0, "ShowHiddenHandles", "on");
    EXPECT_TRUE(mxIsEmpty(get(axes, "Children")));

    run("delete", title);
    EXPECT_TRUE(mxIsEmpty(get(axes, "Title_IS")));
    const Value second = get(axes, "Title");
    EXPECT_FALSE(isDeleted(second));
    run("delete", axes);
    EXPECT_TRUE(isDeleted(second));
}

TEST_F(HostAxes, AutomaticLimitsAreRoundNumbersAroundTheData) {
    struct Case {
        const char* scale;
        Value data;
        Value limits;
    };
    const Case cases[] = {
        {"linear", empty(), row({0, 1})},
        {"linear", row({0.31, 0.69}), row({0.3, 0.7})},
        {"linear", row({NAN, -3, 97, INFINITY}), row({-10, 100})},
        {"linear", 5, row({4, 6})},
        {"linear", row({-1e308, 1e308}), row({-1e308, 1e308})},
        {"log", row({-1, 0, 2, 300}), row({1, 1000})},
    };
    const Value shown = line(axes, 0, 0);
    for (const Case& each : cases) {
        set(axes, "XScale", each.scale);
        set(shown, "XData", each.data);
        EXPECT_EQ(get(axes, "XLim"), each.limits);
    }
}

TEST_F(HostAxes, LimitsFollowTransformsAndPassOverWhatIsHidden) {
    const Value transform =
        call("vqtransform", "Matrix", rows({{0, 2, 0, 10}, {1, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}));
    line(transform, row({0, 1}), row({0, 5}));
    set(line(axes, 100, 100), "Visible", "off");
    set(line(axes, 100, 1), "XLimInclude", "off");
    EXPECT_EQ(call("get", axes, cell({"XLim", "YLim"})), cell({row({10, 20}), row({0, 1})}));
}

TEST_F(HostAxes, RulersGatherCategoriesAndRefuseOtherDataWhileInUse) {
    run(configureAxes, axes, categorical({"a", "b"}), empty());
    const Value shown = line(axes, categorical({"a", "b"}), row({1, 2}));
    const Value later = categorical({"c", "a"});
    run(configureAxes, axes, later, 1);
    EXPECT_EQ(call("corvana.graphics.internal.makeNumeric", axes, later, 1), row({3, 1}));
    EXPECT_EQ(get(axes, "HasNonNumericData"), Value("on"));
    EXPECT_EQ(errorOf([&] { run(configureAxes, axes, 1, 1); }),
              "CORVANA:graphics:configureAxes:IncompatibleData");

    run("delete", shown);
    run(configureAxes, axes, 1, 1);
    EXPECT_EQ(mxGetClassName(get(axes, "ActiveXRuler")), "corvana.graphics.axis.decorator.NumericRuler");
    EXPECT_EQ(get(axes, "HasNonNumericData"), Value("off"));
}

TEST_F(HostAxes, LinesTakeTurnsWithColoursAndThenStyles) {
    run("set", axes, "ColorOrder", rows({{1, 0, 0}, {0, 1, 0}}), "LineStyleOrder", cell({"-", "s:"}));
    const auto looksOfNext = [&] {
        return call("get", nextInSeries(primitiveLine), cell({"Color", "LineStyle", "Marker"}));
    };
    EXPECT_EQ(get(nextInSeries(plottedLine), "SeriesIndex"), Value(1));
    EXPECT_EQ(looksOfNext(), cell({row({0, 1, 0}), "-", "none"}));
    EXPECT_EQ(looksOfNext(), cell({row({1, 0, 0}), ":", "square"}));
    EXPECT_EQ(call("get", axes, cell({"ColorOrderIndex", "LineStyleOrderIndex"})), cell({2, 2}));

    run("set", axes, "ColorOrderIndex", 1, "LineStyleOrderIndex", 1);
    EXPECT_EQ(get(nextInSeries(plottedLine), "SeriesIndex"), Value(0));
    EXPECT_EQ(looksOfNext(), cell({row({1, 0, 0}), "-", "none"}));
    EXPECT_EQ(looksOfNext(), cell({row({0, 1, 0}), "-", "none"}));
}

TEST_F(HostAxes, NewplotClearsByNextPlot) {
    const Value shown = nextInSeries(primitiveLine);
    const Value hidden = call("rectangle", "HandleVisibility", "off");
    const Value title = get(axes, "Title");
    const Value position = row({0.1, 0.1, 0.5, 0.5});
    run("set", axes, "XScale", "log", "Position", position);

    run("hold", axes);
    run("newplot");
    EXPECT_EQ(call("ishold"), Value(true));
    EXPECT_FALSE(isDeleted(shown));

    set(axes, "NextPlot", "replacechildren");
    run("newplot", axes);
    EXPECT_TRUE(isDeleted(shown));
    EXPECT_FALSE(isDeleted(hidden) || isDeleted(title));
    EXPECT_EQ(call("get", axes, cell({"XScale", "ColorOrderIndex"})), cell({"log", 1}));

    run("hold", "off");
    run("set", call("gcf"), "DefaultAxesXGrid", "on");
    run("newplot", axes);
    EXPECT_TRUE(isDeleted(hidden) && isDeleted(title));
    EXPECT_EQ(call("get", axes, cell({"XScale", "XGrid", "Position"})), cell({"linear", "on", position}));
}

TEST_F(HostAxes, NewplotReportsAnAxesThatACallbackDeleted) {
    run("rectangle", "DeleteFcn", callback([&](const Value&) { run("delete", axes); }));
    EXPECT_EQ(errorOf([&] { run("newplot"); }), "CORVANA:class:InvalidHandle");
}

TEST_F(HostAxes, PatchDerivesTheFormThatWasNotSet) {
    const Value patch = make("corvana.graphics.primitive.Patch",
                             {"Parent", axes, "XData", rows({{1, 4}, {2, 5}, {3, 6}}), "YData",
                              rows({{0, 0}, {1, 1}, {0, 0}}), "CData", row({7, 8})});
    EXPECT_EQ(call("get", patch, cell({"Faces", "Vertices", "FaceVertexCData"})),
              cell({rows({{1, 2, 3}, {4, 5, 6}}), rows({{1, 0}, {2, 1}, {3, 0}, {4, 0}, {5, 1}, {6, 0}}),
                    column({7, 8})}));

    run("set", patch, "Faces", row({6, 1, 99}), "FaceVertexCData", column({10, 20, 30, 40, 50, 60}));
    EXPECT_EQ(call("get", patch, cell({"XData", "CData"})),
              cell({column({6, 1, NAN}), column({60, 10, NAN})}));
}

}  // namespace
}  // namespace corvana::testing
