/*
 * Checks the functions that look objects up: ancestor climbs towards the root, findobj and its
 * relatives search downwards, and vq2gcv gives the canvas of a figure. Most tests ask the same
 * question with objects, numbers and older handles, because the form of the answer depends on what
 * was passed in and on how many. Many of them delete or hide objects partway, so the order of the
 * statements within a test matters.
 */
#include <corvana/datatypes.h>
#include <corvana/graphics_prefs.h>
#include <corvana/machine.h>

#include "graphics/graphics_object.h"
#include "tree/tree_test.h"

namespace corvana::testing {
namespace {

using Search = TreeTest;

TEST_F(Search, FindsAncestorsOfObjectsAndNumbers) {
    // The line lies under axes, outer and inner, so nearest and farthest matches can be told
    // apart.
    const Value outer = addGroup(axes), inner = addGroup(outer), line = addLine(inner, "deep");
    EXPECT_EQ(call("ancestor", numberOf(line), "Figure"), figure);
    // The nearest object of a listed class wins, whatever the order of the names: axes, although
    // "figure" comes first.
    EXPECT_EQ(call("ancestor", line, strings({"figure", "axes"})), axes);
    // The search starts at the object itself, so a line is its own nearest line.
    EXPECT_EQ(call("ancestor", line, "corvana.graphics.primitive.Line"), line);
    // "toplevel" asks for the farthest match: outer and not inner.
    EXPECT_EQ(call("ancestor", line, "vqgroup", "toplevel"), outer);
    // Several objects give a cell column with one entry each, empty where nothing matches.
    EXPECT_EQ(call("ancestor", objects({line, first}), "vqgroup"), cellColumn({inner, empty()}));
    EXPECT_EQ(call("ancestor", row({numberOf(line), 0.5}), "axes"), empty());
    // An empty first input is answered before the others are looked at; 5 and 6 would not do as a
    // class and an option.
    EXPECT_EQ(call("ancestor", empty(), 5, 6), empty());

    const Value canvas = call("vq2gcv", figure);
    // The canvas is skipped as an ancestor unless the option "node" asks for it.
    EXPECT_EQ(call("ancestor", line, mxGetClassName(canvas)), empty());
    EXPECT_EQ(call("ancestor", line, mxGetClassName(canvas), "node"), canvas);
    // The first case has valid lines and fails only for its 2-by-2 shape. "TopLevel" shows that
    // the option has to be in lower case, although "Figure" was accepted as a class above.
    expectErrors(
        "ancestor",
        {
            {{reshaped(objects({line, line, line, line}), {2, 2}), "axes"}, "CORVANA:ancestor:Assert"},
            {{line, cell({"axes", Value()})}, "CORVANA:ancestor:InvalidSecondInputArgumentType"},
            {{numberOf(line), true}, "CORVANA:ancestor:InvalidSecondInputArgumentType"},
            {{line, "axes", "TopLevel"}, "CORVANA:ancestor:InvalidArgument"},
            {{olderLine, "vq.axes", "node"}, "CORVANA:ancestor:InvalidArgument"},
        });
}

TEST_F(Search, FindsAncestorsOfOlderHandles) {
    // For older handles a number among the class names is passed over and not refused.
    EXPECT_EQ(call("ancestor", olderLine, cell({5, "vq.axes"})), olderNumber(olderAxes));
    EXPECT_EQ(call("ancestor", olderNumber(olderLine), "vq.GObject", "toplevel"), olderNumber(olderFigure));
    const Value two = row({mxGetScalar(olderNumber(olderFigure)), mxGetScalar(olderNumber(olderLine))});
    // The figure has no axes above it. Without "toplevel" it is left out and the one match is
    // given bare; with it, the figure keeps an empty entry in a column.
    EXPECT_EQ(call("ancestor", two, "vq.axes"), olderNumber(olderAxes));
    EXPECT_EQ(call("ancestor", two, "vq.axes", "toplevel"), cellColumn({empty(), olderNumber(olderAxes)}));

    const Value node = yorr::createObject("yorr.Node");
    run("set", olderFigure, "Parent", node);
    // The plain node is given as a handle, whereas the older axes and figures above came back as
    // numbers.
    EXPECT_EQ(call("ancestor", olderLine, "yorr.Node", "toplevel"), node);

    run("delete", olderLine);
    EXPECT_EQ(call("ancestor", olderLine, cell({"vq.line", "vq.axes"})), empty());
}

// Passes the same two lines once as a handle array and once as numbers, and both forms have to
// agree before and after one of them is deleted.
TEST_F(Search, LeavesOutOnlyTheDestroyedOlderHandles) {
    const Value other = yorr::createObject("vq.line", {{"Parent", olderAxes}});
    const Value lines =
        yriCreateArray({1, 2}, {YRInterfaceType::fromArray(olderLine), YRInterfaceType::fromArray(other)});
    // The numbers are taken while both lines exist, so after the deletion one of them names
    // nothing.
    const Value numbers = row({mxGetScalar(olderNumber(olderLine)), mxGetScalar(olderNumber(other))});
    const Value axesNumber = olderNumber(olderAxes);
    for (const Value& handles : {lines, numbers}) {
        EXPECT_EQ(call("ancestor", handles, "vq.axes"), cellColumn({axesNumber, axesNumber}));
        EXPECT_EQ(call("ancestor", handles, "vq.axes", "toplevel"), cellColumn({axesNumber, axesNumber}));
    }
    run("delete", other);
    for (const Value& handles : {lines, numbers}) {
        // One live line remains, so the answer is a bare number and no longer a column, with
        // "toplevel" as well as without.
        EXPECT_EQ(call("ancestor", handles, "vq.axes"), axesNumber);
        EXPECT_EQ(call("ancestor", handles, "vq.axes", "toplevel"), axesNumber);
        EXPECT_EQ(call("ancestor", handles, "vq.figure"), olderNumber(olderFigure));
    }
    run("delete", olderLine);
    EXPECT_EQ(call("ancestor", lines, "vq.axes", "toplevel"), empty());
}

const Module numberedClasses([] {
    zobj::defineClass("vq.GObject", {classes::axesChild, classes::worldGroup});
    zobj::defineClass("plovGui.Widget", {classes::axesChild});
});

TEST_F(Search, GivesAncestorsOfTheNumberedClassAsNumbers) {
    const Value holder = make("vq.GObject", {"Parent", axes});
    // The holder is given as its number here because its class is "vq.GObject", while other
    // classes are given as objects.
    EXPECT_EQ(call("ancestor", objects({addLine(holder, "held"), first}), "vq.GObject"),
              cellColumn({numberOf(holder), empty()}));
    // Starting from a "plovGui.Widget", the same holder is given as an object.
    EXPECT_EQ(call("ancestor", make("plovGui.Widget", {"Parent", holder}), "vq.GObject"), holder);
}

TEST_F(Search, AnswersQueries) {
    set(first, "Color", "red");
    // Each query with the objects expected, in order: parents before children and the newest child
    // first. A starting object that also lies below another one is found once, "r" matches a color
    // set as "red", and an unknown property matches nothing instead of failing. With an empty list
    // to search, even the incomplete query is accepted.
    const std::pair<std::vector<Value>, std::vector<Value>> cases[] = {
        {{"Type", "line"}, {second, first}},
        {{figure}, {figure, axes, second, first}},
        {{numberOf(figure), "-depth", 1}, {figure, axes}},
        {{objects({axes, first}), "flat", "type", "line"}, {first}},
        {{objects({axes, first}), "Tag", "first"}, {first}},
        {{0, "Color", "r"}, {first}},
        {{"Parent", axes, "-and", "-not", "Tag", "first"}, {second}},
        {{"Tag", "first", "-or", "Type", "axes", "Visible", true}, {axes, first}},
        {{structure({{"Type", "line"}, {"Tag", "second"}})}, {second}},
        {{"-property", "XLim"}, {axes}},
        {{"NoSuchProperty", 1}, {}},
        {{empty(), "Type"}, {}},
    };
    for (const auto& [query, expected] : cases) {
        // The query is printed on failure, since the line number alone would not tell which case
        // went wrong.
        EXPECT_EQ(elementsOf(runtime.invoke(1, "findobj", query).at(0)), expected) << cell(query);
    }
    // One bad number fails the call even next to the valid 0. The last two queries break off, one
    // without a value and the other after an operator.
    expectErrors("findobj", {
                                {{row({0, 0.5})}, "CORVANA:vq:g_object:BadHandle2"},
                                {{true}, "CORVANA:findobj:badinput"},
                                {{make("corvana.graphics.general.UnitPosition")}, "CORVANA:findobj:notfound"},
                                {{yorr::createObject("schema.prop")}, "CORVANA:findobj:NotSupported"},
                                {{"Type"}, "CORVANA:findobj:InvalidQuery"},
                                {{"Type", "line", "-or"}, "CORVANA:findobj:InvalidQuery"},
                            });
}

TEST_F(Search, SeesHiddenObjectsOnlyWhenAskedTo) {
    const Value title = get(axes, "Title");
    set(first, "HandleVisibility", "off");
    // Gives the figure a canvas first, to show that even findobjinternal leaves it out.
    run("vq2gcv", figure);
    // The title and first are hidden from findobj, but both are listed here.
    EXPECT_EQ(call("findobjinternal", figure), objects({figure, axes, title, second, first}));
    EXPECT_EQ(call("vqtruechildren", axes), objects({title, second, first}));
    EXPECT_EQ(call("vqtruechildren", first), empty());
    expectErrors("findobjinternal", {{{"-what"}, "CORVANA:findobj:InvalidQuery"}});
    EXPECT_EQ(call("findobj", axes), objects({axes, second}));
    expectErrors("vqtruechildren",
                 {
                     {{}, "CORVANA:vqbuiltins:vqtruechildrenwrapper:invalidinput"},
                     {{row({0, 0})}, "CORVANA:vqbuiltins:vqtruechildrenwrapper:nonscalarinput"},
                     {{0}, "CORVANA:vqbuiltins:vqtruechildrenwrapper:mustbehandle"},
                 });
}

TEST_F(Search, SurvivesAListenerThatDeletesTheTree) {
    // The search reads Type of second before it gets to first, and this deletes both along with
    // their axes. The search has to go on safely and give no deleted object.
    objectOf(second)->addListener(
        "PostGet"_name, [&](const auto&) { run("delete", axes); }, "Type"_name);
    EXPECT_TRUE(mxIsEmpty(call("findobj", "Type", "line", "Visible", "on")));
}

TEST_F(Search, SearchesOlderHandlesAndJavaObjects) {
    EXPECT_EQ(call("findobj", olderFigure, "Tag", "old"), olderLine);
    // Unlike the options of ancestor, this one is accepted in capitals.
    EXPECT_EQ(call("findobj", olderFigure, "FLAT"), olderFigure);
    const Value button = yorr::createJavaObject("demo.Button", {{"Label", "OK"}});
    EXPECT_TRUE(mxIsScalar(call("findobj", button, "Label", "OK")));
    EXPECT_TRUE(mxIsEmpty(call("findobj", button, "Label", "Cancel")));
}

TEST_F(Search, GivesBlockDiagramObjectsOnly) {
    EXPECT_EQ(call("getPondrelObject", numberOf(first)), empty());
    // Until this function is set, no object counts as one of a block diagram. From here on, those
    // with the tag "first" do.
    graphics::datatype::setIsCOSIDerivedFromPondrelObjectFcn(
        [](const zobj::COSInterface* object) { return object->stored("Tag"_name).text() == "first"; });
    EXPECT_EQ(call("getPondrelObject", numberOf(first)), first);
    EXPECT_EQ(call("getPondrelObject", numberOf(second)), empty());
    // With a second input the answer is empty, even for the object that was just accepted.
    EXPECT_EQ(call("getPondrelObject", numberOf(first), 1), empty());
}

TEST_F(Search, GivesTheCanvasOfAFigure) {
    // Without an input the current figure is used, and the second output names it.
    const std::vector<Value> outputs = builtin(2, "vq2gcv", {});
    EXPECT_EQ(outputs[1], figure);
    EXPECT_EQ(call("vq2gcv", numberOf(figure)), outputs[0]);
    EXPECT_EQ(call("vq2gcv", 0.5), row({}));
    EXPECT_EQ(mxGetClassName(builtin(2, "vq2gcv", {row({1, 1})})[1]), "corvana.ui.Figure");
    // One warning for each of the two unusable inputs above, in the order of the calls; neither
    // raises an error.
    EXPECT_EQ(takeWarnings(),
              (std::vector<std::string>{"CORVANA:vq2gcv:NotVQ2Figure", "CORVANA:vq2gcv:InvalidArgument"}));

    run("delete", figure);
    // The canvas goes with its figure.
    EXPECT_TRUE(isDeleted(outputs[0]));
    // The only figure was deleted, yet a canvas is still given, and its parent is the current
    // figure.
    const Value canvas = call("vq2gcv");
    EXPECT_EQ(get(canvas, "Parent"), get(0, "CurrentFigure"));

    vqutils::GraphicsPrefs::setPref(vqutils::GraphicsPrefs::restrictUIFigures, 1);
    run("createUIFigure");
    // A deleted figure is reported as deleted even while the restriction is on; a live one is
    // refused because of it.
    expectErrors("vq2gcv", {
                               {{figure}, "CORVANA:vq2gcv:DeletedInputObject"},
                               {{call("figure")}, "CORVANA:ui:uifigure:UnsupportedFrandelFunctionality"},
                           });
}

}  // namespace
}  // namespace corvana::testing
