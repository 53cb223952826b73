/*
 * Checks how copyobj and cloneobj duplicate parts of a graphics tree. copyobj puts its copies
 * under the parents it is given, while cloneobj returns copies that stand apart from the tree. The
 * tests look at the copies and also at the originals, since a copy, and above all a failed one,
 * must leave the source tree as it was. Two small classes with unsuitable copy methods are defined
 * for the failures of cloneobj.
 */
#include <corvana/class_builder.h>
#include <corvana/copying.h>

#include "tree/tree_test.h"

namespace corvana::testing {
namespace {

using Copy = TreeTest;

TEST_F(Copy, CopiesComponentsDynamicPropertiesDefaultsAndReferences) {
    set(get(axes, "Title"), "String", "Results");
    // Set on the axes itself, so it has to travel with the copy: a line added to the copy at the
    // end gets the width 3.
    run("set", axes, "DefaultLineLineWidth", 3);
    set(first, "YData", row({1, 4, 9}));
    set(first, "UserData", cell({structure({{"partner", second}}), figure}));
    // The property exists on this one object and not on its class, so the copy has to bring the
    // definition along with the value.
    objectOf(second)->addDynamicProperty(zobj::COSGenericProp::createNewDynamicProp("Note", "any"_name));
    set(second, "Note", 7);
    // The new parent has a marker size default of its own, which must not replace the size the
    // copied lines bring with them.
    const Value target = call("figure", "DefaultLineMarkerSize", 20);

    const Value copy = call("copyobj", axes, target);
    // Children are listed newest first, so lines[0] is the copy of second and lines[1] that of
    // first.
    const std::vector<Value> lines = elementsOf(get(copy, "Children"));
    ASSERT_EQ(lines.size(), 2U);
    EXPECT_EQ(get(copy, "Parent"), target);
    EXPECT_NE(get(copy, "Title"), get(axes, "Title"));
    EXPECT_EQ(get(get(copy, "Title"), "String"), get(get(axes, "Title"), "String"));
    EXPECT_EQ(get(lines[0], "Note"), Value(7));
    // The same address: the copy shares the numbers of the original until one of them changes.
    EXPECT_EQ(mxBytes(get(lines[1], "YData")).data(), mxBytes(get(first, "YData")).data());
    // A reference to an object copied in the same call now names its copy, even inside a structure
    // in a cell. The figure was not copied, so the reference to it stays.
    EXPECT_EQ(get(lines[1], "UserData"), cell({structure({{"partner", lines[0]}}), figure}));
    EXPECT_EQ(get(first, "UserData"), cell({structure({{"partner", second}}), figure}));
    EXPECT_EQ(get(lines[1], "MarkerSize"), get(first, "MarkerSize"));
    EXPECT_EQ(get(addLine(copy, "new"), "LineWidth"), Value(3));
}

TEST_F(Copy, CopiesAndSearchesTreesOfAnyDepth) {
    const Chain chain = chainOfGroups(axes, deepTree);
    set(chain.bottom, "Tag", "bottom");
    const Value target = call("axes");
    // The first pair is valid, but a line cannot go straight into a figure. The call has to fail
    // without leaving the deep copy behind in target.
    EXPECT_EQ(errorOf([&] {
                  run("copyobj", objects({chain.top, first}), objects({target, figure}));
              }),
              "CORVANA:datatypes:InvalidValue");
    EXPECT_TRUE(elementsOf(get(target, "Children")).empty());

    const Value copy = call("copyobj", chain.top, target);
    EXPECT_EQ(elementsOf(call("findobj", copy)).size(), deepTree);
    const Value bottom = call("findobj", copy, "Tag", "bottom");
    ASSERT_EQ(elementsOf(bottom).size(), 1U);
    EXPECT_NE(bottom, chain.bottom);
    // Five objects within two levels: axes, its two lines, the top group and the group below it.
    EXPECT_EQ(elementsOf(call("findobj", axes, "-depth", 2)).size(), 5U);
}

TEST_F(Copy, PairsObjectsWithParents) {
    const Value left = addGroup(axes), right = addGroup(axes);
    // Several objects with one parent all go there, and Children lists them in the order of the
    // input.
    const Value stacked = call("copyobj", objects({second, first}), numberOf(left));
    EXPECT_EQ(get(left, "Children"), stacked);
    EXPECT_EQ(call("get", call("copyobj", numberOf(first), objects({left, right})), "Parent"),
              cellColumn({left, right}));
    // With equal counts, objects and parents are paired by position: first goes to right and
    // second to left.
    const Value paired = call("copyobj", objects({first, second}), objects({right, left}));
    EXPECT_EQ(call("get", paired, "Parent"), cellColumn({right, left}));
    EXPECT_EQ(call("get", paired, "Tag"), cellColumn({"first", "second"}));

    // A copy into itself must not go on to copy what it has just added. The group and its two
    // lines are 3 objects, and the copy makes them 6.
    run("copyobj", right, right);
    EXPECT_EQ(elementsOf(call("findobj", right)).size(), 6U);
    EXPECT_EQ(call("copyobj", first, empty()), empty());
}

TEST_F(Copy, TakesCallbacksAndApplicationDataOnlyInTheLegacyMode) {
    run("setappdata", first, "key", 1);
    set(first, "CreateFcn", callback([&](const Value&) { run("delete", second); }));
    EXPECT_EQ(call("isappdata", call("copyobj", first, axes), "key"), Value(false));
    EXPECT_FALSE(isDeleted(second));
    EXPECT_EQ(call("getappdata", call("copyobj", first, axes, "legacy"), "key"), Value(1));
    EXPECT_TRUE(isDeleted(second));

    set(first, "CreateFcn", callback([&](const Value&) { run("delete", figure); }));
    for (const Value& copy : elementsOf(call("copyobj", objects({first, first}), axes, "legacy")))
        EXPECT_TRUE(isDeleted(copy));
}

TEST_F(Copy, CopiesNothingWhenACheckFails) {
    run("delete", second);
    expectErrors("copyobj", {
                                {{first, 0.5}, "CORVANA:copyobj:BadConversionFromDouble"},
                                {{0, figure}, "CORVANA:copyobj:CopyobjFailed"},
                                {{objects({first, second}), axes},
                                 "CORVANA:vq:g_object:CannotCreateCopyOfInvalidHandle"},
                                {{first, objects({axes, second})}, "CORVANA:copyobj:InvalidParent"},
                                {{first, "axes"}, "CORVANA:copyobj:ParentCountMismatch"},
                            });
    // The axes alone would be a fine parent, but the figure is not, so neither gets a copy.
    EXPECT_NE(errorOf([&] { run("copyobj", first, objects({axes, figure})); }), "");
    EXPECT_NE(errorOf([&] { run("copyobj", first, axes, "Legacy"); }), "");
    // Only first is left, as second was deleted at the start: no failed call above added a line.
    EXPECT_EQ(get(axes, "Children"), first);
}

TEST_F(Copy, ClonesAFigureOutOfSight) {
    // With a second figure around, the check at the end shows that cloning leaves the current
    // figure alone.
    run("figure");
    set(0, "CurrentFigure", figure);
    const std::vector<Value> clones = elementsOf(call("cloneobj", objects({figure, first})));
    EXPECT_EQ(call("get", clones.at(0), cell({"Visible", "HandleVisibility", "Number"})),
              cell({"off", "off", empty()}));
    EXPECT_EQ(elementsOf(call("findobj", clones[0], "Type", "line")).size(), 2U);
    // A clone of a single line belongs to no parent.
    EXPECT_TRUE(mxIsEmpty(get(clones.at(1), "Parent")));
    EXPECT_EQ(get(0, "CurrentFigure"), figure);
}

// Classes whose copy method breaks a rule of cloning: one gives two objects where one is expected,
// the other a number instead of an object.
const Module badCopiers([] {
    zobj::defineClass("treetest.Twins", {"handle"}).method("copy", [](const Call& call) {
        call.give(objects({call[0], call[0]}));
    });
    zobj::defineClass("treetest.Changeling", {"handle"}).method("copy", [](const Call& call) {
        call.give(1);
    });
});

TEST_F(Copy, RejectsWhatCannotBeCloned) {
    expectErrors("cloneobj",
                 {
                     {{empty()}, "CORVANA:vq:clonetree:ArrayMustBeRowOrColumnVector"},
                     {{numberOf(first)}, "CORVANA:vq:clonetree:HandleTypeMustBeProvided"},
                     {{make("corvana.graphics.general.UnitPosition")}, "CORVANA:vqcopy:UndefinedMethod"},
                     {{make("treetest.Twins")}, "CORVANA:vqcopy:ScalarOutputRequired"},
                     {{make("treetest.Changeling")}, "CORVANA:vqcopy:WrongReturnClass"},
                 });
    // The failures above must not leave this state switched on for later calls.
    EXPECT_FALSE(GraphicsState::vqIsCopyobjForPrint());
}

}  // namespace
}  // namespace corvana::testing
