// Times, categories and tables as plot data.
#include "plotting/plot_test.h"

namespace corvana::testing {
namespace {

class PlotData : public PlotTest {
protected:
    std::string rulerOf(const Value& line, std::string_view property) {
        return std::string(mxGetClassName(get(get(line, "Parent"), property)));
    }

    const Value table =
        call("table", column({1, 2, 3}), column({4, 5, 6}), column({7, 8, 9}),
             reshaped(cell({"a", "b", "c"}), {3, 1}), "VariableNames", cell({"x", "y", "height", "label"}));
    const Value timetable = call("timetable", reshaped(dates, {3, 1}), column({4, 5, 6}), column({7, 8, 9}));
};

TEST_F(PlotData, ComesBackInItsOwnTypeWithARulerToMatch) {
    const Value fruit = categorical({"pear", "fig", "pear"});
    const Value line = call("plot3", dates, fruit, times);
    EXPECT_EQ(get(line, "XData"), dates);
    EXPECT_EQ(get(line, "YData"), fruit);
    EXPECT_EQ(get(line, "ZData"), times);
    EXPECT_EQ(rulerOf(line, "ActiveXRuler"), "corvana.graphics.axis.decorator.DatetimeRuler");
    EXPECT_EQ(rulerOf(line, "ActiveZRuler"), "corvana.graphics.axis.decorator.DurationRuler");

    // The axes are cleared once, before their ruler is chosen.
    const Value lines = call("plot", durations(rows({{1, 2}, {3, 4}})));
    EXPECT_TRUE(isDeleted(line));
    EXPECT_EQ(each(lines, "YData"), (Values{durations(row({1, 3})), durations(row({2, 4}))}));
    EXPECT_EQ(rulerOf(elementsOf(lines)[0], "ActiveYRuler"), "corvana.graphics.axis.decorator.DurationRuler");
}

TEST_F(PlotData, MakesNoAxesForEmptyTimes) {
    EXPECT_TRUE(mxIsEmpty(call("plot", datetimes(empty()), empty())));
    EXPECT_TRUE(mxIsEmpty(call("get", 0, "Children")));
}

TEST_F(PlotData, GivesNumbersANumericRulerAgain) {
    run("hold", "on");
    const Value dated = call("plot", dates, y);
    EXPECT_EQ(errorOf([&] { run("plot", x, y); }), "CORVANA:graphics:configureAxes:IncompatibleData");
    run("delete", dated);
    EXPECT_EQ(rulerOf(call("line", x, y), "ActiveXRuler"), "corvana.graphics.axis.decorator.NumericRuler");
}

TEST_F(PlotData, RejectsMixturesAndWhatIsNoNumber) {
    const Value noNumber = make("corvana.graphics.data.DataSource", {table});
    expectErrors("plot",
                 {
                     {{x, dates, x, y}, "CORVANA:graphics:configureAxes:Mixing"},
                     {{dates, y, times, y}, "CORVANA:graphics:configureAxes:MixingX"},
                     {{x, times, x, dates}, "CORVANA:graphics:configureAxes:MixingOther"},
                     {{x, noNumber}, "CORVANA:vqbuiltins:object_creation:DoubleConvertibleArgumentDatetime"},
                     {{make("corvana.graphics.primitive.Group"), dates, y},
                      "CORVANA:vqbuiltins:object_creation:DoubleConvertibleArgument"},
                     {{x, strings({"1", "2", "3"})}, "CORVANA:plot:InvalidSecondInput"},
                 });
    expectErrors("fill3",
                 {{{x, y, z, noNumber}, "CORVANA:vqbuiltins:object_creation:DoubleConvertibleArgument"}});
}

TEST_F(PlotData, SelectsTableVariables) {
    const struct {
        Values inputs, xData, yData;
    } cases[] = {
        {{table, "y", "x"}, {y}, {x}},  // Both names are LineSpecs too.
        {{table, "height", "y", "Color", "r"}, {z}, {y}},
        {{table, "y", "height"}, {y}, {z}},
        {{call("axes"), table, "height", "LineWidth", 2}, {x}, {z}},
        {{table, 3, row({1, 2})}, {z, z}, {x, y}},
        {{table, cell({"height", "y"}), strings({"x", "height"})}, {z, y}, {x, z}},
        {{table, matrix::create<bool>({1, 3}, {false, true, true})}, {x, x}, {y, z}},
        {{call("table", sparse(column({4, 5, 6}))), 1}, {x}, {y}},
        {{timetable, "Var2"}, {dates}, {z}},
        {{timetable, 1, "Time"}, {y}, {dates}},
    };
    for (const auto& [inputs, xData, yData] : cases) {
        SCOPED_TRACE(cell(inputs));
        const Value lines = plotted("plot", inputs);
        EXPECT_EQ(each(lines, "XData"), xData);
        EXPECT_EQ(each(lines, "YData"), yData);
    }
}

TEST_F(PlotData, LinksALineToItsTable) {
    const Value line = call("plot3", timetable, "Var2", "Var1", "Time", "LineWidth", 2);
    EXPECT_EQ(get(line, "SourceTable"), timetable);
    EXPECT_EQ(get(line, "ZData"), dates);
    EXPECT_EQ(get(line, "LineWidth"), Value(2));
    EXPECT_EQ(rulerOf(line, "ActiveZRuler"), "corvana.graphics.axis.decorator.DatetimeRuler");

    set(line, "YVariable", "Var2");
    EXPECT_EQ(get(line, "YData"), z);
    set(line, "YData", x);
    EXPECT_EQ(get(line, "YData"), x);
}

TEST_F(PlotData, RejectsBadTableSyntax) {
    expectErrors("plot",
                 {
                     {{table}, "CORVANA:plot:InvalidTableArguments"},
                     {{table, 1, 2, 3}, "CORVANA:plot:InvalidTableArguments"},
                     {{x, table}, "CORVANA:plot:TableSecondInputInvalid"},
                     {{strings({"Tag"}), table}, "CORVANA:minrhs"},
                     {{table, "x", "weight"}, "CORVANA:table:UnrecognizedVarName"},
                     {{table, 5}, "CORVANA:table:VarIndexOutOfRange"},
                     {{table, "label"}, "CORVANA:graphics:data:InvalidVariableType"},
                     {{call("table", withImaginary(1, 2)), 1}, "CORVANA:graphics:data:InvalidVariableType"},
                     {{table, row({1, 2}), row({1, 2, 3})}, "CORVANA:graphics:data:VariableCountMismatch"},
                     {{table, "x", "y", "Nonsense", 1}, "CORVANA:vq:InvalidProperty"},
                 });
    expectErrors("plot3", {{{table, "x", "y"}, "CORVANA:plot3:InvalidTableArguments"}});
    expectErrors("fill", {{{table, 1, 2}, "CORVANA:fill:TableSyntaxNotSupported"}});
    expectErrors("fill3", {{{table, 1, 2, 3}, "CORVANA:fill3:TableSyntaxNotSupported"}});
    expectErrors("line", {{{table, 1, 2}, "CORVANA:plot3:InvalidTableArguments"},
                          {{table, 1}, "CORVANA:graphics:chart:TableSyntaxNotSupported"}});
    expectErrors("table", {{{column({1, 2}), column({1})}, "CORVANA:table:UnequalVarLengths"},
                           {{1, 2, "VariableNames", cell({"a", "a"})}, "CORVANA:table:InvalidVarName"}});
    EXPECT_EQ(call("size", table), row({3, 4}));
}

}  // namespace
}  // namespace corvana::testing
