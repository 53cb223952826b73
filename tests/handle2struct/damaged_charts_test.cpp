/*
 * Checks that one unusable property in a saved chart, legend or colorbar does not cost the
 * elements after it. Each test saves real objects, and damageEachProperty then swaps in one wrong
 * value at a time, rebuilds the damaged element with a sound sibling behind it, and looks for that
 * sibling. The damaged element itself may come back or not.
 */
#include <cmath>

#include "handle2struct/scene_test.h"

using namespace corvana;
using namespace corvana::testing;

namespace {

class DamagedCharts : public SceneTest {
protected:
    /// Rebuilds the element before a sound sibling, once for each of its properties and each wrong value.
    void damageEachProperty(const Value& saved, const Value& parent, const char* parentType,
                            const char* siblingType) {
        const Value wrongValues[] = {empty(),
                                     NAN,
                                     "text",
                                     cell({Value()}),
                                     structure({}),
                                     sparse(rows({{1, 0}, {0, 2}})),
                                     withImaginary(row({1, 2}), row({3, 4})),
                                     mxCreateNumericArray({0, 2, 3}, mxClassID::character)};
        for (const std::string& name : propertyNames(saved)) {
            for (const Value& wrong : wrongValues) {
                SCOPED_TRACE(::testing::Message() << field(saved, "type") << ' ' << name << " = " << wrong);
                // Starts again from the saved properties in each round, so that exactly one of
                // them is wrong at a time.
                ArrayPtr properties = field(saved, "properties").toArray();
                mxSetField(properties.get(), 0, name, wrong);
                ArrayPtr damaged = saved.toArray();
                mxSetField(damaged.get(), 0, "properties", std::move(properties));
                const Value sibling = element(siblingType, 0.25, {{"Tag", "sound"}});
                const Value copy =
                    rebuild(element(parentType, 0.75, {}, {std::move(damaged), sibling}), parent);
                // The sibling comes last in the element, so it is the newest child whether or not
                // the damaged one was built.
                EXPECT_EQ(get(oldestFirst(copy).back(), "Tag"), "sound");
                // Whatever was built from the wrong value must also bear being saved and deleted.
                // Deleting it keeps copies from piling up under the parent.
                save(copy);
                run("delete", copy);
            }
        }
    }
};

TEST_F(DamagedCharts, SeriesSpareTheirSiblings) {
    const Value data = column({1, 2});
    // Without hold, each plotting call could clear the charts made before it.
    run("hold", axes, "on");
    for (const char* kind : {"area", "bar", "stairs", "stem"}) run(kind, data, "Parent", axes);
    for (const char* kind : {"ErrorBar", "Quiver", "Scatter"})
        make(concat("corvana.graphics.chart.primitive.", kind),
             {"Parent", axes, "XData", data, "YData", data});
    make("corvana.graphics.chart.primitive.Contour",
         {"Parent", axes, "ZData", rows({{0, 1}, {1, 2}}), "LevelList", 0.5});
    const Value saved = save(axes);
    // Eight charts are made above but nine children are expected, so the loop goes by position
    // among the saved children and not by chart. The assertion keeps those positions in range.
    ASSERT_EQ(childTypes(saved).size(), 9U);
    for (std::size_t k = 0; k < 9; ++k) damageEachProperty(child(saved, k), figure, "axes", "line");
}

TEST_F(DamagedCharts, LegendsAndColorbarsSpareTheirSiblings) {
    const Value line = call("line", "Parent", axes, "DisplayName", "a");
    const Value legend =
        make("corvana.graphics.illustration.Legend", {"Parent", figure, "Axes", axes, "PlotChildren", line});
    const Value colorbar = make("corvana.graphics.illustration.ColorBar", {"Parent", figure, "Axes", axes});
    // The rebuilt figure holds just the damaged element and a new axes, not the axes and line it
    // was saved with.
    for (const Value& object : {legend, colorbar}) damageEachProperty(save(object), 0, "figure", "axes");
}

}  // namespace
