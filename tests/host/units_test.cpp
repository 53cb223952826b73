/*
 * Checks how positions convert between units and how the inner and outer positions of axes
 * determine each other, with one figure and one axes whose sizes make the results easy to work out
 * by hand.
 */
#include "graphics/units.h"

#include "support/builtin_test.h"
#include "support/numbers.h"

namespace corvana::testing {
namespace {

class HostUnits : public BuiltinTest {
protected:
    Value figure = make(classes::figure, {"Position", row({101, 201, 400, 200})});
    Value axes =
        make("corvana.graphics.axis.Axes", {"Parent", figure, "Position", row({0.25, 0.5, 0.5, 0.25})});
};

TEST_F(HostUnits, ChangingUnitsConvertsThePosition) {
    // In pixels positions count from 1: 0.25 * 400 + 1 = 101. The other units count from 0, so 100
    // pixels are 100 * 72 / 96 = 75 points. Each step converts the result of the one before, and
    // the last returns to the start.
    const std::pair<const char*, Value> steps[] = {
        {"pixels", row({101, 101, 200, 50})},
        {"points", row({75, 75, 150, 37.5})},
        {"inches", row({100 / 96., 100 / 96., 200 / 96., 50 / 96.})},
        {"centimeters", row({254 / 96., 254 / 96., 508 / 96., 127 / 96.})},
        {"characters", row({100 / 7., 100 / 15., 200 / 7., 50 / 15.})},
        {"normalized", row({0.25, 0.5, 0.5, 0.25})},
    };
    for (const auto& [units, position] : steps) {
        set(axes, "Units", units);
        EXPECT_TRUE(isNear(get(axes, "Position"), position)) << units;
    }
    EXPECT_TRUE(isNear(get(axes, "LooseInset"), row({0.13, 0.11, 0.095, 0.075})));
}

TEST_F(HostUnits, RectangleOnScreenDoesNotDependOnUnits) {
    set(figure, "Units", "normalized");
    set(axes, "Units", "points");
    // The figure begins 100 and 200 pixels from the screen's corner, and the axes 100 further each
    // way.
    EXPECT_TRUE(isNear(Position(*screenRectangle(*objectNamedBy(axes))).value(), row({200, 300, 200, 50})));
    EXPECT_EQ(get(0, "ScreenSize"), row({1, 1, 1920, 1080}));
    set(0, "Units", "inches");
    EXPECT_EQ(get(0, "ScreenSize"), row({0, 0, 20, 11.25}));
}

TEST_F(HostUnits, InnerAndOuterPositionFollowEachOther) {
    set(axes, "Position", row({0.065, 0.11, 0.3875, 0.815}));
    EXPECT_EQ(get(axes, "ActivePositionProperty"), Value("position"));
    // The insets are shares of the outer size: 0.13 * 0.5 = 0.065 on the left.
    EXPECT_TRUE(isNear(get(axes, "OuterPosition"), row({0, 0, 0.5, 1})));

    set(axes, "OuterPosition", row({0.5, 0, 0.5, 1}));
    set(axes, "LooseInset", row({0.2, 0.1, 0, 0.1}));
    // Left is 0.5 + 0.2 * 0.5 = 0.6, and width 0.5 * (1 - 0.2) = 0.4.
    EXPECT_TRUE(isNear(get(axes, "Position"), row({0.6, 0.1, 0.4, 0.8})));
    EXPECT_NE(errorOf([&] { set(axes, "Position", row({0, 0, -1, 1})); }), "");
}

}  // namespace
}  // namespace corvana::testing
