/*
 * Checks where user interface components are placed and what happens when an existing one is
 * passed in. A call either creates a component, in a default or given parent, or selects the
 * control or table it was handed, which brings back its figure and moves the focus. The remaining
 * tests delete figures and menus that are still referred to. The current figure is shared state,
 * so tests open new figures to change it on purpose.
 */
#include <corvana/event_queue.h>
#include <corvana/figure_interface.h>

#include "support/builtin_test.h"

namespace corvana::testing {
namespace {

using UiComponents = BuiltinTest;

constexpr std::string_view notAContainer = "CORVANA:vqbuiltins:object_creation:InvalidConvenienceArgHandle";

TEST_F(UiComponents, EachGoesIntoItsDefaultParentOrTheOneGiven) {
    const std::pair<std::string, const char*> parentTypes[] = {
        {"uibuttongroup", "figure"},   {"uicontainer", "figure"},
        {"uicontextmenu", "figure"},   {"uicontrol", "figure"},
        {"uiflowcontainer", "figure"}, {"uigridcontainer", "figure"},
        {"uijavacontainer", "figure"}, {"uimenu", "figure"},
        {"uipanel", "figure"},         {"uitabgroup", "figure"},
        {"uitable", "figure"},         {"uitoolbar", "figure"},
        {"uitab", "uitabgroup"},       {"uipushtool", "uitoolbar"},
        {"uisplittool", "uitoolbar"},  {"uitogglesplittool", "uitoolbar"},
        {"uitoggletool", "uitoolbar"},
    };
    for (const auto& [name, parentType] : parentTypes) {
        SCOPED_TRACE(name);
        // A new figure for each pass keeps a toolbar or tab group from an earlier pass from
        // serving as the default parent.
        run("figure");
        const Value first = call(name, "Tag", "first"), parent = get(first, "Parent");
        EXPECT_EQ(get(first, "Type"), Value(name == "uijavacontainer" ? "vqjavacomponent" : name));
        EXPECT_EQ(get(parent, "Type"), Value(parentType));
        // The second call must reuse the parent that the first one found or made.
        EXPECT_EQ(get(call(name), "Parent"), parent);

        // Another figure is made current, so the component can land in the old parent only by way
        // of the number given. That makes three children: two by default and this one.
        run("figure");
        EXPECT_TRUE(builtin(0, name, {numberOf(parent)}).empty());
        EXPECT_EQ(elementsOf(get(parent, "Children")).size(), 3U);

        // Components that live in a toolbar or tab group name themselves in the error, for example
        // "CORVANA:uitab:InvalidParent". Those that live in a figure share one identifier. The
        // number 0 is the root, a real handle, so it fails later as a value for Parent.
        const bool hasOwnError = std::string_view(parentType) != "figure";
        expectErrors(
            name,
            {{{parent, parent}, "CORVANA:vqbuiltins:object_creation:InvalidArgs"},
             {{-5}, hasOwnError ? concat("CORVANA:", name, ":InvalidParent") : std::string(notAContainer)},
             {{0}, "CORVANA:datatypes:InvalidValue"}});
    }
}

TEST_F(UiComponents, AHiddenToolbarIsNotTheDefaultParent) {
    const Value hidden = call("uitoolbar", "HandleVisibility", "off");
    // The hidden toolbar sits in the current figure and would be reused if its handle were
    // visible.
    EXPECT_NE(get(call("uipushtool"), "Parent"), hidden);
}

TEST_F(UiComponents, AnExistingControlOrTableIsSelected) {
    for (const char* name : {"uicontrol", "uitable"}) {
        const Value control = call(name, call("uipanel")), figure = call("gcf");
        // The control's figure must stop being current first, or the checks below could not tell
        // that selecting brings it back.
        run("figure");
        EXPECT_EQ(call(name, control), control);
        EXPECT_EQ(call("gcf"), figure);
        EXPECT_EQ(call("gco"), control);
        EXPECT_EQ(UIClientComponentInterface::focusOwner(), objectOf(control));
        // A control passed in is not a parent, so no pairs may follow it. One made with an empty
        // Parent has no figure that could become current.
        expectErrors(
            name, {
                      {{control, "Tag", "x"},
                       "CORVANA:vqbuiltins:object_creation:CannotSpecifyPVPairsWithNonParentConvenienceArg"},
                      {{call(name, "Parent", empty())},
                       "CORVANA:vqbuiltins:object_creation:ObjectIsNotParentedToAFigure"},
                  });
    }
    expectErrors("uitable", {{{call("uicontrol")}, "CORVANA:datatypes:InvalidValue"}});
}

TEST_F(UiComponents, SelectingSurvivesAnEventThatClosesTheFigure) {
    const Value control = call("uicontrol");
    // The deletion waits in the queue and runs while the control is being selected. The call must
    // still return its handle, by then deleted, and leave no focus owner.
    postCallback([&] { run("delete", call("gcf")); });
    EXPECT_TRUE(isDeleted(call("uicontrol", control)));
    EXPECT_FALSE(UIClientComponentInterface::focusOwner());
}

TEST_F(UiComponents, ADeletedContextMenuIsNoLongerInUse) {
    const Value menu = call("uicontextmenu"), box = call("rectangle", "UIContextMenu", menu);
    EXPECT_EQ(get(box, "UIContextMenu"), menu);
    run("delete", menu);
    // The rectangle's property reads as empty after the deletion and does not keep a deleted
    // handle.
    EXPECT_TRUE(mxIsEmpty(get(box, "UIContextMenu")));
}

}  // namespace
}  // namespace corvana::testing
