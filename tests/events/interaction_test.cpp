/*
 * Checks the builtins that wait for or track the pointer and keyboard. Events are posted to a
 * queue first, and the blocking builtin called next works through them, so the order of posting is
 * the script of each test. Dragging needs a button that is already down: pressAt leaves it so, and
 * postDragTo queues the rest before rbbox or dragrect is called. Hit tests use the same figure,
 * 400 by 200 pixels, with positions counted from 1.
 */
#include <corvana/event_queue.h>

#include "support/builtin_test.h"
#include "support/numbers.h"

namespace corvana::testing {
namespace {

constexpr std::string_view cancelled = "CORVANA:UI:CancelWaitForKeyOrButtonPress";

class Interaction : public BuiltinTest {
protected:
    // The wait takes the press off the queue and returns 0, its answer for a button, where a key
    // gives 1. The button stays down afterwards.
    void pressAt(double x, double y) {
        postPointerEvent(figure, PointerAction::press, x, y);
        ASSERT_EQ(call("waitforbuttonpress"), Value(0));
    }
    // The moves around the release are decoys: the result must depend on the release point and not
    // on 7, 7 before it or 9, 9 after it.
    void postDragTo(double x, double y) {
        postPointerEvent(figure, PointerAction::move, 7, 7);
        postPointerEvent(figure, PointerAction::release, x, y);
        postPointerEvent(figure, PointerAction::move, 9, 9);
    }

    Value other = call("figure");
    // Declared after the other figure and so created later, which makes it the current one. It
    // starts hidden because the wait is expected to show it.
    Value figure = call("figure", "Position", row({301, 201, 400, 200}), "Visible", "off");
};

TEST_F(Interaction, OnlyARealPressInTheCurrentFigureEndsTheWait) {
    // The press in the other figure, the move, the lone modifier and the menu shortcut must all be
    // passed over. The press at 1, 1 in the current figure ends the first wait, and "A" ends the
    // second.
    postPointerEvent(other, PointerAction::press, 1, 1);
    postPointerEvent(figure, PointerAction::move, 1, 1);
    postKeyPress(figure, "shift", KeyRole::modifier);
    postKeyPress(figure, "s", KeyRole::menuShortcut);
    postPointerEvent(figure, PointerAction::press, 1, 1);
    postKeyPress(figure, "shift", KeyRole::modifier);
    postKeyPress(figure, "A");
    EXPECT_EQ(call("waitforbuttonpress"), Value(0));
    EXPECT_EQ(call("waitforbuttonpress"), Value(1));
    EXPECT_EQ(get(figure, "Visible"), Value("on"));

    // The callback empties the queue from inside the wait, so both keys are handled before the
    // wait looks again. The modifier that comes last must not hide the "b" before it.
    postCallback(svWS_ProcessPendingEvents);
    postKeyPress(figure, "b");
    postKeyPress(figure, "shift", KeyRole::modifier);
    EXPECT_EQ(call("waitforbuttonpress"), Value(1)) << "both keys came in one pass";
}

TEST_F(Interaction, ClosingTheFigureCancelsTheWait) {
    postCallback([&] { objectOf(figure)->destroy(); });
    EXPECT_EQ(errorOf([&] { run("waitforbuttonpress"); }), cancelled);

    // With the first figure gone, the other is current. Its DeleteFcn starts a wait on a figure
    // already being destroyed, which must be cancelled and not hang.
    std::string whileClosing;
    set(other, "DeleteFcn",
        callback([&](const Value&) { whileClosing = errorOf([&] { run("waitforbuttonpress"); }); }));
    objectOf(other)->destroy();
    EXPECT_EQ(whileClosing, cancelled);

    run("addlistener", call("figure", "Visible", "off"), "Visible", "PostSet",
        callback([](const Value& self) { objectOf(self)->destroy(); }));
    EXPECT_EQ(errorOf([&] { run("waitforbuttonpress"); }), cancelled) << "closed as it was shown";

    // No figure is left, so the wait has to make one. Its handle is unknown until then, which is
    // why the key is posted from a callback that looks up CurrentFigure.
    postCallback([&] { postKeyPress(get(0, "CurrentFigure"), "a"); });
    EXPECT_EQ(call("waitforbuttonpress"), Value(1)) << "a new figure is made to wait on";
}

TEST_F(Interaction, RubberBandSpansFromTheFixedPointToTheRelease) {
    EXPECT_EQ(call("rbbox", row({1, 2, 3, 4})), row({1, 2, 3, 4})) << "no button is down";

    pressAt(101, 151);
    postDragTo(201, 51);
    // The press at 101, 151 is one corner and the release at 201, 51 the opposite one. The left
    // and bottom edges are the smaller coordinates, 101 and 51, and both sides are 100 long.
    EXPECT_EQ(call("rbbox"), row({101, 51, 100, 100}));

    set(figure, "Units", "normalized");
    pressAt(1, 1);
    postDragTo(101, 51);
    // In normalized units the release is at (101 - 1) / 400 = 0.25 and (51 - 1) / 200 = 0.25. The
    // second input puts the fixed corner at 1, 0.5, so the band is 0.75 wide and 0.25 high.
    EXPECT_TRUE(isNear(call("rbbox", row({0, 0, 1, 1}), row({1, 0.5})), row({0.25, 0.25, 0.75, 0.25})));
}

TEST_F(Interaction, DraggedRectanglesFollowThePointer) {
    pressAt(50, 50);
    postDragTo(60, 45);
    // The pointer goes from 50, 50 to 60, 45, so each rectangle shifts by 10 and -5 and keeps its
    // size: 1, 2 becomes 11, -3.
    EXPECT_EQ(call("dragrect", rows({{1, 2, 3, 4}, {10, 20, 30, 40}})),
              rows({{11, -3, 3, 4}, {20, 15, 30, 40}}));
}

TEST_F(Interaction, HitTestFindsTheFrontmostVisibleObject) {
    // The back axes cover pixels 1 to 200 across and the front ones 101 to 300. Pixel 101 is the
    // first where they overlap, and the axes made later win there.
    const Value back = call("axes", "Parent", figure, "Position", row({0, 0, 0.5, 1}));
    const Value front = call("axes", "Parent", figure, "Position", row({0.25, 0, 0.5, 1}));
    EXPECT_EQ(call("hittest", figure, row({100, 10})), back);
    EXPECT_EQ(call("hittest", figure, row({101, 10})), front);
    EXPECT_EQ(call("hittest", figure, row({301, 10})), figure);
    set(front, "Visible", "off");
    // Pixel 150 lies in both axes, so hiding the front ones exposes the back. Without inputs,
    // hittest uses the place of this press.
    pressAt(150, 10);
    EXPECT_EQ(call("hittest"), back);
}

TEST_F(Interaction, HitTestFindsObjectsInContainersOfAnyDepth) {
    const Value right = make("corvana.ui.container.internal.UIContainer",
                             {"Parent", figure, "Position", row({0.5, 0, 0.5, 1})});
    // Each new container becomes the parent of the next, and all of them cover the right half,
    // pixels 201 to 400. The axes fill its left part up to 300, so pixel 301 belongs to the
    // innermost container.
    Value inner = right;
    for (std::size_t level = 0; level < deepTree; ++level)
        inner = make("corvana.ui.container.internal.UIContainer", {"Parent", inner});
    const Value nested = call("axes", "Parent", inner, "Position", row({0, 0, 0.5, 1}));
    EXPECT_EQ(call("hittest", figure, row({300, 10})), nested);
    EXPECT_EQ(call("hittest", figure, row({301, 10})), inner);
    EXPECT_EQ(call("hittest", figure, row({200, 10})), figure);
}

TEST_F(Interaction, RejectsBadInputsAndAHostWithoutFigures) {
    expectErrors("waitforbuttonpress", {{{1}, "CORVANA:maxrhs"}, {{}, "CORVANA:maxlhs", 2}});
    expectErrors("dragrect", {{{row({1, 2})}, "CORVANA:dragrect:BadRectangles"}});
    expectErrors("hittest", {{{0}, "CORVANA:vq:FigureExpected"}});

    // The missing display is reported ahead of bad inputs: waitforbuttonpress would otherwise
    // refuse even one input as too many. Finding an object needs no window, so hittest still
    // answers.
    run("feature", "NoFigureWindows", true);
    for (const char* name : {"waitforbuttonpress", "rbbox", "dragrect"})
        expectErrors(name, {{{1, 2, 3}, "CORVANA:vq:NoDisplayNoFigureSupport"}});
    EXPECT_EQ(call("hittest", figure), figure);
}

TEST_F(Interaction, SelectMoveResizeOnlyWarns) {
    EXPECT_EQ(call("selectmoveresize", 1, 2), structure({{"Type", empty()}, {"Handles", empty()}}));
    EXPECT_TRUE(builtin(0, "selectmoveresize", {}).empty());
    EXPECT_EQ(takeWarnings(), std::vector<std::string>(2, "CORVANA:vq:SelectMoveResizeFunctionRemoved"));
}

}  // namespace
}  // namespace corvana::testing
