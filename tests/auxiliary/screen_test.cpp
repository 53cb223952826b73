/*
 * Captures the simulated screen and checks single pixels to see what was painted, where and in
 * which colour. The fixture places a figure whose axes map one data unit to one pixel, so most
 * coordinates in the tests serve as both. Tests change graphics objects, then call shown or
 * colorAt, and each call to shown makes a fresh capture at the figure's current position.
 */
#include <limits>

#include <corvana/event_queue.h>

#include "support/builtin_test.h"

namespace corvana::testing {
namespace {

// Packed as red, green and blue bytes from high to low, the layout that colorAt builds. The
// desktop value is what pixels outside the figures show.
constexpr unsigned red = 0xFF0000, green = 0x00FF00, blue = 0x0000FF, yellow = 0xFFFF00, white = 0xFFFFFF,
                   desktop = 0x404040;

/// A yellow figure of 200 by 100 pixels, whose left half is axes from 0 to 100 in both directions.
class Screen : public BuiltinTest {
protected:
    Value capture(const Value& rectangle) {
        return call("frame2im", call("capturescreen", empty(), rectangle));
    }

    /// From the top left of the capture.
    static unsigned colorAt(const Value& pixels, std::size_t x, std::size_t y) {
        const std::span<const std::uint8_t> bytes = mxElements<std::uint8_t>(pixels);
        // The first dimension of the image runs along x, so mxGetM is its width and a pixel index
        // is x + y * width. The three colours are stored as whole planes, each a third of the
        // data.
        const std::size_t at = x + y * mxGetM(pixels), plane = bytes.size() / 3;
        return bytes[at] << 16U | bytes[at + plane] << 8U | bytes[at + 2 * plane];
    }

    /// From the bottom left of the figure.
    unsigned shown(std::size_t x, std::size_t y) {
        // Captures count rows from the top, so the height of 100 turns y = 0 into row 99.
        return colorAt(capture(get(figure, "Position")), x, 99 - y);
    }

    Value add(std::string_view type, std::vector<Value> properties) {
        // The parent goes in front, so properties given by the caller are set after it.
        properties.insert(properties.begin(), {"Parent", axes});
        return make(concat("corvana.graphics.primitive.", type), properties);
    }

    Value figure = call("figure", "Position", row({11, 21, 200, 100}), "Color", "y");
    Value axes = call("axes", "Position", row({0, 0, 0.5, 1}), "XLim", row({0, 100}), "YLim", row({0, 100}),
                      "XColor", "b");
};

TEST_F(Screen, TheWholeScreenHasEveryRowAndColumnInAnyUnits) {
    set(figure, "Position", row({1, 1, 200, 100}));
    run("set", 0, "Units", "normalized");
    // The oversized rectangle is clipped to the 1920 by 1080 screen and is still taken in pixels
    // although the root uses normalized units. The figure fills columns 0 to 199 and rows 980 to
    // 1079, and the checks probe both sides of those borders.
    const Value pixels = capture(row({-5, -5, 1e12, 1e12}));
    ASSERT_TRUE(std::ranges::equal(mxGetDimensions(pixels), std::array{1920U, 1080U, 3U}));
    EXPECT_EQ(colorAt(pixels, 199, 1079), yellow);
    EXPECT_EQ(colorAt(pixels, 199, 980), yellow);
    EXPECT_EQ(colorAt(pixels, 199, 979), desktop);
    EXPECT_EQ(colorAt(pixels, 200, 1079), desktop);
}

TEST_F(Screen, ClipsRejectsAndCountsEveryCall) {
    // Columns -9 to 20 are requested and 1 to 20 exist, which leaves 20.
    EXPECT_EQ(mxGetM(capture(row({-9, 1, 30, 5}))), 20U);
    expectErrors(
        "capturescreen",
        {
            {{0, row({1, 1081, 5, 5})}, "CORVANA:capturescreen:RectangleMustBeAtLeastPartiallyOnScreen"},
            {{0, row({-4, 1, 5, 5})}, "CORVANA:capturescreen:RectangleMustBeAtLeastPartiallyOnScreen"},
        });
    EXPECT_NE(errorOf([&] { capture(row({1, 1})); }), "");
    EXPECT_NE(errorOf([&] { run("capturescreen"); }), "");
    // One successful capture, two rejected rectangles, one malformed rectangle and one call
    // without arguments: failures count too.
    EXPECT_EQ(call("feature", "CaptureScreenCount"), Value(5));
}

TEST_F(Screen, ShowsTheFrontmostVisibleFigureAfterPendingEvents) {
    const Value cover = call("figure", "Position", get(figure, "Position"), "Color", "r");
    EXPECT_EQ(shown(50, 50), red);
    // The callback is only queued here; the capture must run pending events before it paints, or
    // the red cover would still be seen.
    postCallback([&] { set(cover, "Visible", "off"); });
    EXPECT_EQ(shown(50, 50), white);
    EXPECT_EQ(shown(50, 0), blue);
    // The panel starts at 0.75 * 200 = 150 pixels and is nine figures wide. It must be cut at the
    // figure's edge, so screen column 211, just past the figure's last column 210, still shows the
    // desktop.
    run("uipanel", figure, "Units", "normalized", "Position", row({0.75, 0, 9, 1}), "BackgroundColor", "g");
    EXPECT_EQ(shown(149, 50), yellow);
    EXPECT_EQ(shown(150, 50), green);
    EXPECT_EQ(colorAt(capture(row({211, 50, 1, 1})), 0, 0), desktop);
}

TEST_F(Screen, LinesFollowTheScalesBreakAtNanAndStayInTheAxes) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The NaN opens a gap between x = 30 and 60, and the huge last coordinate must neither break
    // the drawing nor paint beyond the axes.
    add("Line", {"XData", row({0, 30, nan, 60, 1e200}), "YData", row({10, 10, 10, 10, 10}), "Color", "r",
                 "LineWidth", 3});
    EXPECT_EQ(shown(20, 10), red);
    EXPECT_EQ(shown(45, 10), white);
    EXPECT_EQ(shown(150, 10), yellow);
    // On a log scale from 1 to 100 the value 10 is halfway, so the line moves from pixel row 10 to
    // 50.
    run("set", axes, "YScale", "log", "YLim", row({1, 100}));
    EXPECT_EQ(shown(20, 10), white);
    EXPECT_EQ(shown(20, 50), red);
}

TEST_F(Screen, PatchesAndImagesTakeTheirColoursAndPlaces) {
    set(figure, "Colormap", rows({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}));
    // XData and YData give the centres of the outer cells, so each cell is 50 units wide. The
    // point (75, 25) is in the first row and second column, with value 2 and the second colour,
    // green.
    add("Image", {"CData", rows({{1, 2}, {3, 1}}), "XData", row({25, 75}), "YData", row({25, 75})});
    EXPECT_EQ(shown(75, 25), green);
    EXPECT_EQ(shown(25, 75), blue);

    const Value patch =
        add("Patch", {"XData", row({10, 40, 40, 10}), "YData", row({10, 10, 40, 40}), "FaceColor", "y"});
    EXPECT_EQ(shown(25, 25), yellow);
    EXPECT_EQ(shown(45, 25), red);
    // With colour limits 0 to 10 the value 5 picks the middle of three colours, green. The
    // transform raises the patch by 50, so it covers the image cell that was blue before.
    run("set", patch, "FaceColor", "flat", "CData", 5);
    set(axes, "CLim", row({0, 10}));
    set(patch, "Parent",
        call("vqtransform", "Parent", axes, "Matrix",
             rows({{1, 0, 0, 0}, {0, 1, 0, 50}, {0, 0, 1, 0}, {0, 0, 0, 1}})));
    EXPECT_EQ(shown(25, 75), green);
}

TEST_F(Screen, PaintsAndFitsContentsOfAnyDepth) {
    run("set", axes, "XLimMode", "auto", "YLimMode", "auto");
    const Value moved = call("vqtransform", "Parent", axes, "Matrix",
                             rows({{1, 0, 0, 0}, {0, 1, 0, 50}, {0, 0, 1, 0}, {0, 0, 0, 1}}));
    // The line hangs below a long chain of groups, so both the limits and the painting must carry
    // the shift of 50 through the whole depth. Its constant height of 50 gives automatic limits of
    // 49 to 51, which puts it at mid-height.
    const Chain chain = chainOfGroups(moved, deepTree);
    make("corvana.graphics.primitive.Line",
         {"Parent", chain.bottom, "XData", row({0, 10}), "YData", row({0, 0}), "Color", "r", "LineWidth", 3});
    EXPECT_EQ(get(axes, "YLim"), row({49, 51}));
    EXPECT_EQ(shown(50, 50), red);
    EXPECT_EQ(shown(50, 80), white);
}

TEST_F(Screen, PaintsAndFindsTheAxesInContainersOfAnyDepth) {
    Value inner = figure;
    for (std::size_t level = 0; level < deepTree; ++level)
        inner = make("corvana.ui.container.internal.UIContainer", {"Parent", inner});
    set(inner, "BackgroundColor", row({0, 1, 0}));
    // With the fixture's axes gone, gca has to find the ones at the bottom of the nested
    // containers.
    run("delete", axes);
    EXPECT_EQ(shown(150, 50), green);
    const Value nested =
        make("corvana.graphics.axis.Axes", {"Parent", inner, "Position", row({0, 0, 0.5, 1})});
    EXPECT_EQ(call("gca"), nested);
    EXPECT_EQ(shown(50, 50), white);
}

TEST_F(Screen, TextIsAlignedToItsPosition) {
    // The full block character is a solid rectangle. Aligned right and bottom, it lies to the left
    // of and above (50, 50), so the probes to the right and below stay white.
    add("Text", {"String", "\u2588", "Position", row({50, 50}), "FontSize", 24, "Color", "r",
                 "HorizontalAlignment", "right", "VerticalAlignment", "bottom"});
    EXPECT_EQ(shown(40, 65), red);
    EXPECT_EQ(shown(60, 65), white);
    EXPECT_EQ(shown(40, 40), white);
}

}  // namespace
}  // namespace corvana::testing
