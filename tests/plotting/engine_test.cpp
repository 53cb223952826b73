// What the plot family does with its objects and their axes.
#include "objects/plot/object_system.h"
#include "plotting/plot_test.h"

namespace corvana::testing {
namespace {

using PlotEngine = PlotTest;

TEST_F(PlotEngine, RunsThroughTheColoursBeforeTheNextLineStyle) {
    const Value characterRows = reshaped("-: o", {2, 2});
    for (const Value& order : {cell({"-", ":o"}), characterRows}) {
        const Value lines = call("plot", rgbAxes(order), columns(7));
        EXPECT_EQ(each(lines, "Color"), (Values{red, green, blue, red, green, blue, red}));
        EXPECT_EQ(each(lines, "LineStyle"), (Values{"-", "-", "-", ":", ":", ":", "-"}));
        EXPECT_EQ(each(lines, "Marker"), (Values{"none", "none", "none", "o", "o", "o", "none"}));
        EXPECT_EQ(each(lines, "ColorMode"), Values(7, "auto"));
    }
}

TEST_F(PlotEngine, TakesFromTheOrdersOnlyWhatTheLineSpecLeavesOpen) {
    const Value axes = rgbAxes(cell({"-", "--"}));
    const Value lines = call("plot", row({1, 2}), columns(2), "b", x, y, "s", x, y, "-.");
    EXPECT_EQ(each(lines, "Color"), (Values{blue, blue, red, green}));
    EXPECT_EQ(each(lines, "LineStyle"), (Values{"-", "--", "none", "-."}));
    EXPECT_EQ(each(lines, "Marker"), (Values{"none", "none", "square", "none"}));
    EXPECT_EQ(each(lines, "ColorMode"), (Values{"manual", "manual", "auto", "auto"}));
}

TEST_F(PlotEngine, GoesOnWithTheNextColourOnHeldAxes) {
    const Value axes = rgbAxes();
    const Value lines = objects({call("plot", y), call("line", x, y), call("plot", y)});
    EXPECT_EQ(each(lines, "Color"), (Values{red, green, blue}));
    EXPECT_EQ(each(lines, "SeriesIndex"), (Values{1, 2, 3}));
    EXPECT_EQ(get(axes, "ColorOrderIndexMode"), Value("auto"));
}

TEST_F(PlotEngine, WritesTheIndicesBackWhenTheLinesTakeNoSeriesIndex) {
    const Value axes = rgbAxes(cell({"-", "--"}));
    set(axes, "ColorOrderIndex", 5);
    const Value lines = call("plot", columns(3));
    EXPECT_EQ(each(lines, "SeriesIndex"), Values(3, 0));
    EXPECT_EQ(each(lines, "Color"), (Values{green, blue, red}));
    EXPECT_EQ(get(axes, "ColorOrderIndex"), Value(2));
    EXPECT_EQ(get(axes, "LineStyleOrderIndex"), Value(2));
    EXPECT_EQ(get(call("plot", y), "Color"), green);
}

TEST_F(PlotEngine, FallsBackToSolidBlueWithoutOrders) {
    const Value emptyOrders =
        call("axes", "NextPlot", "add", "ColorOrder", empty(), "LineStyleOrder", empty());
    for (const Value& parent : {emptyOrders, make("corvana.graphics.primitive.Group")}) {
        const Value lines = call("loglog", parent, columns(2));
        EXPECT_EQ(each(lines, "Color"), Values(2, blue));
        EXPECT_EQ(each(lines, "LineStyle"), Values(2, "-"));
    }
}

TEST_F(PlotEngine, ClearsAxesButNotThroughAGroup) {
    const Value axes = call("axes");
    const Value old = call("plot", y);
    const Value kept = call("plot", y);
    EXPECT_TRUE(isDeleted(old));

    set(axes, "ColorOrder", green);
    const Value group = call("vqgroup");
    const Value inGroup = call("semilogy", group, y);
    EXPECT_FALSE(isDeleted(kept));
    EXPECT_EQ(get(inGroup, "Parent"), group);
    EXPECT_EQ(get(inGroup, "Color"), green);
    EXPECT_EQ(get(axes, "YScale"), Value("log"));
}

TEST_F(PlotEngine, SetsTheAxesUpAsFarAsNextPlotAllows) {
    const Value flat = row({0, 90}), oblique = row({-37.5, 30}), own = row({10, 20});
    const struct {
        const char *name, *nextPlot;
        Values inputs, viewBoxScalesLayer;
    } cases[] = {
        {"plot", "replace", {y}, {flat, "on", "linear", "linear", "bottom"}},
        {"loglog", "replace", {y}, {flat, "on", "log", "log", "bottom"}},
        {"semilogx", "replacechildren", {y}, {own, "off", "log", "linear", "bottom"}},
        {"semilogy", "replaceall", {y}, {flat, "on", "linear", "log", "bottom"}},
        {"loglog", "add", {y}, {own, "off", "linear", "linear", "bottom"}},
        {"plot3", "replace", {x, y, z}, {oblique, "off", "linear", "linear", "bottom"}},
        {"plot3", "add", {x, y, z}, {own, "off", "linear", "linear", "bottom"}},
        {"fill", "replaceall", {x, y, "r"}, {flat, "on", "linear", "linear", "top"}},
        {"fill3", "replace", {x, y, z, "r"}, {oblique, "off", "linear", "linear", "bottom"}},
    };
    for (const auto& [name, nextPlot, inputs, expected] : cases) {
        SCOPED_TRACE(concat(name, " ", nextPlot));
        const Value axes = call("axes", "NextPlot", nextPlot, "View", own, "Box", "off");
        builtin(0, name, inputs);
        Values found;
        for (const char* property : {"View", "Box", "XScale", "YScale", "Layer"})
            found.push_back(get(axes, property));
        EXPECT_EQ(found, expected);
        EXPECT_EQ(get(axes, "XMinorTick"), Value(expected[2] == Value("log") ? "on" : "off"));
    }
    const Value polar = call("polaraxes");
    EXPECT_EQ(get(call("plot", polar, x, y), "Parent"), polar);
}

TEST_F(PlotEngine, NarrowsNamesAndSourcesToEachColumn) {
    const Value lines = call("plot", columns(2), "DisplayName", "speed", "YDataSource", "a+b");
    EXPECT_EQ(each(lines, "DisplayName"), (Values{"speed(:,1)", "speed(:,2)"}));
    EXPECT_EQ(each(lines, "YDataSource"), (Values{"(a+b)(:,1)", "(a+b)(:,2)"}));
    EXPECT_EQ(each(lines, "XDataSource"), Values(2, ""));

    EXPECT_EQ(get(call("plot", y, "DisplayName", "speed"), "DisplayName"), Value("speed"));
    EXPECT_EQ(each(call("plot", columns(2), "DisplayName_I", "speed"), "DisplayName"), Values(2, "speed"));
    EXPECT_EQ(each(call("plot", columns(2), "DisplayName", "top speed"), "DisplayName"),
              Values(2, "top speed"));
}

TEST_F(PlotEngine, RunsEachCreationCallbackOnceOnTheFinishedLine) {
    Values seen;
    const Value note = callback([&](const Value& line) {
        seen.push_back(cell({get(line, "Color"), get(line, "ZData")}));
    });
    run("plot3", rgbAxes(), x, y, z, x, y, x, "CreateFcn", note);
    EXPECT_EQ(seen, (Values{cell({red, z}), cell({green, x})}));
}

TEST_F(PlotEngine, PassesOverWhatACreationCallbackDeletes) {
    const auto survivors = [&](const std::function<Value(const Value& first)>& victim) {
        bool isFirst = true;
        const Value destroy = callback([&](const Value& line) {
            if (std::exchange(isFirst, false)) run("delete", victim(line));
        });
        const Value axes = rgbAxes();
        set(axes, "NextPlot", "replacechildren");
        Values looks;
        for (const Value& line :
             elementsOf(call("loglog", columns(3), "DisplayName", "v", "CreateFcn", destroy))) {
            if (!isDeleted(line)) looks.push_back(cell({get(line, "DisplayName"), get(line, "Color")}));
        }
        return looks;
    };
    EXPECT_EQ(survivors([](const Value& line) { return line; }),
              (Values{cell({"v(:,2)", green}), cell({"v(:,3)", blue})}));
    EXPECT_EQ(
        survivors([](const Value& line) { return elementsOf(get(get(line, "Parent"), "Children")).at(1); }),
        (Values{cell({"v(:,1)", red}), cell({"v(:,3)", green})}));
    EXPECT_EQ(survivors([](const Value& line) { return get(line, "Parent"); }), Values{});
}

TEST_F(PlotEngine, LetsAnInterruptThroughOnlyBeforeAndAfterDrawing) {
    const Value axes = rgbAxes();
    runtime.setWarningHandler([&](const Warning&) { runtime.requestInterrupt(); });
    EXPECT_EQ(errorOf([&] { run("plot", "v6", columns(3)); }), "CORVANA:interrupted");
    EXPECT_TRUE(mxIsEmpty(get(axes, "Children")));

    const Value interrupt = callback([&](const Value&) { runtime.requestInterrupt(); });
    EXPECT_EQ(errorOf([&] { call("plot", columns(3), "CreateFcn", interrupt); }), "CORVANA:interrupted");
    EXPECT_EQ(each(get(axes, "Children"), "Color"), (Values{blue, green, red}));
}

TEST_F(PlotEngine, ReportsClassesThatGiveNoObject) {
    vqbuiltins::ObjectSystem& system = *vqbuiltins::getObjectSystem();
    EXPECT_EQ(errorOf([&] { system.createObject("corvana.graphics", "Nothing"); }),
              "CORVANA:plot:ErrorFindingClass");
    EXPECT_EQ(errorOf([&] { system.createObjectArray("corvana.graphics", "Nothing", 1); }),
              "CORVANA:plot:ErrorFindingClass");
    EXPECT_EQ(errorOf([&] { system.createObject("corvana.graphics", "Graphics"); }),
              "CORVANA:plot:ErrorCreatingObject");
    EXPECT_TRUE(system.isAxes(system.getOrCreateCurrentAxes()));
}

}  // namespace
}  // namespace corvana::testing
