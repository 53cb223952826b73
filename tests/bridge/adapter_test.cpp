/*
 * Exercises the adapter through which the bridge reaches the host: replacing it, preparing axes,
 * asking for sizes, finding the running callback and raising figures. Where the host's answer
 * matters, intercept() binds a function that returns fixed outputs and keeps its inputs in seen,
 * so a test can check both what was asked and how the answer was read. The other tests let the
 * adapter act on the fixture's real figure.
 */
#include <corvana/class_builder.h>

#include "bridge/hidden_handles.h"
#include "bridge/null_external_call_adapter.h"
#include "bridge_test.h"

namespace corvana::testing {
namespace {

using namespace vqbuiltins;

const Module testClasses([] { zobj::defineClass("test.Sized"); });

class Adapter : public BridgeTest {
protected:
    /// Puts a function that notes its inputs in front of the host's.
    void intercept(std::string_view function, std::vector<Value> outputs) {
        // The outputs are captured by value because the binding is called after intercept() has
        // returned.
        runtime.bindFunction(function, [this, outputs](const Call& call) {
            seen = cell(std::vector<Value>(call.inputs().begin(), call.inputs().end()));
            for (std::size_t k = 0; k < outputs.size(); ++k) call.give(outputs[k], static_cast<int>(k));
        });
    }

    std::pair<std::size_t, std::size_t> sizeOf(const Value& array) {
        // The 99s would remain if getSize() left a value unwritten, which tells a real zero from
        // no answer.
        std::pair<std::size_t, std::size_t> size{99, 99};
        getExternalCallAdapter().getSize(array, &size.first, &size.second);
        return size;
    }

    Value seen;
};

TEST_F(Adapter, CanBeReplacedAndErased) {
    setExternalCallAdapter(std::make_unique<test::NullExternalCallAdapter>());
    EXPECT_FALSE(getExternalCallAdapter().getRootInstance());
    // The children are still found although the adapter in place offers no root.
    EXPECT_EQ(getChildrenShowingHidden(objectOf(axes)), std::vector{objectOf(box)});
    EXPECT_TRUE(eraseExternalCallAdapter());
    EXPECT_FALSE(eraseExternalCallAdapter());
    // Erasing leaves no adapter to erase a second time, yet the next request gets a working one
    // again.
    EXPECT_EQ(getExternalCallAdapter().getCurrentFigure(), objectOf(figure));
}

TEST_F(Adapter, PreparesAxesWithOrWithoutAParent) {
    constexpr std::string_view function = "corvana.graphics.chart.internal.inputparsingutils.prepareAxes";
    intercept(function, {axes});
    EXPECT_EQ(getExternalCallAdapter().prepareAxes(nullptr, true), objectOf(axes));
    // The host receives whether a parent was given, the caller's flag, and the parent itself or an
    // empty array in its place.
    EXPECT_EQ(seen, cell({false, true, empty()}));
    // Two axes are not one usable result, so the adapter returns null instead of picking the
    // first.
    intercept(function, {objects({axes, axes})});
    EXPECT_FALSE(getExternalCallAdapter().prepareAxes(objectOf(axes).get(), true));
    EXPECT_EQ(seen, cell({true, true, axes}));
}

TEST_F(Adapter, AsksTheHostOnlyForTheSizeOfObjects) {
    using Size = std::pair<std::size_t, std::size_t>;
    // The answers are converted to sizes: 5.9 is cut to 5 and the text counts as 0. The numeric
    // array never gets these values; its later dimensions fold into the columns, 3 * 4 = 12.
    intercept("size", {5.9, "wide"});
    EXPECT_EQ(sizeOf(mxCreateNumericArray({2, 3, 4}, mxClassID::float64)), Size(2, 12));
    EXPECT_EQ(sizeOf(make("test.Sized")), Size(5, 0));
}

TEST_F(Adapter, KnowsTheObjectWhoseCallbackRuns) {
    set(box, "DeleteFcn",
        callback([&](const Value&) { seen = getExternalCallAdapter().getCallbackObject(); }));
    run("delete", box);
    EXPECT_EQ(seen, box);
}

TEST_F(Adapter, ShowsAndRaisesAFigureUnlessTheEditorHidesIt) {
    const Value front = make("corvana.ui.Figure");
    set(figure, "Visible_I", "off");
    // While this property exists and Visible was turned off only through Visible_I, the figure
    // becomes current but stays behind the other one. After an explicit set of Visible the same
    // call shows and raises it, property or not.
    objectOf(figure)->addDynamicProperty(
        zobj::COSGenericProp::createNewDynamicProp("EDITOR_APPDATA", "any"_name));
    getExternalCallAdapter().makeCurrentAndRaise(objectOf(figure));
    EXPECT_EQ(get(0, "CurrentFigure"), figure);
    EXPECT_EQ(get(0, "Children"), objects({front, figure}));

    set(figure, "Visible", "off");
    getExternalCallAdapter().makeCurrentAndRaise(objectOf(figure));
    EXPECT_EQ(get(figure, "Visible"), Value("on"));
    EXPECT_EQ(get(0, "Children"), objects({figure, front}));
}

TEST_F(Adapter, LeavesAFigureThatIsDeletedOnBecomingCurrent) {
    // The listener deletes the figure in the middle of makeCurrentAndRaise(), so the figure must
    // not be used after CurrentFigure is set without checking that it still exists.
    objectOf(0)->addListener(
        "PostSet"_name, [&](const zobj::COSEvent&) { run("delete", figure); }, "CurrentFigure"_name);
    getExternalCallAdapter().makeCurrentAndRaise(objectOf(figure));
    EXPECT_FALSE(getExternalCallAdapter().getCurrentAxes());
}

}  // namespace
}  // namespace corvana::testing
