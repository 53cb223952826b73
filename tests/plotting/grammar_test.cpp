// How plot and plot3 read their arguments.
#include <corvana/quelm.h>

#include "objects/plot/plot_family.h"
#include "plotting/plot_test.h"

namespace corvana::testing {
namespace {

using PlotGrammar = PlotTest;

// Shows how the matching dimension decides the cut. z has three elements and wide is 2-by-3, so
// wide is cut into its two rows. A scalar beside a vector makes one line per point, so 5 with 1, 2
// gives two lines.
TEST_F(PlotGrammar, CutsVectorsAndMatricesIntoLines) {
    const Value wide = rows({{1, 2, 3}, {4, 5, 6}});
    // Here both dimensions match a vector of two, and the columns win: the lines are 1 3 and 2 4.
    const Value square = rows({{1, 2}, {3, 4}});
    const Value two = row({1, 2});
    const struct {
        Values inputs, xData, yData;
    } cases[] = {
        {{y}, {x}, {y}},
        {{column({4, 5, 6})}, {x}, {y}},
        {{wide}, {two, two, two}, {row({1, 4}), row({2, 5}), row({3, 6})}},
        {{z, column({4, 5, 6})}, {z}, {y}},
        {{z, wide}, {z, z}, {x, y}},
        {{wide, z}, {x, y}, {z, z}},
        {{row({8, 9}), square}, {row({8, 9}), row({8, 9})}, {row({1, 3}), row({2, 4})}},
        {{square, rows({{5, 6}, {7, 8}})}, {row({1, 3}), row({2, 4})}, {row({5, 7}), row({6, 8})}},
        {{5, two}, {5, 5}, {1, 2}},
        {{two, 5}, {1, 2}, {5, 5}},
        {{1, 2}, {1}, {2}},  // Although there is a figure 1 by now.
        {{x, y, "r", empty(), empty(), y, z}, {x, y}, {y, z}},
        {{withImaginary(y, z)}, {y}, {z}},
        {{withImaginary(square, rows({{5, 6}, {7, 8}}))},
         {row({1, 3}), row({2, 4})},
         {row({5, 7}), row({6, 8})}},
        {{sparse(x), sparse(wide)}, {x, x}, {x, y}},
        {{x, as(mxClassID::int16, wide)}, {x, x}, {as(mxClassID::int16, x), as(mxClassID::int16, y)}},
        {{matrix::create<bool>({1, 2}, {true, false})}, {two}, {row({1, 0})}},
    };
    for (const auto& [inputs, xData, yData] : cases) {
        SCOPED_TRACE(cell(inputs));
        // One output is requested, so the handles of the lines come back in the order in which the
        // table lists their data.
        const Value lines = plotted("plot", inputs);
        EXPECT_EQ(each(lines, "XData"), xData);
        EXPECT_EQ(each(lines, "YData"), yData);
    }
    // Complex data given alone supplies real parts as x and imaginary parts as y. Nothing is
    // dropped, so no warning may appear in these cases.
    EXPECT_TRUE(warnings.empty());
}

// A vector z of three cuts the 2-by-3 x and y into rows, while one of two cuts them into columns.
// If x and y are the vectors, their length picks the dimension of a matrix z in the same way.
TEST_F(PlotGrammar, LetsZDecideHowPlot3ReadsItsData) {
    const Value wide = rows({{1, 2, 3}, {4, 5, 6}});
    // When x and y are 2-by-3 and z is 3-by-2, x and y are cut by column and z by row. Either way
    // the pieces are 1 4, 2 5 and 3 6.
    const Values wideColumns{row({1, 4}), row({2, 5}), row({3, 6})};
    const Value two = row({8, 9});
    const struct {
        Values inputs, xData, zData;
    } cases[] = {
        {{x, y, z, "r", y, z, x}, {x, y}, {z, x}},
        {{z, z, wide}, {z, z}, {x, y}},
        {{two, two, wide}, {two, two, two}, wideColumns},
        {{wide, wide, two}, wideColumns, {two, two, two}},
        {{wide, wide, z}, {x, y}, {z, z}},
        {{wide, wide, rows({{1, 4}, {2, 5}, {3, 6}})}, wideColumns, wideColumns},
        {{empty(), empty(), empty()}, {}, {}},
    };
    for (const auto& [inputs, xData, zData] : cases) {
        SCOPED_TRACE(cell(inputs));
        const Value lines = plotted("plot3", inputs);
        EXPECT_EQ(each(lines, "XData"), xData);
        EXPECT_EQ(each(lines, "ZData"), zData);
    }
}

// Addresses are compared because equal values would also pass if the elements had been copied. The
// second input is a column, and turning it into the row that YData holds must not copy either.
TEST_F(PlotGrammar, SharesTheElementsOfAWholeVector) {
    const Value data = mxCreateDoubleMatrix(1, 1000);
    const Value line = call("plot", data, reshaped(data, {1000, 1}));
    EXPECT_EQ(mxBytes(get(line, "XData")).data(), mxBytes(data).data());
    EXPECT_EQ(mxBytes(get(line, "YData")).data(), mxBytes(data).data());
}

TEST_F(PlotGrammar, MakesNothingOfEmptyData) {
    const Value lines = call("plot", empty(), empty());
    EXPECT_EQ(lines, Value(omCreateZOBJMatrix(0, 1, "corvana.graphics.chart.primitive.Line"_name)));

    // This matrix has no elements but 2^40 columns. The call must see that it is empty before it
    // sets up anything per column, or it would run out of memory.
    const Value hollow = mxCreateDoubleMatrix(0, std::size_t{1} << 40);
    EXPECT_EQ(call("plot", hollow), lines);
    EXPECT_EQ(call("plot3", hollow, hollow, hollow), lines);
    // Object 0 has no children afterwards, so the empty calls have not left a figure behind.
    EXPECT_TRUE(mxIsEmpty(call("get", 0, "Children")));
}

TEST_F(PlotGrammar, WarnsOnceOfImaginaryPartsAndDropsThem) {
    using Ids = std::vector<std::string>;
    const Value complex = withImaginary(x, y);
    // Two of the four inputs are complex, in different pairs, but the call warns once. The 2-by-3
    // matrix matches z along its rows, so the second pair gives two lines.
    const Value lines = call("plot", complex, z, z,
                             withImaginary(rows({{4, 5, 6}, {7, 8, 9}}), rows({{1, 1, 1}, {1, 1, 1}})));
    EXPECT_EQ(each(lines, "XData"), (Values{x, z, z}));
    EXPECT_EQ(each(lines, "YData"), (Values{z, y, z}));
    EXPECT_EQ(takeWarnings(), Ids{"CORVANA:plot:IgnoreImaginaryXYPart"});

    EXPECT_EQ(get(call("plot3", x, y, complex), "ZData"), x);
    run("plot3", complex, y, z);
    // The parentheses ask for two copies: the two plot3 calls warn separately. takeWarnings also
    // empties the list, so the next check starts from nothing.
    EXPECT_EQ(takeWarnings(), Ids(2, "CORVANA:plot:IgnoreImaginaryXYZPart"));

    // An error in the data silences the warning; one in the pairs does not.
    EXPECT_EQ(errorOf([&] { run("plot", complex, y, x, row({1, 2})); }), "CORVANA:samelen");
    EXPECT_EQ(takeWarnings(), Ids{});
    EXPECT_EQ(errorOf([&] { run("plot", complex, y, "Nonsense", 1); }), "CORVANA:vq:InvalidProperty");
    EXPECT_EQ(takeWarnings().size(), 1U);
}

// The LineSpec "r:" asks for red and dotted. The pairs replace red with green but say nothing of
// the style, so ":" must survive.
TEST_F(PlotGrammar, TakesPropertiesInEveryFormAndLetsThemWinOverTheLineSpec) {
    // The forms are abbreviated names in either case, string arrays for names and values, and a
    // structure mixed with ordinary pairs.
    for (const Values& pairs :
         {Values{"LineWidth", 3, "col", "g"}, Values{strings({"linew"}), 3, "Color", strings({"green"})},
          Values{structure({{"LineWidth", 3}}), "Color", green}}) {
        Values inputs{x, y, strings({"r:"})};
        inputs.insert(inputs.end(), pairs.begin(), pairs.end());
        const Value line = plotted("plot", inputs);
        EXPECT_EQ(get(line, "LineWidth"), Value(3));
        EXPECT_EQ(get(line, "Color"), green);
        EXPECT_EQ(get(line, "LineStyle"), Value(":"));
    }
}

// The axes made last are the current ones and serve when no parent is named. A handle may also be
// given as its number.
TEST_F(PlotGrammar, FindsTheParent) {
    const Value first = call("axes");
    const Value second = call("axes");
    const Value current = call("axes");
    EXPECT_EQ(get(call("plot", y), "Parent"), current);
    EXPECT_EQ(get(call("plot", first, y), "Parent"), first);
    EXPECT_EQ(get(call("plot", numberOf(first), x, y), "Parent"), first);
    // Three parents compete here: first as leading argument, then current, then second. The last
    // one named wins, even under the abbreviation "par".
    EXPECT_EQ(get(call("plot", first, y, "Parent", current, "par", numberOf(second)), "Parent"), second);
    EXPECT_EQ(get(call("plot", y, structure({{"Parent", second}})), "Parent"), second);
}

// The switch is taken off the front before the data is read, so y is still YData. Taking the
// warnings in each round keeps the two switches apart.
TEST_F(PlotGrammar, DropsAnObsoleteSwitchWithAWarning) {
    for (const char* obsolete : {"v6", "group"}) {
        EXPECT_EQ(get(call("semilogx", obsolete, x, y), "YData"), y);
        EXPECT_EQ(takeWarnings(), std::vector<std::string>{"CORVANA:plot:IgnoringArgument"});
    }
}

// Several cases hold two faults and so fix the order of checks. Unequal lengths are reported
// before a bad parent, and a deleted leading axes before a bad Parent pair, although a later
// Parent would otherwise win.
TEST_F(PlotGrammar, RejectsBadInput) {
    const Value axes = call("axes");
    const Value gone = call("axes");
    // The handle remains a value that can be passed on after its object is deleted, which is what
    // the InvalidHandle cases need.
    run("delete", gone);
    const Value cube = mxCreateNumericArray({2, 2, 2}, mxClassID::float64);
    const Value two = row({1, 2});
    // A third member is the number of outputs requested. "V6" fails where "v6" is accepted, so the
    // switch is case-sensitive. "Line" is ambiguous because it begins both LineStyle and
    // LineWidth.
    expectErrors("plot", {
                             {{}, "CORVANA:minrhs"},
                             {{y}, "CORVANA:maxlhs", 2},
                             {{"v6"}, "CORVANA:minrhs"},
                             {{"V6", y}, "CORVANA:plot:InvalidFirstInput"},
                             {{strings({"Color"}), "r"}, "CORVANA:minrhs"},
                             {{axes, "Color", "r"}, "CORVANA:minrhs"},
                             {{cell({1})}, "CORVANA:plot:InvalidFirstInput"},
                             {{x, y, "r", "o"}, "CORVANA:plot:InvalidFirstInput"},
                             {{x, cell({1})}, "CORVANA:plot:InvalidSecondInput"},
                             {{x, y, z}, "CORVANA:plot:DataPairsMismatch"},
                             {{y, "r", x, y}, "CORVANA:plot:DataPairsMismatch"},
                             {{cube}, "CORVANA:plot:DataDimensionError"},
                             {{two, cube}, "CORVANA:plot:DataDimensionError"},
                             {{x, two}, "CORVANA:samelen"},
                             {{empty(), two}, "CORVANA:samelen"},
                             {{x, columns(2)}, "CORVANA:samelen"},
                             {{columns(2), columns(3)}, "CORVANA:samelen"},
                             {{x, y, "rg"}, "CORVANA:plot:UnrecognizedLineStyleParameter"},
                             {{y, "Nonsense", 1}, "CORVANA:vq:InvalidProperty"},
                             {{y, "Line", 1}, "CORVANA:vq:AmbiguousProperty"},
                             {{y, cell({"Color"}), cell({"r"})}, "CORVANA:set:BadPVPair2"},
                             {{y, "LineWidth", -1}, "CORVANA:plot:InvalidPropertyValue"},
                             {{y, "Parent", "nobody"}, "CORVANA:vq:InvalidParent"},
                             {{y, structure({{"Parent", Value()}})}, "CORVANA:vq:InvalidParent"},
                             {{x, two, "Parent", "nobody"}, "CORVANA:samelen"},
                             {{objects({axes, axes}), y}, "CORVANA:vq:NonScalarParent"},
                             {{gone, y, "Parent", objects({axes, axes})}, "CORVANA:vq:InvalidHandle"},
                             {{y, "Parent", gone}, "CORVANA:vq:InvalidHandle"},
                         });
    // Four inputs leave a triple unfinished and count as too few. With bad cells in first and
    // third place, the first is the one reported.
    expectErrors("plot3", {
                              {{x, y}, "CORVANA:minrhs"},
                              {{x, y, z, x}, "CORVANA:minrhs"},
                              {{cell({}), y, cell({})}, "CORVANA:plot3:InvalidFirstInput"},
                              {{x, cell({}), z}, "CORVANA:plot3:InvalidSecondInput"},
                              {{x, y, cell({})}, "CORVANA:plot3:InvalidThirdInput"},
                              {{two, two, cube}, "CORVANA:plot:DataDimensionError"},
                              {{x, two, z}, "CORVANA:samelen"},
                              {{x, y, two}, "CORVANA:samelen"},
                              {{two, columns(3), z}, "CORVANA:samelen"},
                              {{columns(3), columns(3), columns(4)}, "CORVANA:samelen"},
                          });
    // The dispatcher is called directly with a kind that has no case. There are no inputs either,
    // which plot reports as minrhs, so the kind has to be looked at before the inputs are counted.
    EXPECT_EQ(
        errorOf([] { vqbuiltins::dispatchPlotFamily(0, nullptr, vqbuiltins::PlotKind{549}, 0, nullptr); }),
        "CORVANA:plot:InvalidSwitchCase");
}

// The event must be there even if the call fails, as plot does without any input.
TEST_F(PlotGrammar, LogsEveryCallBeforeCheckingIt) {
    const Value table = call("table", column({1, 2}));
    const Value timetable = call("timetable", durations(column({1, 2})), column({3, 4}));
    // The error is caught and ignored, since just the newest event matters. Leading axes are
    // skipped in the search for tables, as the plot3 case shows, but a table that follows x and y
    // sets no flag.
    const auto logged = [&](const char* name, ListView<Value> inputs, bool hasTable, bool hasTimetable) {
        errorOf([&] { builtin(0, name, inputs); });
        EXPECT_EQ(quelm::loggedEvents().back().data.entries,
                  (quelm::QuelmData::Entries{
                      {"fcn_name", name}, {"has_table", hasTable}, {"has_timetable", hasTimetable}}));
    };
    logged("plot", {}, false, false);
    logged("loglog", {table, 1}, true, false);
    logged("plot3", {call("axes"), timetable, 0, 1, 1}, false, true);
    logged("fill", {timetable, table}, true, true);
    logged("fill3", {x, y, table}, false, false);

    const quelm::DataIdentification& source = quelm::loggedEvents().back().identification;
    EXPECT_EQ(concat(source.product, " ", source.appComponent, " ", source.eventKey),
              "CRV CRV_CHARTING CRV_CHARTING_TABLE_SYNTAX");

    // As many calls as the log can hold come on top of those above, so the log must drop events to
    // stay at its capacity.
    for (std::size_t k = 0; k < quelm::logCapacity; ++k) run("plot", empty());
    EXPECT_EQ(quelm::loggedEvents().size(), quelm::logCapacity);
}

}  // namespace
}  // namespace corvana::testing
