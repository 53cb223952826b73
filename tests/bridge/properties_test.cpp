/*
 * Tests setting properties on one object, singly or from a list of names and values, and then what
 * follows its creation: the callback, the focus and the listing of hidden children. apply() hands
 * the list to the bridge as borrowed pointers. A list is worked through from front to back, so
 * entries before a bad one keep their effect. Tests that change a shared switch also check its
 * value afterwards.
 */
#include "bridge/properties.h"

#include <corvana/figure_interface.h>

#include "bridge/hidden_handles.h"
#include "bridge_test.h"

namespace corvana::testing {
namespace {

using namespace vqbuiltins;

class Properties : public BridgeTest {
protected:
    static void apply(const Value& object, ListView<Value> list) {
        setPropertyValuePairs(objectOf(object).get(), borrowed(list));
    }
};

TEST_F(Properties, OnlyExactCharacterKeywordsMeanTheFactoryDefault) {
    // Only the exact lower-case character vector is a keyword, so "Default" and a string array are
    // stored as text. A backslash is removed before a keyword, as in \factory, but kept before
    // other words. A null value leaves the old tag in place.
    const std::pair<Value, Value> cases[] = {
        {"default", ""},
        {"remove", ""},
        {"factory", ""},
        {"\\factory", "factory"},
        {"Default", "Default"},
        {"\\other", "\\other"},
        {strings({"default"}), "default"},
        {Value(), "before"},
    };
    for (const auto& [given, stored] : cases) {
        set(box, "Tag", "before");
        // The shortened name "ta" must be completed to Tag before the keyword can be applied.
        setObjectProperty(objectOf(box).get(), "ta", given);
        EXPECT_EQ(get(box, "Tag"), stored) << given;
    }
}

TEST_F(Properties, AListIsAppliedInOrderWithoutItsParent) {
    // Only the first element is used: Tag goes from "early" to "first", and "second" is never
    // applied. The Curvature fields stay unset, which must not stop the list.
    ArrayPtr two = mxCreateStructMatrix(1, 2, {"Tag", "Curvature"});
    mxSetField(two.get(), 0, "Tag", "first");
    mxSetField(two.get(), 1, "Tag", "second");
    // The parent entry is skipped, so the rectangle stays in its axes. The struct without elements
    // is skipped too, though its field is no property of the rectangle.
    apply(box, {"PARENT", figure, "Tag", "early", std::move(two), mxCreateStructMatrix(0, 0, {"Nothing"}),
                strings({"UserData"}), strings({"text"})});
    EXPECT_EQ(call("get", box, cell({"Parent", "Tag", "UserData"})), cell({axes, "first", "text"}));

    // A default set on the axes applies to rectangles created in it afterwards, hence the new one.
    apply(axes, {"DefaultRectangleLineWidth", 4});
    EXPECT_EQ(get(addRectangle(), "LineWidth"), Value(4));
}

TEST_F(Properties, ABadEntryStopsTheListThere) {
    // The first list sets the tag before it reaches the name without a value, and none of the
    // later lists touches it again.
    const std::pair<std::vector<Value>, std::string_view> cases[] = {
        {{"Tag", "kept", "Tag"}, "CORVANA:vqbuiltins:VQObjectFactory"},
        {{5, 6}, "CORVANA:vqbuiltins:VQObjectFactory"},
        {{"Hue", 1}, "CORVANA:vqbuiltins:object_creation:PropertyDoesNotExist"},
        {{"DefaultNothing", 1}, "CORVANA:vqbuiltins:object_creation:NoDefaultPropertyAvailable"},
        {{"Line", 1}, "CORVANA:class:AmbiguousProperty"},
        {{"LineWidth", -1}, "CORVANA:datatypes:InvalidValue"},
        {{"Type", "line"}, "CORVANA:class:SetProhibited"},
    };
    for (const auto& entry : cases) EXPECT_EQ(errorOf([&] { apply(box, entry.first); }), entry.second);
    EXPECT_EQ(get(box, "Tag"), Value("kept"));
}

TEST_F(Properties, ANewObjectRunsItsCallbackAndTakesTheFocus) {
    std::vector<Value> sources;
    // No callback is set yet, so this call must do nothing; the list below then holds one entry,
    // not two.
    runCreateFcn(objectOf(box));
    set(box, "CreateFcn", callback([&](const Value& source) { sources.push_back(source); }));
    runCreateFcn(objectOf(box));
    EXPECT_EQ(sources, std::vector{box});

    setCurrentObjectAndFocus(objectOf(figure), objectOf(box));
    EXPECT_EQ(get(figure, "CurrentObject"), box);
    EXPECT_EQ(UIClientComponentInterface::focusOwner(), objectOf(box));
}

TEST_F(Properties, HiddenChildrenAreSeenAndTheSwitchIsRestored) {
    const Value hidden = addRectangle();
    set(hidden, "HandleVisibility", "off");
    // The switch is tried in both positions, because the listing must show hidden children either
    // way and then put back what it found. The newest child comes first.
    for (const Value before : {"on", "off"}) {
        set(0, "ShowHiddenHandles", before);
        EXPECT_EQ(getChildrenShowingHidden(objectOf(axes)), (std::vector{objectOf(hidden), objectOf(box)}));
        EXPECT_EQ(get(0, "ShowHiddenHandles"), before);
    }
    run("delete", axes);
    EXPECT_EQ(errorOf([&] { getChildrenShowingHidden(objectOf(axes)); }), "CORVANA:class:InvalidHandle");
    // The loop left the switch off, and it must still be off after the listing has failed with an
    // error.
    EXPECT_EQ(get(0, "ShowHiddenHandles"), Value("off"));
}

}  // namespace
}  // namespace corvana::testing
