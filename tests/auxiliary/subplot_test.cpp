/*
 * Tests the subplot layout built-ins on a figure whose state lives in application data: the grid,
 * a span grid, a title, a listener manager and a dirty flag. Classes registered below stand in for
 * the layout's partners and note the calls they receive. Most tests give members a cell, call
 * layOut to store the state and run the layout, then compare positions, the notes and the flag.
 * Inset vectors are ordered left, bottom, right, top.
 */
#include <corvana/values.h>

#include "actions/subplot/member.h"
#include "graphics/types.h"
#include "graphics/units.h"
#include "support/builtin_test.h"
#include "support/numbers.h"

namespace corvana::testing {
namespace {

/// Notes in its property "Calls" that it was called.
Function noting(std::string word) {
    // Appends to the existing text instead of replacing it, so the property ends up holding the
    // order of calls, each followed by a space.
    return [word](const Call& call) {
        const zobj::COSInterfacePtr self = objectOf(call[0]);
        self->set("Calls"_name, concat(self->get("Calls"_name).text(), word, " "));
    };
}

/// The layout's partners, which host-language code supplies.
const Module partners([] {
    const Value zeros = row({0, 0, 0, 0});
    zobj::defineClass("corvana.graphics.internal.SubplotListenersManager", {"handle"})
        .property("Calls", types::text(), "")
        .method("enable", noting("enable"))
        .method("disable", noting("disable"))
        .method("posUpdatedBySubplot", noting("moved"));
    zobj::defineClass("corvana.graphics.illustration.subplot.Text", {"handle"})
        .property("SubplotAdjustment", types::vectorOf(4), zeros)
        .property("Unset", types::any(), zeros)
        .getter([](zobj::COSInterface&) { return zobj::COSValue(); });
    zobj::defineClass("corvana.graphics.chart.internal.SubplotPositionableChart",
                      {classes::treeNode, classes::positionedWithInsets})
        .property("ChartDecorationInset", types::vectorOf(4), zeros)
        .property("MaxInsetForSubplotCell", types::vectorOf(4), zeros);
});

class Subplot : public BuiltinTest {
protected:
    // Stores the member's cell as left, bottom, width and height in fractions of the figure. The
    // layout starts from this cell each time, so repeated runs do not shrink a member further.
    Value inCell(const Value& member, const Value& cell) {
        run("setappdata", member, "SubplotPosition", cell);
        return member;
    }
    Value chart(const Value& cell, const Value& decoration = row({0, 0, 0, 0})) {
        return inCell(make("corvana.graphics.chart.internal.SubplotPositionableChart",
                           {"Parent", figure, "ChartDecorationInset", decoration}),
                      cell);
    }
    // The dirty flag has to be set before the run, since a layout of a figure that is not dirty
    // does nothing.
    void layOut(const Value& grid) {
        run("setappdata", figure, "SubplotGrid", grid);
        run("setappdata", figure, "SubplotListenersManager", manager);
        run("setappdata", figure, "SubplotDirty", true);
        run("subplotlayout", empty(), empty(), figure);
    }
    void addTitle(double height) {
        run("setappdata", figure, "SubplotGridTitle",
            make("corvana.graphics.illustration.subplot.Text",
                 {"SubplotAdjustment", row({0, 0, 0, height})}));
    }
    bool isDirty() { return !mxIsEmpty(call("getappdata", figure, "SubplotDirty")); }

    // The position a new chart has before a layout moves it.
    const Value untouched = row({0.13, 0.11, 0.775, 0.815});
    Value figure = call("figure");
    Value manager = make("corvana.graphics.internal.SubplotListenersManager");
};

TEST_F(Subplot, ShrinksAllCellsByTheLargestExcess) {
    // The decoration exceeds the permitted inset by 0.2 - 0.1 = 0.1 on the left and 0.05 at the
    // bottom. The right chart adds 0.25 at the top, and the largest excess on each side applies to
    // all cells: this one becomes 0.1, 0.05, 0.5 - 0.1 = 0.4 and 1 - 0.05 - 0.25 = 0.7.
    const Value left = chart(row({0, 0, 0.5, 1}), row({0.2, 0.05, 0, 0}));
    set(left, "MaxInsetForSubplotCell", row({0.1, 0, 0.3, 0}));
    const Value right = chart(row({0.5, 0, 0.5, 1}), row({0.05, 0, 0, 0.25}));
    // A width of 0.05 cannot give up 0.1, so this chart keeps its position.
    const Value narrow = chart(row({0, 0, 0.05, 1}));
    const Value inPixels = chart(row({0, 0, 1, 1}), row({0.4, 0.4, 0.4, 0.4}));
    set(inPixels, "Units", "pixels");
    const Value before = get(inPixels, "Position");
    // Without a usable cell the whole figure is taken as its cell. Its large decoration does not
    // count, because its parent is another figure, but it is still moved.
    const Value foreign = chart("no cell", row({0.4, 0.4, 0.4, 0.4}));
    set(foreign, "Parent", call("figure"));

    layOut(rows(
        {{numberOf(left), numberOf(right), 0}, {numberOf(narrow), numberOf(inPixels), numberOf(foreign)}}));
    EXPECT_TRUE(isNear(get(left, "Position"), row({0.1, 0.05, 0.4, 0.7})));
    EXPECT_TRUE(isNear(get(right, "Position"), row({0.6, 0.05, 0.4, 0.7})));
    EXPECT_TRUE(isNear(get(foreign, "Position"), row({0.1, 0.05, 0.9, 0.7})));
    EXPECT_EQ(get(narrow, "Position"), untouched);
    EXPECT_EQ(get(inPixels, "Position"), before);
    EXPECT_EQ(get(left, "PositionMode"), Value("auto"));
    // The grid has three columns and two rows, which gives a third of the width and half of the
    // height.
    EXPECT_EQ(get(left, "ResponsiveArea"), row({1 / 3., 0.5}));
    EXPECT_EQ(get(left, "ResponsiveAreaManaged"), Value(true));
    EXPECT_FALSE(isDirty());
}

TEST_F(Subplot, MakesRoomForTheLabelsOfAxes) {
    const Value axes =
        inCell(call("axes", "Parent", figure, "LooseInset", row({0, 0, 0, 0})), row({0, 0, 1, 1}));
    layOut(axes);
    const double bare = toNumbers(get(axes, "Position"))[1];
    EXPECT_GT(bare, 0);
    set(get(axes, "XLabel"), "String", cell({"two", "lines"}));
    layOut(axes);
    // A label of two lines brings the room below the axes to three times what it was without one.
    EXPECT_TRUE(isNear(toNumbers(get(axes, "Position"))[1], 3 * bare));
}

TEST_F(Subplot, ATitleScalesCellsAndSpansOnlyWhenItNeedsRoom) {
    const Value member = chart(row({0, 0.5, 1, 0.5}), row({0, 0, 0, 0.05}));
    const Value span = chart(row({0, 0, 1, 0.5}));
    run("setappdata", figure, "SubplotSpanGrid", span);
    layOut(member);
    EXPECT_EQ(get(span, "Position"), untouched);

    addTitle(0.1);
    layOut(member);
    // The cell is not scaled for the title yet; only the member's own excess of 0.05 comes off its
    // height.
    EXPECT_TRUE(isNear(get(member, "Position"), row({0, 0.5, 1, 0.45})));

    set(span, "ChartDecorationInset", row({0, 0, 0, 0.3}));
    layOut(member);
    // Now the span's decoration needs the room, so cells are scaled by 1 - 0.1 = 0.9: the bottom
    // goes from 0.5 to 0.45, and the height is 0.45 less the excess of 0.05. The span is scaled
    // but not reduced by its own decoration.
    EXPECT_TRUE(isNear(get(member, "Position"), row({0, 0.45, 1, 0.4})));
    EXPECT_TRUE(isNear(get(span, "Position"), row({0, 0, 1, 0.45})));

    addTitle(0.6);
    run("setappdata", figure, "SubplotDefaultAxesLocation", row({0, 0.25, 1, 0.25}));
    // The grid has no members, yet the span is laid out. Its height is halved to 0.25, not scaled
    // by the 0.4 that a title of 0.6 would leave under the rule above.
    layOut(mxCreateDoubleMatrix(0, 3));
    EXPECT_TRUE(isNear(get(span, "Position"), row({0, 0, 1, 0.25})));
}

TEST_F(Subplot, TellsTheLayoutManagerAndThePeerOnlyOfRealMoves) {
    const Value member = chart(row({0, 0, 0.5, 0.5}));
    const Value peer = call("axes", "Parent", figure);
    set(member, "LayoutManager", manager);
    run("setappdata", member, "graphicsPlotyyPeer", numberOf(peer));
    layOut(member);
    layOut(member);
    // The first run moves the member, the second finds it in place and only switches the listeners
    // off and on, and this third one finds no dirty flag and calls nothing.
    run("subplotlayout", empty(), empty(), figure);
    EXPECT_EQ(get(peer, "Position"), row({0, 0, 0.5, 0.5}));
    EXPECT_EQ(get(manager, "Calls"), Value("disable moved enable disable enable "));
}

TEST_F(Subplot, StaysDirtyWithoutMembersAndAfterAFailure) {
    layOut(empty());
    EXPECT_TRUE(isDirty());

    const Value member = chart(row({0, 0, 1, 1}));
    // The listener throws while the layout is setting the position. The error must reach the
    // caller, the figure must stay dirty for another attempt, and the listeners must be enabled
    // again.
    run("addlistener", member, "Position_I", "PostSet",
        callback([](const Value&) { fail("Test:listener", "no"); }));
    EXPECT_EQ(errorOf([&] { layOut(member); }), "Test:listener");
    EXPECT_TRUE(isDirty());
    // A single pair of calls also shows that the run with the empty grid never reached the
    // manager.
    EXPECT_EQ(get(manager, "Calls"), Value("disable enable "));
}

TEST_F(Subplot, DoesNotWalkAGridThatTakesNoMemory) {
    // A structure array without fields has no element data, so it can claim 2 to the power of 50
    // elements. Visiting each of them would practically never end.
    layOut(mxCreateStructMatrix(1, std::size_t{1} << 50, {}));
    EXPECT_FALSE(isDirty());
}

TEST_F(Subplot, SurvivesTheFigureClosingInARun) {
    const Value first = chart(row({0, 0, 1, 1}));
    run("addlistener", first, "Position_I", "PostSet",
        callback([&](const Value&) { objectOf(figure)->destroy(); }));
    layOut(objects({first, chart(row({0, 0, 1, 1}))}));
    EXPECT_EQ(get(manager, "Calls"), Value("disable enable "));
}

TEST_F(Subplot, InvalidationMarksTheParentAndItsCanvas) {
    const Value axes = call("axes", "Parent", figure);
    const Value canvas = call("getCanvas", figure);
    // These axes have no parent, so there is nothing to mark, even though the figure is passed as
    // an argument.
    run("subplotlayoutInvalid", make("corvana.graphics.axis.Axes"), empty(), figure);
    EXPECT_FALSE(isDirty());
    for (const Value& member : {axes, chart(row({0, 0, 1, 1}))}) {
        set(canvas, "NeedPreUpdateEvent", false);
        // The canvas flag was cleared just before, so each kind of member has to raise it anew.
        run("subplotlayoutInvalid", member, empty(), figure);
        EXPECT_TRUE(isDirty());
        EXPECT_EQ(get(canvas, "NeedPreUpdateEvent"), Value(true));
    }

    // The number 77 is no valid handle, and the identifier depends on whether it stands in the
    // first or the third place. All three inputs are required.
    expectErrors("subplotlayoutInvalid", {{{77, 0, figure}, "CORVANA:vqbuiltins:InvalidHandle"}});
    for (const char* name : {"subplotlayout", "subplotlayoutInvalid"})
        expectErrors(name, {{{axes, 0}, "CORVANA:minrhs"}, {{axes, 0, 77}, "CORVANA:vq:InvalidArray"}});
}

TEST_F(Subplot, AccessorsPassOverWhatIsMissing) {
    using namespace vqbuiltins::subplot;
    const COSInterfacePtr title = objectOf(make("corvana.graphics.illustration.subplot.Text"));
    const SubplotMaxInsets insets{.left = 0.3, .right = 2, .bottom = 3, .top = 4};
    setInsetProperty(title, "SubplotAdjustment"_name, insets.asInset2d());
    // Setting a property that the object does not have is silently ignored.
    setInsetProperty(title, "Absent"_name, {});
    EXPECT_EQ(get(title, "SubplotAdjustment"), row({0.3, 3, 2, 4}));
    // The sum 0.1 + 0.2 differs from 0.3 only by rounding and must pass, while a difference of one
    // millionth must not.
    EXPECT_TRUE(nearlyEqual(insets, {0.1 + 0.2, 2, 3, 4}));
    EXPECT_FALSE(nearlyEqual(insets, {0.3, 2, 3, 4.000001}));

    const COSInterfacePtr member = objectOf(chart(row({0, 0, 1, 1})));
    setSingleObjectProperty(member, "LayoutManager"_name, objectOf(manager));
    EXPECT_EQ(get(member, "LayoutManager"), manager);

    ::testing::internal::CaptureStdout();
    EXPECT_TRUE(hasPropertyValue(title, "SubplotAdjustment"_name));
    EXPECT_FALSE(hasPropertyValue(title, "Unset"_name));
    EXPECT_FALSE(hasPropertyValue(title, "Absent"_name));
    EXPECT_FALSE(hasPropertyValue({}, "Absent"_name));
    // An empty value is read as four zeros. Only two messages come from these five calls, and the
    // one about the property comes first, so the earlier test of "Unset" did not complain of its
    // missing value.
    EXPECT_EQ(getInsetProperty(title, "Unset"_name).value(), row({0, 0, 0, 0}));
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "PropInfo is NULL\nvalue is NULL\n");
}

}  // namespace
}  // namespace corvana::testing
