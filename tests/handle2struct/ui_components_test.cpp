/*
 * Saves user interface components and rebuilds them, checking which values change form on the way
 * and which links between objects survive. Most tests go through save and rebuild; those for old
 * structures write the elements by hand, since current objects would not produce them. Handles in
 * the structure serve to find relations again: a context menu lists its users by handle. The order
 * of siblings matters too, because tabs are written and created in reverse while other children
 * are compared oldest first.
 */
#include <corvana/interpreter.h>

#include "handle2struct/scene_test.h"

using namespace corvana;
using namespace corvana::testing;

namespace {

using SavedComponents = SceneTest;

TEST_F(SavedComponents, NumbersAreWrittenAsFullDoublesButByteIconsStay) {
    const Value icon = reshaped(row({0, 1, 1}), {1, 1, 3});
    for (const char* kind : {"uicontrol", "uipushtool", "uitoggletool", "uisplittool"}) {
        const Value component = call(kind, "CData", as(mxClassID::float32, icon));
        // The single precision icon has to arrive as a double, whereas the uint8 icon set below
        // keeps its class, both in the structure and in the copy.
        EXPECT_EQ(written(save(component), "CData"), icon) << kind;
        set(component, "CData", as(mxClassID::uint8, icon));
        EXPECT_EQ(written(save(component), "CData"), as(mxClassID::uint8, icon)) << kind;
        // No parent was named when the component was created, so the copy is put wherever the
        // original ended up.
        const Value copy = roundTrip(component, get(component, "Parent"));
        EXPECT_EQ(get(copy, "Type"), kind);
        EXPECT_EQ(get(copy, "CData"), as(mxClassID::uint8, icon)) << kind;
    }
    // Weights have no exception for bytes: the uint8 row and the sparse row both come back as full
    // doubles.
    const Value grid = make("corvana.ui.container.internal.UIGridContainer",
                            {"Parent", figure, "HorizontalWeight", as(mxClassID::uint8, row({1, 2})),
                             "VerticalWeight", sparse(row({3, 4}))});
    const Value copy = roundTrip(grid, figure);
    EXPECT_EQ(get(copy, "HorizontalWeight"), row({1, 2}));
    EXPECT_EQ(get(copy, "VerticalWeight"), row({3, 4}));
}

// Only the properties that go to the constructor are matched without regard to case.
TEST_F(SavedComponents, AControlsStyleGoesToItsConstructor) {
    // Both names are in lower case. "style" still takes effect because it goes to the constructor,
    // while "value" matches no property and Value stays 0.
    const Value control = rebuild(element("uicontrol", 2.5, {{"value", 1}, {"style", "slider"}}), figure);
    EXPECT_EQ(get(control, "Style"), "slider");
    EXPECT_EQ(get(control, "Value"), Value(0));
}

// Each child has one property of the wrong kind: a number as style, a position of two elements, a
// cell as units. All three objects must still be created.
TEST_F(SavedComponents, AnUnusableStyleOrPositionCostsNeitherTheObjectNorItsSiblings) {
    const Value copy = rebuild(element("figure", 1, {},
                                       {element("uicontrol", 2.5, {{"Style", 7}}),
                                        element("scribe.legend", 3.5, {{"Position", row({1, 2})}}),
                                        element("scribe.colorbar", 4.5, {{"Units", cell({1})}})}),
                               0);
    EXPECT_EQ(oldestFirst(copy).size(), 3U);
}

TEST_F(SavedComponents, AButtonGroupComesBackWithItsButtonsAndCallbacks) {
    const Value group =
        call("uibuttongroup", "Parent", figure, "SelectionChangedFcn", "chosen", "SizeChangedFcn", "sized");
    run("uicontrol", "Parent", group, "Style", "radiobutton", "Value", 1);
    const Value saved = save(group);
    EXPECT_EQ(field(saved, "type"), "uitools.uibuttongroup");
    // Both callbacks are written under their older names, SelectionChangeFcn and ResizeFcn, and
    // must return to the current properties.
    expectProperties(saved, {{"SelectionChangeFcn", "chosen"}, {"ResizeFcn", "sized"}});
    ASSERT_EQ(childTypes(saved), Names{"uicontrol"});

    const Value copy = rebuild(saved, figure);
    EXPECT_EQ(get(get(copy, "Children"), "Style"), "radiobutton");
    EXPECT_EQ(get(get(copy, "Children"), "Value"), Value(1));
    EXPECT_EQ(get(copy, "SelectionChangedFcn"), "chosen");
    EXPECT_EQ(get(copy, "SizeChangedFcn"), "sized");
}

TEST_F(SavedComponents, AContextMenuKeepsItsUsers) {
    const Value menu = call("uicontextmenu", "Parent", figure);
    const Value line = call("line", "Parent", axes, "UIContextMenu", menu);
    run("line", "Parent", axes, "UIContextMenu", call("uicontextmenu", "Parent", figure));
    set(axes, "UIContextMenu", menu);
    // The written handles are expected in ascending order, whichever of the two objects has the
    // lower number.
    const auto [low, high] = std::minmax({numberOf(line), numberOf(axes)});
    EXPECT_EQ(field(child(save(figure), 1), "special"), column({low, high}));
    // Saved alone, the menu lists no users, because the line and the axes are not part of the
    // structure; the list is then 0-by-1.
    EXPECT_EQ(field(save(menu), "special"), Value(mxCreateDoubleMatrix(0, 1)));

    const std::vector<Value> copies = oldestFirst(roundTrip(figure, 0));
    // The copies must point to the copied menus, each to the right one: the axes and the first
    // line share one, the second line has the other.
    EXPECT_EQ(get(copies.at(0), "UIContextMenu"), copies.at(1));
    EXPECT_EQ(get(oldestFirst(copies[0]).at(0), "UIContextMenu"), copies.at(1));
    EXPECT_EQ(get(oldestFirst(copies[0]).at(1), "UIContextMenu"), copies.at(2));
}

TEST_F(SavedComponents, AnOldContextMenuFindsItsUsersBySpecialAlone) {
    // 99.5 belongs to no element and NaN can match none; only 2.5, the handle of the first axes
    // below, names a user. Sparse storage or an imaginary part must not hide it.
    const Value users = row({99.5, NAN, 2.5});
    for (const Value& special : {users, sparse(users), withImaginary(users, users)}) {
        ArrayPtr menu = element("uicontextmenu", 3.5, {}).toArray();
        mxSetField(menu.get(), 0, "special", special);
        // The menu comes before its users, so they cannot be linked until the later siblings
        // exist.
        const std::vector<Value> copies = oldestFirst(rebuild(
            element("figure", 1, {}, {std::move(menu), element("axes", 2.5, {}), element("axes", 4.5, {})}),
            0));
        EXPECT_EQ(get(copies.at(1), "UIContextMenu"), copies.at(0));
        EXPECT_TRUE(mxIsEmpty(get(copies.at(2), "UIContextMenu")));
    }
}

TEST_F(SavedComponents, AButtonGroupDropsOnlyItsOwnOldCallback) {
    const Value manager = mxCreateFunctionHandle("manageButtons");
    // None of these is a cell of exactly the manager's function handle and one argument: they have
    // an extra argument, another function, the name as text, or no cell at all. So all must be
    // kept.
    const std::vector<Value> kept{cell({manager, 1, 2}), cell({mxCreateFunctionHandle("other"), 1}),
                                  cell({"manageButtons", 1}), manager};
    // The callback to be dropped: the manager together with 2.5, the handle of the group element
    // below.
    std::vector<Value> buttons{
        element("uicontrol", 3.5, {{"Callback", cell({manager, 2.5})}, {"Style", "radiobutton"}})};
    for (const Value& callback : kept) buttons.push_back(element("uicontrol", 4.5, {{"Callback", callback}}));

    const std::vector<Value> copies =
        oldestFirst(rebuild(element("uitools.uibuttongroup", 2.5, {}, buttons), figure));
    ASSERT_EQ(copies.size(), 5U);
    EXPECT_EQ(get(copies[0], "Callback"), "");
    EXPECT_EQ(get(copies[0], "Style"), "radiobutton");
    for (std::size_t k = 0; k < kept.size(); ++k) EXPECT_EQ(get(copies[k + 1], "Callback"), kept[k]);
    // The same button outside a button group keeps its callback.
    EXPECT_EQ(get(rebuild(buttons[0], figure), "Callback"), cell({manager, 2.5}));
}

TEST_F(SavedComponents, TabsKeepTheirOrder) {
    const Value group = call("uitabgroup", "Parent", figure);
    for (const char* title : {"A", "B", "C"}) run("uitab", "Parent", group, "Title", title);
    const Value saved = save(group);
    EXPECT_EQ(field(saved, "type"), "uitools.uitabgroup");
    ASSERT_EQ(childTypes(saved), Names(3, "uitools.uitab"));
    // Tabs are written last first and created in reverse again, which restores A, B, C.
    EXPECT_EQ(written(child(saved, 0), "Title"), "C");
    const Value copy = rebuild(saved, figure);
    EXPECT_EQ(call("get", get(copy, "Children"), "Title"), reshaped(cell({"A", "B", "C"}), {3, 1}));
}

TEST_F(SavedComponents, OldTabsAreCreatedLastFirstWithoutTheirJavaComponents) {
    const Value java = element("vqjavacomponent", 9.5, {});
    const Value first =
        element("uitools.uitab", 3.5,
                {{"Title", "A"}, {"Position", row({0, 0, 0.5, 0.5})}, {"BackgroundColor", "red"}},
                {java, element("uicontrol", 5.5, {})});
    const Value second = element("uitools.uitab", 4.5, {{"Title", "B"}});
    const std::vector<Value> tabs = elementsOf(
        get(rebuild(element("uitools.uitabgroup", 2.5, {}, {first, java, second}), figure), "Children"));
    // The Java component between the tabs is left out, and so is the one inside the first tab,
    // which keeps just its control.
    ASSERT_EQ(tabs.size(), 2U);
    EXPECT_EQ(get(tabs[1], "Title"), "A");
    EXPECT_EQ(oldestFirst(tabs[1]).size(), 1U);
    // The position and colour saved with tab A are not applied: they equal those of tab B, for
    // which none were given.
    for (const char* name : {"Position", "BackgroundColor"})
        EXPECT_EQ(get(tabs[1], name), get(tabs[0], name));
}

}  // namespace
