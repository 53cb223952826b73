#include <limits>

#include "support/builtin_test.h"
#include "support/numbers.h"

namespace corvana::testing {
namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

class ConvertUnits : public BuiltinTest {
protected:
    Value figure = call("figure", "Position", row({301, 201, 400, 200}));
    Value panel = call("uipanel", "Parent", figure, "Units", "normalized", "Position", row({0.5, 0, 0.5, 1}));
    Value axes = call("axes", "Parent", panel, "Position", row({0, 0, 0.5, 0.25}));
};

TEST_F(ConvertUnits, TakesTheFrameFromTheReferenceAndMovesNothing) {
    const std::pair<Value, Value> cases[] = {
        {figure, row({201, 101, 400, 200})},
        {panel, row({201, 101, 400, 200})},  // A child of the figure stands for the figure.
        {axes, row({51, 26, 100, 50})},
        {0, row({961, 541, 1920, 1080})},
    };
    for (const auto& [reference, pixels] : cases) {
        const Value normalized = row({0.5, 0.5, 1, 1});
        EXPECT_EQ(call("vqconvertunits", figure, normalized, "norm", "pixels", reference), pixels);
        EXPECT_EQ(call("vqconvertunits", numberOf(figure), pixels, "pixels", "norm", reference), normalized);
    }
    EXPECT_EQ(get(axes, "Units"), Value("normalized"));
    EXPECT_EQ(get(axes, "Position"), row({0, 0, 0.5, 0.25}));
    EXPECT_EQ(call("vqconvertunits", figure, column({1, 2, 3, 4}), "characters", "pixels", axes),
              row({8, 31, 21, 60}));
}

TEST_F(ConvertUnits, KeepsSignsAndEntriesThatAreNotFinite) {
    const std::pair<Value, Value> cases[] = {
        {row({nan, -1, -2, 3}), row({nan, -72, -144, 216})},
        {row({-inf, inf, nan, -inf}), row({-inf, inf, nan, -inf})},
    };
    for (const auto& [inches, points] : cases)
        EXPECT_TRUE(isNear(call("vqconvertunits", figure, inches, "inches", "points", figure), points));
}

TEST_F(ConvertUnits, RejectsBadInputsInOrder) {
    const Value box = row({1, 1, 2, 2});
    const Value gone = call("figure");
    objectOf(gone)->destroy();
    expectErrors(
        "vqconvertunits",
        {
            {{figure, box, "pixels", "points"}, "CORVANA:minrhs"},
            {{77, 1, 1, 1, 77}, "CORVANA:vq:InvalidArray"},
            {{axes, 1, 1, 1, 77}, "CORVANA:vqconvertunits:InvalidFigure"},
            {{gone, 1, 1, 1, 77}, "CORVANA:vqconvertunits:InvalidFigure"},
            {{figure, reshaped(box, {2, 2}), 1, 1, 77}, "CORVANA:vqconvertunits:InvalidTarget"},
            {{figure, as(mxClassID::float32, box), 1, 1, 77}, "CORVANA:vqconvertunits:InvalidTarget"},
            {{figure, sparse(box), 1, 1, 77}, "CORVANA:vqconvertunits:InvalidTarget"},
            {{figure, withImaginary(box, box), 1, 1, 77}, "CORVANA:vqconvertunits:InvalidTarget"},
            {{figure, box, "pixels", "points", gone}, "CORVANA:vqconvertunits:InvalidRefObj"},
            {{figure, box, "pixels", "points", call("light", "Parent", axes)},
             "CORVANA:vqconvertunits:InvalidRefObj"},
        });
    const std::string badUnits = errorOf([&] { set(axes, "Units", "furlongs"); });
    expectErrors("vqconvertunits", {{{figure, box, "pixels", "furlongs", 77}, badUnits}});
}

}  // namespace
}  // namespace corvana::testing
