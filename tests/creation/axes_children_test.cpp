// surface, image, text and animatedline.
#include <cmath>

#include <corvana/coded_arrays.h>

#include "support/builtin_test.h"
#include "support/numbers.h"

namespace corvana::testing {
namespace {

// Three columns and two rows differ in number, so a mix-up of x and y shows up in the results.
const Value twoByThree = rows({{1, 2, 3}, {4, 5, 6}});

Value zeros(mxDimensions size) { return mxCreateNumericArray(size, mxClassID::float64); }

// The axes come from a member initialiser, so they exist and are current before a test body runs.
// A childCount of 0 after failing calls therefore means that none of them left an object in these
// axes.
class AxesChildren : public BuiltinTest {
protected:
    std::size_t childCount() const { return mxGetNumberOfElements(get(axes, "Children")); }

    // Reads one property from each handle into a cell, in handle order, so that a test can compare
    // a whole array of objects at once.
    static Value each(const Value& handles, std::string_view property) {
        std::vector<Value> values;
        for (const Value& handle : elementsOf(handles)) values.push_back(get(handle, property));
        return cell(values);
    }

    const Value axes = call("gca");
};

using Surface = AxesChildren;
using Image = AxesChildren;
using Text = AxesChildren;
using AnimatedLine = AxesChildren;

TEST_F(Surface, FillsInTheGridAndTheColours) {
    const Value x = row({5, 6, 7});
    const Value y = column({8, 9});
    const Value c = rows({{0, 0, 0}, {1, 1, 1}});
    const Value names = cell({"XData", "YData", "ZData", "CData"});
    const auto dataOf = [&](const auto&... inputs) { return call("get", call("surface", inputs...), names); };

    // Without x and y, the column numbers 1 to 3 become a row and the row numbers 1 and 2 a
    // column. CData takes over ZData unless colours are given.
    EXPECT_EQ(dataOf(twoByThree), cell({row({1, 2, 3}), column({1, 2}), twoByThree, twoByThree}));
    EXPECT_EQ(dataOf(axes, twoByThree, c), cell({row({1, 2, 3}), column({1, 2}), twoByThree, c}));
    EXPECT_EQ(dataOf(x, y, twoByThree), cell({x, y, twoByThree, twoByThree}));
    EXPECT_EQ(dataOf(x, y, twoByThree, c, "Tag", "all"), cell({x, y, twoByThree, c}));
    // A logical scalar is stored as the double 1. An empty matrix keeps the orientation of the
    // generated coordinates: 1-by-0 for x and 0-by-1 for y.
    EXPECT_EQ(dataOf(true), cell({1, 1, 1, 1}));
    EXPECT_EQ(dataOf(empty()), cell({zeros({1, 0}), zeros({0, 1}), empty(), empty()}));
    // The surfaces share the axes instead of replacing each other, so the colour limits span them
    // together: 0 comes from c and 6 from twoByThree.
    EXPECT_EQ(get(axes, "CLim"), row({0, 6}));
}

TEST_F(Surface, TurnsTimesIntoCoordinatesOfTheRuler) {
    // The surface stores plain numbers, while the axes switch to a datetime ruler and report their
    // limits as datetimes. Comparing both catches a conversion that reaches just one of them.
    const Value surface = call("surface", datetimes(row({10, 20, 30})), row({1, 2}), twoByThree);
    EXPECT_EQ(get(surface, "XData"), row({10, 20, 30}));
    EXPECT_EQ(get(axes, "XLim"), datetimes(row({10, 30})));
}

TEST_F(Surface, RejectsBadDataAndLeavesNoObject) {
    // Each entry pairs the inputs with the identifier expected. In the fourth, x has two elements
    // where the data has three columns. The child count afterwards covers the whole table, so an
    // object left behind by one of these calls fails the test.
    expectErrors(
        "surface",
        {
            {{1, 2, 3, 4, 5}, "CORVANA:vq:surface:InvalidInputArguments"},
            {{twoByThree, strings({"a"})}, "CORVANA:vqbuiltins:object_creation:DoubleConvertibleArgument"},
            {{cell({1})}, "CORVANA:vqbuiltins:object_creation:DoubleConvertibleArgument"},
            {{row({1, 2}), row({1, 2}), twoByThree}, "CORVANA:vq:surface:DataDimensionsMustAgree"},
            {{withImaginary(1, 1)}, "CORVANA:datatypes:InvalidValue"},
        });
    EXPECT_EQ(childCount(), 0U);
}

TEST_F(Image, ReplacesThePlotAndFitsTheAxesToItsPixels) {
    const Value names = cell({"XLim", "YLim", "YDir", "Layer", "Box"});
    const Value old = call("rectangle");
    const Value image = call("image", twoByThree);
    EXPECT_TRUE(isDeleted(old));
    // XData holds the centres of the first and last pixels. Three columns centred on 1 to 3 are
    // one unit wide, so the limits lie half a unit further out, at 0.5 and 3.5.
    EXPECT_EQ(get(image, "XData"), row({1, 3}));
    EXPECT_EQ(call("get", axes, names), cell({row({0.5, 3.5}), row({0.5, 2.5}), "reverse", "top", "on"}));

    // Descending x data still gives ascending limits: three columns from 30 to 10 are 10 wide,
    // hence 10 - 5 = 5 and 30 + 5 = 35. The single y of 7 is the centre of the first row and
    // pixels are 1 high, so two rows reach from 6.5 to 8.5. The parent is given as a numeric
    // handle.
    run("image", row({30, 10}), 7, zeros({2, 3, 3}), "Parent", numberOf(axes));
    EXPECT_TRUE(isDeleted(image));
    EXPECT_EQ(call("get", axes, names), cell({row({5, 35}), row({6.5, 8.5}), "reverse", "top", "on"}));

    // An empty image has no pixels to fit the limits to, so XLimMode reads auto, yet the y
    // direction is still reversed.
    run("image", axes, empty());
    EXPECT_EQ(get(axes, "XLimMode"), Value("auto"));
    EXPECT_EQ(get(axes, "YDir"), Value("reverse"));
}

TEST_F(Image, GivesLimitsInTheRulersTerms) {
    // Centres at 10 and 30 with three columns give pixels 10 wide, so the limits are 5 and 35,
    // read back as durations. On the categorical ruler the limits come back as categories, not as
    // half-pixel positions.
    run("image", durations(row({10, 30})), categorical({"low", "high"}), twoByThree);
    EXPECT_EQ(get(axes, "XLim"), durations(row({5, 35})));
    EXPECT_EQ(get(axes, "YLim"), categorical({"low", "high"}));
}

TEST_F(Image, LeavesTheAxesAloneUnlessItStartsANewPlot) {
    // The name-value form, a group as parent and hold each keep the image from starting a new
    // plot. The three children counted below are the first image, the group and the last image;
    // the second image sits inside the group.
    run("image", "CData", twoByThree);
    run("image", call("vqgroup"), twoByThree);
    run("hold", "on");
    run("image", twoByThree);
    EXPECT_EQ(childCount(), 3U);
    set(axes, "NextPlot", "replacechildren");
    // With replacechildren the three old children go, but the axes' own properties stay. YDir
    // still being normal also shows that none of the earlier images reversed it.
    run("image", twoByThree);
    EXPECT_EQ(childCount(), 1U);
    EXPECT_EQ(get(axes, "YDir"), Value("normal"));

    const Value uiAxes = make("corvana.ui.control.UIAxes", {"Parent", call("gcf")});
    // An image starting a new plot in a UIAxes reverses YDir too, but leaves Box off, unlike in
    // ordinary axes.
    run("image", uiAxes, twoByThree);
    EXPECT_EQ(call("get", uiAxes, cell({"YDir", "Box"})), cell({"reverse", "off"}));
}

TEST_F(Image, RejectsBadDataBeforeTouchingTheAxes) {
    const Value old = call("rectangle");
    // These inputs are refused before the axes are prepared for a new plot, which is why the
    // rectangle survives them.
    expectErrors("image", {
                              {{1, cell({})}, "CORVANA:vq:image:BadArguments"},
                              {{zeros({2, 3, 2})}, "CORVANA:vq:image:BadCDataSize"},
                              {{zeros({2, 3, 3, 2})}, "CORVANA:vq:image:BadCDataSize"},
                              {{withImaginary(1, 1)}, "CORVANA:vq:image:BadCDataComplex"},
                              {{cell({1})}, "CORVANA:vq:image:BadCDataMatrix"},
                              {{1, twoByThree, twoByThree}, "CORVANA:vq:image:ExpectedXYDataVectors"},
                          });
    EXPECT_FALSE(isDeleted(old));

    // An infinite x coordinate is found later than the faults above. By then the rectangle is gone
    // and XLimMode is already manual, while YLimMode has not been touched. The image itself must
    // still not remain.
    expectErrors("image",
                 {{{1, row({1, INFINITY}), twoByThree}, "CORVANA:vq:shaped_arrays:ImageXYDataLimits"}});
    EXPECT_EQ(call("get", axes, cell({"XLimMode", "YLimMode"})), cell({"manual", "auto"}));
    EXPECT_EQ(childCount(), 0U);
}

TEST_F(Text, TellsItsCallFormsApart) {
    // Each case runs the call and compares four properties at once. The text must be "hi" whatever
    // the form, so an input taken for the wrong role shows up in one of them.
    const auto expect = [&](ListView<Value> inputs, const Value& position, const char* units,
                            const char* tag) {
        EXPECT_EQ(call("get", builtin(1, "text", inputs)[0], cell({"String", "Position", "Units", "Tag"})),
                  cell({"hi", position, units, tag}));
    };
    expect({1, 2, "hi"}, row({1, 2, 0}), "data", "");
    expect({1, 2, "hi", "Tag", "t"}, row({1, 2, 0}), "data", "t");
    // A lone "sc" after the text is a flag for normalized units, not the name of a pair, so the
    // pairs that follow it still line up.
    expect({1, 2, "hi", "sc", "Tag", "t"}, row({1, 2, 0}), "normalized", "t");
    // The structure is the value of UserData. Its Parent field must not be taken for the parent of
    // the text.
    expect({1, 2, "hi", "UserData", structure({{"Parent", 5}})}, row({1, 2, 0}), "data", "");
    expect({1, 2, 3, strings({"hi"})}, row({1, 2, 3}), "data", "");
    expect({axes, 1, 2, 3, "hi", "sc"}, row({1, 2, 3}), "normalized", "");
    // Coordinates need not be doubles: true becomes 1, and the category z becomes 1, its place on
    // the ruler.
    expect({true, 2, categorical({"z"}), categorical({"hi"})}, row({1, 2, 1}), "data", "");
    expect({"Position", row({7, 8}), "String", "hi", "Units", "pixels"}, row({7, 8, 0}), "pixels", "");
    EXPECT_EQ(get(call("text", 1, 2, cell({"hi"}), "sc"), "Units"), Value("normalized"));
    const Value group = call("vqgroup");
    // After x and y the next input is the text itself, so "Parent" is what gets displayed and "sc"
    // is the units flag. The parent is the group in front. In the next call the same words form a
    // real pair.
    EXPECT_EQ(get(call("text", group, 1, 2, "Parent", "sc"), "Parent"), group);
    EXPECT_EQ(get(call("text", 1, 2, "hi", "sc", "Parent", group), "Parent"), group);
    EXPECT_EQ(get(call("text"), "PositionMode"), Value("auto"));
}

TEST_F(Text, SharesTheTextsOutAmongThePoints) {
    const Value two = row({1, 2});
    // With two points, two texts are dealt out one each, while a single text is repeated.
    // Characters are stored by column, so "abc " as 2-by-2 has the rows "ac" and "b ", trailing
    // blank included. Further dimensions extend the rows: "abcdefgh" as 2-by-2-by-2 gives "aceg"
    // and "bdfh", and "abcd" as 1-by-2-by-2 is one row for both points.
    const std::pair<Value, Value> cases[] = {
        {"same", cell({"same", "same"})},
        {reshaped("abc ", {2, 2}), cell({"ac", "b "})},
        {reshaped("abcd", {1, 2, 2}), cell({"abcd", "abcd"})},
        {reshaped("abcdefgh", {2, 2, 2}), cell({"aceg", "bdfh"})},
        {cell({"a", Value()}), cell({"a", ""})},
        {strings({"a", "b"}), cell({"a", "b"})},
        {categorical({"b", "a"}), cell({"b", "a"})},
    };
    for (const auto& [texts, expected] : cases)
        EXPECT_EQ(each(call("text", two, two, texts), "String"), expected);

    // A row of x values pairs with a column of y values. Sparse input is accepted, the imaginary
    // 9s are dropped, and a z left out is 0.
    EXPECT_EQ(each(call("text", sparse(two), withImaginary(column({3, 4}), column({9, 9})), "a"), "Position"),
              cell({row({1, 3, 0}), row({2, 4, 0})}));
    // At a single point, several strings become the lines of one text, stored as a column cell.
    EXPECT_EQ(get(call("text", 1, 1, strings({"a", "b"})), "String"), reshaped(cell({"a", "b"}), {2, 1}));
    // No points means no objects, but the empty result still has the class of a text array.
    const Value none = call("text", zeros({1, 0}), zeros({1, 0}), "a");
    EXPECT_TRUE(mxIsEmpty(none));
    EXPECT_EQ(mxGetClassName(none), "corvana.graphics.primitive.Text");
}

TEST_F(Text, KeepsItsPlaceWhenItsUnitsChange) {
    // Units is set before Position so that the four numbers are read as pixels, which makes the
    // axes 200 wide and 100 high.
    run("set", axes, "Units", "pixels", "Position", row({1, 1, 200, 100}), "XLim", row({0, 10}), "YScale",
        "log", "YLim", row({1, 100}));
    const Value text = call("text", 2.5, 10, "here");
    set(text, "Units", "pixels");
    // On the linear x axis 2.5 of 10 is a quarter of 200, or 50. On the logarithmic y axis 10 is
    // halfway from 1 to 100, or 50 of 100. Pixels count from 1, so both become 51.
    EXPECT_TRUE(isNear(get(text, "Position"), row({51, 51, 0})));
    set(text, "Units", "data");
    EXPECT_TRUE(isNear(get(text, "Position"), row({2.5, 10, 0})));
}

TEST_F(Text, SurvivesACreationCallbackThatDeletesIt) {
    const Value remove = callback([&](const Value& source) { run("delete", source); });
    // Each text is deleted during its own creation, yet the call must go on to the second point,
    // cope with "sc" for a dead object, and return both handles.
    EXPECT_EQ(elementsOf(call("text", row({1, 2}), row({1, 2}), "a", "sc", "CreateFcn", remove)).size(), 2U);
    EXPECT_EQ(childCount(), 0U);
}

TEST_F(Text, RunsTheDeleteFcnOfATextWhosePlaceIsRejected) {
    std::vector<Value> created;
    std::vector<Value> deleted;
    std::vector<Value> heard;
    const Value hear = callback([&](const Value& source) { heard.push_back(source); });
    // Runs as the CreateFcn: it remembers the new text and listens for its destruction, so a
    // deletion is observed by two independent routes, the listener and the DeleteFcn.
    const Value note = callback([&](const Value& source) {
        created.push_back(source);
        run("addlistener", source, "ObjectBeingDestroyed", hear);
    });
    const Value farewell = callback([&](const Value& source) { deleted.push_back(source); });
    const std::pair<std::vector<Value>, std::string_view> cases[] = {
        {{1, 2, "hi", "Units", "furlongs"}, "CORVANA:datatypes:InvalidValue"},
        {{1, 2, "hi", "sc", "Position", "here"}, "CORVANA:datatypes:InvalidValue"},
    };
    for (const auto& [inputs, identifier] : cases) {
        std::vector<Value> all = inputs;
        // The callbacks come after the bad pair but still run, so the bad value takes effect only
        // once the text exists and has its callbacks. The error then has to delete a complete
        // object.
        all.insert(all.end(), {"CreateFcn", note, "DeleteFcn", farewell});
        EXPECT_EQ(errorOf([&] { builtin(0, "text", all); }), identifier);
    }
    // Without this check, three empty lists would compare equal and the test would pass with no
    // text ever made. Equal lists then mean one deletion notice per text, in creation order.
    ASSERT_EQ(deleted.size(), 2U);
    EXPECT_EQ(deleted, created);
    EXPECT_EQ(heard, created);
    for (const Value& text : deleted) EXPECT_TRUE(isDeleted(text));
    EXPECT_EQ(childCount(), 0U);
}

TEST_F(Text, RejectsBadInput) {
    const Value three = row({1, 2, 3});
    // An unpaired name, a missing text after two to four numbers, and lengths that disagree each
    // have an identifier of their own. In the last entry the points number three but the texts
    // two, so they can neither be dealt out nor shared.
    expectErrors("text",
                 {
                     {{1}, "CORVANA:set:BadPVPair1"},
                     {{1, 2, "hi", "Tag"}, "CORVANA:set:BadPVPair1"},
                     {{1, 2, "hi", "Units", "furlongs"}, "CORVANA:datatypes:InvalidValue"},
                     {{1, 2, "hi", "Font", structure({})}, "CORVANA:vq:AmbiguousProperty"},
                     {{1, 2}, "CORVANA:vq:text:StringExpectedAfterNumerics"},
                     {{1, 2, 3}, "CORVANA:vq:text:StringExpectedAfterNumerics"},
                     {{1, 2, 3, 4}, "CORVANA:vq:text:StringExpectedAfterNumerics"},
                     {{1, 2, 3, structure({{"Tag", "t"}})}, "CORVANA:vq:text:StringExpectedAfterNumerics"},
                     {{1, 2, 3, 4, 5}, "CORVANA:vqbuiltins:ParseErrorTooManyNonPV"},
                     {{twoByThree, 1, "a"}, "CORVANA:vq:dt_conv:ExpectedColumnOrRowVector"},
                     {{three, 1, "a"}, "CORVANA:vq:text:XAndYMustBeSameLength"},
                     {{three, three, 1, "a"}, "CORVANA:vq:text:XAndYAndZMustBeSameLength"},
                     {{three, three, cell({"a", "b"})}, "CORVANA:vq:text:MissingCoordinates"},
                 });
    EXPECT_EQ(childCount(), 0U);
}

TEST_F(AnimatedLine, KeepsTheNewestPoints) {
    const Value names = cell({"XData", "YData", "ZData"});
    const Value line = call("animatedline", row({1, 2}), column({3, 4}), "MaximumNumPoints", 3);
    // No point has a z yet, so ZData is an empty row instead of zeros.
    EXPECT_EQ(call("get", line, names), cell({row({1, 2}), row({3, 4}), zeros({1, 0})}));
    run("addpoints", line, 5, 6, 7);
    run("addpoints", line, 8, 9);
    // Four points arrived and three are kept, so (1, 3) is dropped. The first z value, 7, makes
    // ZData as long as the others, with 0 for points added without one: 0, 7, 0.
    EXPECT_EQ(call("get", line, names), cell({row({2, 5, 8}), row({4, 6, 9}), row({0, 7, 0})}));
    EXPECT_EQ(errorOf([&] { run("addpoints", line, 1, row({1, 2})); }), "CORVANA:addpoints:SizeMismatch");
}

TEST_F(AnimatedLine, ConfiguresTheAxesForItsPoints) {
    EXPECT_TRUE(mxIsEmpty(get(call("animatedline"), "XData")));
    // Durations for z must give the z ruler its type before the points are placed on it, so ZLim
    // reads back as durations.
    run("animatedline", row({1, 2}), row({1, 2}), durations(row({0, 60})));
    EXPECT_EQ(get(axes, "ZLim"), durations(row({0, 60})));
}

TEST_F(AnimatedLine, RejectsBadPoints) {
    const Value two = row({1, 2});
    // Several entries have two faults and fix which is reported: sparse before complex, complex
    // before shape. For lengths, a z that differs from x gives the XYZ error; if z agrees with x,
    // the odd y gives the XY one. A 1-by-0 x and a 0-by-0 y do not match, though both are empty.
    expectErrors("animatedline",
                 {
                     {{1}, "CORVANA:vanquil:AnimatedLine:IncorrectNumInputArgs"},
                     {{1, 2, 3, 4}, "CORVANA:vanquil:AnimatedLine:IncorrectNumInputArgs"},
                     {{sparse(1), withImaginary(1, 1)}, "CORVANA:vanquil:AnimatedLine:AddPointsNoSparse"},
                     {{twoByThree, withImaginary(1, 1)}, "CORVANA:vanquil:AnimatedLine:AddPointsNoComplex"},
                     {{1, 1, twoByThree}, "CORVANA:vanquil:AnimatedLine:AddPointsInvalidShape"},
                     {{1, two, two}, "CORVANA:vanquil:AnimatedLine:AddPointsInvalidSizeXYZ"},
                     {{1, two, 1}, "CORVANA:vanquil:AnimatedLine:AddPointsInvalidSizeXY"},
                     {{zeros({1, 0}), empty()}, "CORVANA:vanquil:AnimatedLine:AddPointsInvalidSizeXY"},
                 });
    EXPECT_EQ(childCount(), 0U);
}

}  // namespace
}  // namespace corvana::testing
