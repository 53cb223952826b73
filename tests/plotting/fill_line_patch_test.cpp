/*
 * Exercises the fill, fill3, line and patch builtins by calling them by name and reading
 * properties back from the objects they return. Several tests walk a table whose rows pair inputs
 * with the expected properties, and the last test of each group passes bad input and compares
 * error identifiers. The fixture supplies x, y, z and the colours, while rgbAxes makes held axes
 * that the calls draw into, either as their first argument or as the current axes. Expected
 * matrices are written in column-major order.
 */
#include <numeric>

#include "plotting/plot_test.h"

namespace corvana::testing {
namespace {

/// 1, 2, 3 and so on, in that shape.
Value counting(mxDimensions dimensions) {
    // Elements are filled in column-major order, so counting({4, 2}) has the columns 1 to 4 and 5
    // to 8. That is why the expected second polygon below is column({5, 6, 7, 8}).
    ArrayPtr array = mxCreateNumericArray(dimensions, mxClassID::float64);
    const std::span<double> elements = mxMutableElements<double>(array.get());
    std::iota(elements.begin(), elements.end(), 1.0);
    return array;
}

// The parts run channel after channel, because the third dimension varies slowest. With count 2,
// the parts 1, 2, 5, 6, 9, 10 give the first vertex the colour (1, 5, 9) and the second (2, 6,
// 10). There must be three parts for every count.
Value truecolor(std::size_t count, ListView<double> parts) { return reshaped(row(parts), {count, 1, 3}); }

using Fill = PlotTest;

TEST_F(Fill, ClassifiesTheColourAndCutsItForEachPolygon) {
    const Value one = counting({4, 1}), two = counting({4, 2});
    // colorData has one entry per polygon, that is, per column of vertices. A named colour ends up
    // in FaceColor and leaves CData empty, one number per polygon gives "flat", and one number per
    // vertex gives "interp".
    const struct {
        Value vertices, color, faceColor;
        Values colorData;
    } cases[] = {
        {two, "g", green, {empty(), empty()}},
        {one, strings({"blue"}), blue, {empty()}},
        {counting({4, 3}), red, red, Values(3, empty())},
        {two, 5, "flat", {5, 5}},
        {two, row({8, 9}), "flat", {8, 9}},
        {counting({4, 3}), column({7, 8, 9}), "flat", {7, 8, 9}},
        {two, sparse(two), "interp", {one, column({5, 6, 7, 8})}},
        {one, counting({1, 4}), "interp", {counting({1, 4})}},
        {counting({2, 2}), counting({2, 2}), "interp", {column({1, 2}), column({3, 4})}},
        {one, reshaped(green, {1, 1, 3}), green, {empty()}},
        {two, counting({1, 2, 3}), "flat", {truecolor(1, {1, 3, 5}), truecolor(1, {2, 4, 6})}},
        {counting({2, 2}),
         counting({2, 2, 3}),
         "interp",
         {truecolor(2, {1, 2, 5, 6, 9, 10}), truecolor(2, {3, 4, 7, 8, 11, 12})}},
        {one, counting({1, 4, 3}), "interp", {counting({1, 4, 3})}},
        {two, withImaginary(row({8, 9}), row({1, 1})), "flat", {8, 9}},
        {two, withImaginary(two, two), "interp", {one, column({5, 6, 7, 8})}},
    };
    for (const auto& [vertices, color, faceColor, colorData] : cases) {
        SCOPED_TRACE(color);
        // Both functions get the same vertices and colour and must agree. Each call has new axes,
        // so the patches of one do not end up beside those of the other.
        for (const Value& patches : {call("fill3", rgbAxes(), vertices, vertices, vertices, color),
                                     call("fill", rgbAxes(), vertices, vertices, color)}) {
            // Comparing whole lists also checks how many patches were made: the 4-by-3 case in red
            // must yield exactly three.
            EXPECT_EQ(each(patches, "FaceColor"), Values(colorData.size(), faceColor));
            EXPECT_EQ(each(patches, "CData"), colorData);
        }
    }
}

TEST_F(Fill, ColoursEachTupleOnItsOwn) {
    // Three tuples go in and two patches come out, as the tuple of empties yields none. The
    // logical colour counts as data here and gives "flat", although fill refuses it in
    // RejectsBadInput.
    const Value patches = call("fill3", x, y, z, "r", empty(), empty(), empty(), empty(), x, y, x, true);
    EXPECT_EQ(each(patches, "FaceColor"), (Values{red, "flat"}));
    // Index 1 is the third tuple, whose z data is x. Comparing plain numbers leaves the
    // orientation of ZData open.
    EXPECT_EQ(toNumbers(each(patches, "ZData").at(1)), toNumbers(x));
}

TEST_F(Fill, RejectsBadInput) {
    const Value bad = cell({});
    // Axes in front do not count towards the three inputs that are needed, and five inputs do not
    // divide into triples. The case with both a short y and a bad colour expects samelen, so
    // lengths are checked before the colour.
    expectErrors("fill", {
                             {{x, y}, "CORVANA:minrhs"},
                             {{call("axes"), x, y}, "CORVANA:minrhs"},
                             {{x, y, "r", x, y}, "CORVANA:fill:InvalidNumberOfArgs"},
                             {{bad, y, 1}, "CORVANA:fill:InvalidFirstInput"},
                             {{x, bad, 1}, "CORVANA:fill:InvalidSecondInput"},
                             {{x, y, true}, "CORVANA:fill:InvalidColorInput"},
                             {{x, row({1, 2}), bad}, "CORVANA:samelen"},
                             {{x, y, row({1, 2})}, "CORVANA:samelen"},
                             {{empty(), empty(), row({1, 2})}, "CORVANA:samelen"},
                             {{x, y, counting({3, 1, 0})}, "CORVANA:samelen"},
                             {{x, y, strings({std::nullopt})}, "CORVANA:string:MissingNotSupported"},
                             {{x, y, "crimson"}, "CORVANA:plot:UnrecognizedLineStyleParameter"},
                         });
    // fill3 reads groups of four, so five inputs are refused. A bad colour keeps the identifier of
    // fill, even when fill3 reports it.
    expectErrors("fill3", {
                              {{x, y, z}, "CORVANA:minrhs"},
                              {{x, y, z, 1, x}, "CORVANA:fill3:InvalidNumberOfArgs"},
                              {{x, y, bad, 1}, "CORVANA:fill3:InvalidThirdInput"},
                              {{x, y, z, bad}, "CORVANA:fill:InvalidColorInput"},
                          });
}

using Line = PlotTest;

// Colours advance first, and the line style moves on once the three colours are used up. The first
// line takes red, the next two green and blue, and the fourth returns to red with the second
// style, "o", which has a marker but no line.
TEST_F(Line, AddsALineForEachColumnInSuccessiveStyles) {
    // NextPlot is then set to "replace" to show that line adds to the axes all the same: the
    // second call continues with green instead of starting over at red.
    const Value axes = rgbAxes(cell({"-", "o"}));
    set(axes, "NextPlot", "replace");
    const Value first = call("line", x, y, z);
    // The one x vector serves the three columns of the 2-by-3 matrix, which are 1 2, 3 4 and 5 6.
    const Value lines = call("line", row({1, 2}), counting({2, 3}));
    EXPECT_EQ(get(first, "ZData"), z);
    EXPECT_EQ(mxGetClassName(lines), "corvana.graphics.primitive.Line");
    EXPECT_EQ(each(lines, "YData"), (Values{row({1, 2}), row({3, 4}), row({5, 6})}));
    EXPECT_EQ(each(lines, "Color"), (Values{green, blue, red}));
    EXPECT_EQ(each(lines, "LineStyle"), (Values{"-", "-", "none"}));
}

// ColorOrderIndex 3 points at blue, yet with SeriesIndex "none" the first line is red. Four lines
// are needed to see the second style, since three colours share the first.
TEST_F(Line, StartsFromTheFirstStyleUntilItHasASeriesIndex) {
    const Value axes = rgbAxes(cell({"--", "o"}));
    set(axes, "ColorOrderIndex", 3);
    const Value lines = call("line", row({1, 2}), columns(4), "SeriesIndex", "none");
    EXPECT_EQ(each(lines, "Color"), (Values{red, green, blue, red}));
    EXPECT_EQ(each(lines, "Marker"), (Values{"none", "none", "none", "o"}));

    set(axes, "LineStyleOrder", empty());
    // With an empty LineStyleOrder the line falls back to "-" without a marker. The colour name
    // comes in cells and is still turned into its RGB row.
    const Value plain = call("line", x, y, cell({"Color"}), cell({"g"}));
    EXPECT_EQ(get(plain, "Color"), green);
    EXPECT_EQ(get(plain, "LineStyle"), Value("-"));
    EXPECT_EQ(get(plain, "Marker"), Value("none"));
}

// Blanks in a style do not count, so "- o" means "-o". In the last case the characters fill a
// 2-by-3 matrix column by column, giving the rows " --" and "o  ", and each row is one style.
TEST_F(Line, ReadsEachStyleAsItsAxesDo) {
    struct Case {
        Value order;
        Values lineStyles;
        Values markers;
    };
    const Case cases[] = {
        {cell({" --"}), {"--", "--", "--", "--"}, {"none", "none", "none", "none"}},
        {cell({":o ", "- o"}), {":", ":", ":", "-"}, {"o", "o", "o", "o"}},
        {reshaped(" o- - ", {2, 3}), {"--", "--", "--", "none"}, {"none", "none", "none", "o"}},
    };
    for (const auto& [order, lineStyles, markers] : cases) {
        // The result is not needed, because the new axes become the current ones and line draws
        // into them.
        rgbAxes(order);
        const Value lines = call("line", row({1, 2}), columns(4), "SeriesIndex", "none");
        EXPECT_EQ(each(lines, "LineStyle"), lineStyles);
        EXPECT_EQ(each(lines, "Marker"), markers);
    }
}

TEST_F(Line, TakesOtherParentsAndData) {
    EXPECT_EQ(get(call("line", "YData", y), "YData"), y);
    const Value group = call("vqgroup");
    EXPECT_EQ(get(call("line", x, y, "Parent", numberOf(group)), "Parent"), group);
    // Empty data gives a 0-by-1 array that still has the class of the lines, not a plain empty
    // matrix.
    EXPECT_EQ(call("line", empty(), empty()),
              Value(omCreateZOBJMatrix(0, 1, "corvana.graphics.primitive.Line"_name)));

    const Value axes = call("axes");
    run("line", dates, y);
    EXPECT_EQ(mxGetClassName(get(axes, "ActiveXRuler")), "corvana.graphics.axis.decorator.DatetimeRuler");

    // CreateFcn runs while the line is being made, so the line is already deleted when the call
    // returns. Its handle must still be in the result, at the place of its column.
    const Value destroy = callback([&](const Value& line) { run("delete", line); });
    EXPECT_TRUE(isDeleted(
        elementsOf(call("line", call("axes"), row({1, 2}), columns(2), "CreateFcn", destroy)).at(1)));
}

TEST_F(Line, RejectsBadInput) {
    // Unlike plot, line takes no LineSpec: "r" is judged as third data input and reported under
    // the identifier of plot3.
    expectErrors("line", {
                             {{5}, "CORVANA:plot:minrhs"},
                             {{x, y, z, z}, "CORVANA:plot:maxrhs"},
                             {{x, y, "r"}, "CORVANA:plot3:InvalidThirdInput"},
                             {{x, row({1, 2})}, "CORVANA:samelen"},
                         });
}

using Patch = PlotTest;

// Where fill cuts the columns into separate patches, patch keeps the whole matrix in one object.
// From a LineSpec it uses just the colour, and "--", which names none, gives blue.
TEST_F(Patch, IsOneObjectWithAllTheData) {
    const Value vertices = counting({4, 2});
    const struct {
        Value color, faceColor, colorData;
    } cases[] = {
        {"r:", red, empty()},  {strings({"green"}), green, empty()},
        {"--", blue, empty()}, {green, green, empty()},
        {7, "flat", 7},        {vertices, "interp", vertices},
    };
    for (const auto& [color, faceColor, colorData] : cases) {
        SCOPED_TRACE(color);
        for (const Value& patch :
             {call("patch", vertices, vertices, color), call("patch", vertices, vertices, vertices, color)}) {
            // Asserted because get reads the first element of an object array and would hide any
            // further ones.
            ASSERT_TRUE(mxIsScalar(patch));
            EXPECT_EQ(get(patch, "XData"), vertices);
            EXPECT_EQ(get(patch, "FaceColor"), faceColor);
            EXPECT_EQ(get(patch, "CData"), colorData);
        }
    }
    EXPECT_EQ(get(call("patch", "Tag", "bare"), "Tag"), Value("bare"));
    // Vectors need the same length but not the same orientation, so a row goes with a column.
    EXPECT_TRUE(mxIsScalar(call("patch", x, column({1, 2, 3}), "r")));
    EXPECT_EQ(call("patch", empty(), empty(), "r"),
              Value(omCreateZOBJMatrix(0, 1, "corvana.graphics.primitive.Patch"_name)));
}

TEST_F(Patch, RejectsBadInput) {
    // The 2-by-3 and 3-by-2 matrices both hold six elements, yet their sizes must match. The
    // colour in that case is bad too, so the vertex check comes before the colour check.
    expectErrors("patch", {
                              {{x, y}, "CORVANA:plot:minrhs"},
                              {{x, y, z, 1, 1}, "CORVANA:plot:maxrhs"},
                              {{counting({2, 3}), counting({3, 2}), cell({})},
                               "CORVANA:patch:VertexDataDimensionMismatch"},
                              {{x, y, row({1, 2}), 1}, "CORVANA:patch:VertexDataDimensionMismatch"},
                              {{x, y, "crimson"}, "CORVANA:plot:UnrecognizedLineStyleParameter"},
                              {{x, y, cell({})}, "CORVANA:fill:InvalidColorInput"},
                          });
}

}  // namespace
}  // namespace corvana::testing
