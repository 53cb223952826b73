// Rebuilding from structures written by hand, as old files have them.
#include <cmath>

#include <corvana/interpreter.h>

#include "graphics/graphics_object.h"
#include "handle2struct/converter.h"
#include "handle2struct/handle_references.h"
#include "handle2struct/save_test.h"
#include "handle2struct/series_info.h"
#include "handle2struct/services.h"
#include "support/numbers.h"

namespace corvana::testing {
namespace {

using namespace vqbuiltins::handle2struct;

// Rebuilds graphics objects from save structures written by hand and checks what the loader keeps,
// replaces, drops or refuses. A test describes elements by type, handle, properties, children and
// special values, wraps them with byHand, passes them to rebuild or straight to struct2handle, and
// then queries the new objects. The fixture's figure serves as a parent and as the source of
// default values to compare with. Child lists come back with the element saved last in front, and
// the indexes in the checks rely on that. Some tests call the converter, the series groups and the
// type mapper directly.
class Reading : public SaveTest {
protected:
    // The structure holds a single element, so the result is one axes that callers can hand
    // straight to get. The property list is taken by value and moved into that element.
    Value rebuildAxes(Fields properties) {
        return rebuild(byHand({{"axes", 1.5, std::move(properties)}}), figure);
    }

    // The handle stays in the real part. A plain whole number such as 3 is left alone by the
    // loader, but with this imaginary part it is read as a reference. The exact imaginary value
    // matters: 2.5 with an imaginary part of 1 stays a number.
    static Value tagged(double handle) { return withImaginary(handle, 1.63456784214e301); }

    // googletest builds a new fixture for each test, so what one test sets on this figure cannot
    // reach the next one through this member.
    Value figure = call("figure");
};

TEST_F(Reading, RejectsBadArguments) {
    // Three elements make the number of parents matter. Two parents are neither one for all nor
    // one for each, so that list is refused for its size, while a single value that is no usable
    // parent is refused for what it is.
    const Value three = byHand({{"axes", 1}, {"axes", 2}, {"axes", 3}});
    const std::string_view badStructure = "CORVANA:struct2handle:InvalidSaveStructure";
    const std::string_view badParent = "CORVANA:struct2handle:InvalidParentHandle";
    // The structure cases work from the outside in: no structure at all, missing fields, an empty
    // type name, an empty handle, a child whose handle is text, and special values held in a cell.
    // The parent "none" is accepted in those rows but "None" is not, so that word is compared with
    // regard to case.
    expectErrors("struct2handle", {{{1, "none"}, badStructure},
                                   {{structure({{"type", "axes"}}), "none"}, badStructure},
                                   {{byHand({{"", 1}}), "none"}, badStructure},
                                   {{byHand({{"axes", Value()}}), "none"}, badStructure},
                                   {{byHand({{"axes", 1, {}, {{"line", "two"}}}}), "none"}, badStructure},
                                   {{byHand({{"axes", 1, {}, {}, cell({})}}), "none"}, badStructure},
                                   {{three, "None"}, badParent},
                                   {{three, 0.123}, badParent},
                                   {{three, cell({figure})}, badParent},
                                   {{three, row({0.1, 0.2})}, "CORVANA:struct2handle:InvalidParentSize"},
                                   {{three, figure, "all", "conv"}, "CORVANA:struct2handle:InvalidOption"}});
    // Having no elements is no error: a well-formed but empty structure gives a result with zero
    // columns.
    EXPECT_EQ(mxGetN(rebuild(byHand({}))), 0U);
}

TEST_F(Reading, RebuildsALegacyFigure) {
    Value postLoadInputs;
    // The inputs are only recorded here, because the test cannot name the new axes until rebuild
    // has returned.
    const Value postLoad = mxCreateFunctionHandle([&](const Call& call) {
        postLoadInputs = cell({call[0], call[1]});
    });
    // The closing column holds one-based positions of children that serve as labels. Its 2 picks
    // the second child, the text at 12.5, which becomes the title; 0, 9 and NaN match none of the
    // five children and are passed over. The first text is dropped for its tag, and the unknown
    // type takes the line inside it along.
    const Element axes{
        "axes",
        10.5,
        {{"XColor", row({0, 0, 0})},
         {"YColor", row({0, 0, 0.1})},
         {"ZColor", "red"},
         {"DrawMode", "normal"},
         {"ApplicationData", structure({{"PostDeserializeFcn", postLoad}, {"inLayout", 1}})}},
        {{"text", 11.5, {{"Tag", "legenddeleteproxy"}}},
         {"text", 12.5, {{"String", "old title"}, {"Position", row({1, 2, 0})}, {"Rotation", 5}}},
         {"graph2d.lineseries", 13.5, {{"YData", row({3, 4})}, {"LineWidth", -1}, {"Gone", 1}}},
         {"no.such.type", 14.5, {}, {{"line", 15.5}}},
         {"text", 16.5, {{"XLimInclude", "off"}}}},
        column({2, 0, 9, std::nan("")})};
    // Position stands before Units in this list, yet the check below expects 1, 1, 4, 3 in inches.
    // The loader therefore cannot simply apply properties in the order given, or the numbers would
    // be taken in the units of a new figure.
    const Value made = rebuild(byHand({{"figure",
                                        1,
                                        {{"Color", row({0.8, 0.8, 0.8})},
                                         {"IntegerHandle", "off"},
                                         {"Position", row({1, 1, 4, 3})},
                                         {"Units", "inches"},
                                         {"DefaultLineMarker", "x"},
                                         {"DefaultNothing", 1}},
                                        {axes}}}));
    // One warning in all. The unknown type reports itself, but the line inside it, the property
    // Gone, the refused LineWidth of -1 and DefaultNothing pass silently.
    EXPECT_EQ(takeWarnings(), Names{"CORVANA:struct2handle:UnrecognizedObjectType"});
    // The saved grey of 0.8 is not carried over: the rebuilt figure has the colour of one made
    // afresh.
    EXPECT_EQ(get(made, "Color"), get(figure, "Color"));
    EXPECT_EQ(get(made, "Position"), row({1, 1, 4, 3}));
    EXPECT_EQ(get(made, "Number"), empty());

    const Value newAxes = childrenOf(made).at(0);
    EXPECT_EQ(postLoadInputs, cell({newAxes, "load"}));
    // The layout entry is removed on loading, while the function's entry stays although it has
    // already run.
    EXPECT_EQ(namesOf(get(newAxes, "ApplicationData")), Names{"PostDeserializeFcn"});
    // Black is not applied to XColor, whose mode stays auto, whereas the nearly black 0, 0, 0.1 of
    // YColor is kept exactly. DrawMode is read into SortMethod, where normal turns into depth.
    EXPECT_EQ(call("get", newAxes, cell({"XColorMode", "YColor", "ZColor", "SortMethod"})),
              cell({"auto", row({0, 0, 0.1}), row({1, 0, 0}), "depth"}));
    // Text and rotation reach the title, yet both modes stay auto: values taken from the saved
    // label must not pin it as if they had been chosen by hand.
    EXPECT_EQ(
        call("get", get(newAxes, "Title"), cell({"String", "Rotation", "RotationMode", "PositionMode"})),
        cell({"old title", 5, "auto", "auto"}));

    const std::vector<Value> children = childrenOf(newAxes);
    // Of the five saved children one became the title and two were dropped. The text at 16.5 was
    // saved last and so comes first, ahead of the series. Asserting the count keeps the indexes
    // below within range.
    ASSERT_EQ(children.size(), 2U);
    EXPECT_EQ(get(children[0], "XLimInclude"), Value("on"));
    EXPECT_EQ(mxGetClassName(children[1]), "corvana.graphics.chart.primitive.Line");
    // The width of -1 is refused and leaves 0.5 in place. The marker comes from the saved figure's
    // DefaultLineMarker, so that default has to be in force by the time the line is made.
    EXPECT_EQ(call("get", children[1], cell({"YData", "LineWidth", "Marker"})),
              cell({row({3, 4}), 0.5, "x"}));
}

TEST_F(Reading, DropsOnlyTheLegacyColormapAndColourOrder) {
    std::vector<double> entries(192);
    // One colour channel as a trapezoid in steps of 1/16: zero up to index rise, climbing for 16
    // entries, level for 16, then falling for 16. With a rise of 7, index 8 gives 1/16, 23 to 39
    // give 1, 40 gives 15/16 and 55 is back at 0; the max keeps later entries from going negative.
    // A rise of -9 starts part of the way up, at 9/16.
    const auto ramp = [](int i, int rise) {
        return (i <= rise        ? 0
                : i <= rise + 16 ? i - rise
                : i <= rise + 32 ? 16
                                 : std::max(0, rise + 48 - i)) /
               16.0;
    };
    // The vector is laid out by columns, 64 entries for each channel, so that reshaping it to 64
    // by 3 puts one colour in each row.
    for (int i = 0; i < 64; ++i) {
        entries[i] = ramp(i, 23);
        entries[64 + i] = ramp(i, 7);
        entries[128 + i] = ramp(i, -9);
    }
    // Captures entries by reference, so the second call sees the value changed in between.
    const auto rowsAfterLoading = [&] {
        return mxGetM(get(rebuild(byHand({{"figure", 1, {{"Colormap", reshaped(row(entries), {64, 3})}}}})),
                          "Colormap"));
    };
    // The legacy map is dropped and the figure keeps its own. Comparing row counts can only show
    // this as long as a new figure's colormap does not have 64 rows itself.
    EXPECT_EQ(rowsAfterLoading(), mxGetM(get(figure, "Colormap")));
    // Changes the red of the first row from 0 to 0.5. One differing entry is enough for the map to
    // count as the user's own and to be kept whole.
    entries[0] = 0.5;
    EXPECT_EQ(rowsAfterLoading(), 64U);

    const Value order = rows({{0, 0, 1},
                              {0, 0.5, 0},
                              {1, 0, 0},
                              {0, 0.75, 0.75},
                              {0.75, 0, 0.75},
                              {0.75, 0.75, 0},
                              {0.25, 0.25, 0.25}});
    // An auto mode shows that the order was not set at all; a check of the colours alone could not
    // tell this from setting equal ones.
    EXPECT_EQ(get(rebuildAxes({{"ColorOrder", order}}), "ColorOrderMode"), Value("auto"));
}

TEST_F(Reading, GivesEachElementItsOwnParentAndHonoursSerializable) {
    const Value parents = objects({call("axes"), call("axes"), call("axes")});
    // Serializable is read without regard to case, since "ON" lets the first line through. The
    // text does not mention the property and is rebuilt as well.
    const Value saved = byHand(
        {{"line", 1.5, {{"Serializable", "ON"}}}, {"line", 2.5, {{"Serializable", "off"}}}, {"text", 3.5}});
    const std::vector<Value> made = elementsOf(rebuild(saved, parents));
    ASSERT_EQ(made.size(), 2U);
    // The skipped line still uses up its parent. The text is the second object made but the third
    // element saved, so it belongs in the third axes; counting only the objects made would put it
    // in the second.
    EXPECT_EQ(get(made[1], "Parent"), elementsOf(parents)[2]);
    // With the option "All" the line marked off is rebuilt too, which gives three objects.
    EXPECT_EQ(mxGetN(call("struct2handle", saved, "none", "All")), 3U);
}

TEST_F(Reading, ResolvesOnlyWhatMustBeAReference) {
    // Values that look like references but have to stay as they are: a row in which 9.5 matches no
    // element, an untagged whole number, a foreign imaginary part, a tagged NaN, a sparse 2.5, a
    // row of 1001 entries, and NaN, although an element below was saved with NaN as its handle.
    const Value kept = cell({row({2.5, 9.5}), 3, withImaginary(2.5, 1), tagged(std::nan("")), sparse(2.5),
                             row(std::vector<double>(1001, 2.5)), std::nan("")});
    const Value data =
        structure({{"kept", kept}, {"plain", row({2.5, 2.5})}, {"whole", tagged(3)}, {"lost", tagged(9.5)}});
    // The first line refers to elements that follow it, so references can only be resolved once
    // those have been made. The handle 2.5 occurs twice; the checks expect the earlier element,
    // made[1], and not the text at the end.
    const std::vector<Value> made =
        elementsOf(rebuild(byHand({{"line", std::nan(""), {{"UserData", data}, {"LineWidth", 2.5}}},
                                   {"line", 2.5},
                                   {"text", 3},
                                   {"text", 2.5}})));
    const Value loaded = get(made.at(0), "UserData");
    EXPECT_EQ(field(loaded, "kept"), kept);
    EXPECT_EQ(field(loaded, "plain"), reshaped(objects({made[1], made[1]}), {1, 2}));
    EXPECT_EQ(field(loaded, "whole"), made[2]);
    // A tagged number is a reference even when nothing was saved under it, so 9.5 becomes a
    // placeholder and does not survive as a number.
    EXPECT_EQ(mxGetClassName(field(loaded, "lost")), "corvana.graphics.GraphicsPlaceholder");
    // LineWidth equals a saved handle too, but this property holds a number and must not be
    // resolved.
    EXPECT_EQ(get(made[0], "LineWidth"), Value(2.5));
}

TEST_F(Reading, SharesWhatItLeavesAlone) {
    const Value line = call("line");
    const HandleMap handles{{2.5, omGetArrayElement(line, 0)}};
    // Comparing the pointers shows that the same array comes back; an equal copy would fail here.
    for (const Value& empty :
         {cell({}), Value(mxCreateStructMatrix(0, 1, {"a"})), reshaped(cell({}), {0, 3})})
        EXPECT_EQ(convertHandlesToObjects(empty, handles).get(), empty.get());

    const Value emptyCell = cell({});
    const Value text = Value("note");
    // Only the second entry is a reference. The outer cell has to be new to hold the line, but its
    // other entries are still the arrays put in, even the text inside the inner cell.
    const Value value = cell({emptyCell, 2.5, text, cell({text})});
    const Value read = convertHandlesToObjects(value, handles);
    EXPECT_EQ(mxGetCell(read, 0), emptyCell.get());
    EXPECT_EQ(Value(mxGetCell(read, 1)), line);
    EXPECT_EQ(mxGetCell(read, 2), text.get());
    EXPECT_EQ(mxGetCell(mxGetCell(read, 3), 0), text.get());
    // Converting leaves its input untouched: the original still holds the number.
    EXPECT_EQ(Value(mxGetCell(value, 1)), Value(2.5));

    // Writing copies every cell array, also when nothing in it changes.
    EXPECT_NE(ConvertObjectsToHandles(emptyCell, false).get(), emptyCell.get());
    EXPECT_EQ(ConvertObjectsToHandles(text, false).get(), text.get());
}

TEST_F(Reading, RebuildsValuesNestedToAnyDepthWithTheirSiblings) {
    constexpr std::size_t depth = 300;
    // The tagged and the plain form of the sibling's handle are both references, since 3.5 is not
    // whole; the text beside them must come through unchanged.
    const Value references = cell({tagged(3.5), 3.5, "note"});
    struct Case {
        const char* saved;
        const char* property;
        bool alternating;
    };
    // The same value is stored once under a property the line has and once under a name starting
    // with i_, which is read back as Deep without the prefix.
    for (const auto& [name, property, alternating] :
         {Case{"UserData", "UserData", false}, Case{"i_Deep", "Deep", true}}) {
        const Value deep = nestedIn(references, depth, alternating);
        const Element deepLine{"line", 2.5, {{name, deep}, {"Tag", "deep"}}};
        // The sibling is saved after the line that refers to it, and must still be rebuilt beside
        // the deeply nested value.
        const Value saved =
            byHand({{"figure", 1, {}, {{"axes", 1.5, {}, {deepLine, {"line", 3.5, {{"Tag", "sibling"}}}}}}}});
        // Called with a parent only, struct2handle leaves the references as the numbers saved, so
        // both readings of the same structure are compared.
        for (const bool convert : {true, false}) {
            SCOPED_TRACE(::testing::Message() << name << (convert ? " converted" : " as saved"));
            const Value made = convert ? rebuild(saved) : call("struct2handle", saved, "none");
            const std::vector<Value> rebuilt = childrenOf(childrenOf(made).at(0));
            const Value sibling = withTag(rebuilt, "sibling");
            ASSERT_EQ(rebuilt.size(), 2U);
            ASSERT_TRUE(sibling);
            const Value inner = innermostOf(get(withTag(rebuilt, "deep"), property), depth);
            EXPECT_EQ(inner, convert ? cell({sibling, sibling, "note"}) : references);
        }
    }
}

TEST_F(Reading, RestoresCreationCallbacksWithoutRunningThem) {
    const Value axes = call("axes");
    // Either callback fails the test if it runs, so the checks below cover the stored values while
    // these cover that loading does not call them.
    const Value inherited = callback([](const Value&) { FAIL(); }),
                own = callback([](const Value&) { FAIL(); });
    // The series saves no callback and gets this default through its parents; the line's own
    // callback has to win over it.
    run("set", figure, "DefaultLineCreateFcn", inherited);
    const auto made =
        elementsOf(rebuild(byHand({{"graph2d.lineseries", 1}, {"line", 2, {{"CreateFcn", own}}}}), axes));
    EXPECT_EQ(get(made.at(0), "CreateFcn"), inherited);
    EXPECT_EQ(get(made.at(1), "CreateFcn"), own);
}

TEST_F(Reading, HandsTheShapesOfAnOverlayToTheFiguresPane) {
    const Value saved =
        byHand({{"scribe.scribeaxes", 1.5, {}, {{"scribe.line", 2.5, {}, {{"scribe.scribepin", 3.5}}}}}});
    const Value pane = rebuild(saved, figure);
    // A second load into the same figure returns the pane already there and adds its shapes to it,
    // which is why two lines are found below.
    EXPECT_EQ(rebuild(saved, figure), pane);
    // The pane does not show up among the ordinary children, so the full listing is needed to see
    // that there is exactly one.
    EXPECT_EQ(asGraphics(objectOf(figure))->children(GraphicsObject::Listing::all),
              ObjectList{objectOf(pane)});
    EXPECT_EQ(call("get", get(pane, "Children"), "Type"), reshaped(cell({"lineshape", "lineshape"}), {2, 1}));
    // The pin saved inside the line is not rebuilt as a child of it.
    EXPECT_EQ(childrenOf(childrenOf(pane)[0]).size(), 0U);
}

TEST_F(Reading, UndoesTheRoomMadeForOuterLegends) {
    // Insets run left, bottom, right, top. The position is 0.34 wide, which is 1 - 0.1 - 0.05 =
    // 0.85 of the outer box, hence a width of 0.4; likewise 0.51 / 0.85 = 0.6 for the height.
    const Value position = row({0.2, 0.2, 0.34, 0.51}), loose = row({0.1, 0.1, 0.05, 0.05});
    const Value inset = row({0.25, 0.5, 0.25, 0});
    // The last argument is the position the axes should have if nobody moved it after the room was
    // made. When it differs from the saved Position, the loader leaves the position alone.
    const auto notes = [&](const Value& original, const Value& expected) {
        return std::pair("ApplicationData", structure({{"LegendColorbarOuterList", tagged(7.5)},
                                                       {"LegendColorbarOriginalInset", original},
                                                       {"LegendComputePosCache", position},
                                                       {"LegendColorbarExpectedPosition", expected}}));
    };
    // The outer box is 0.4 by 0.6, from (0.16, 0.14).
    const Value undone = rebuildAxes({{"Position", position}, {"LooseInset", loose}, notes(inset, position)});
    // The original inset is laid into the outer box: left 0.16 + 0.25 * 0.4 = 0.26, bottom 0.14 +
    // 0.5 * 0.6 = 0.44, width 0.4 * 0.5 = 0.2 and height 0.6 * 0.5 = 0.3.
    EXPECT_TRUE(isNear(get(undone, "Position"), row({0.26, 0.44, 0.2, 0.3})));
    EXPECT_EQ(namesOf(get(undone, "ApplicationData")), Names{});
    // A side whose labels reached past the outer box was noted as negative.
    const Value overhanging = rebuildAxes(
        {{"Position", position}, {"LooseInset", loose}, notes(row({-0.01, 0.11, 0.095, 0.075}), position)});
    // The negative left side widens the axes beyond the box: left 0.16 - 0.01 * 0.4 = 0.156 and
    // width 0.4 * (1 + 0.01 - 0.095) = 0.366.
    EXPECT_TRUE(isNear(get(overhanging, "Position"), row({0.156, 0.206, 0.366, 0.489})));
    // Notes of another numeric class are read as their values.
    const Value inSingles = rebuildAxes({{"Position", position},
                                         {"LooseInset", as(mxClassID::float32, loose)},
                                         notes(as(mxClassID::float32, inset), position)});
    EXPECT_TRUE(isNear(get(inSingles, "Position"), row({0.26, 0.44, 0.2, 0.3})));

    // Here the inset is a fraction of the figure's 560 by 420 pixels.
    const Value inPixels = rebuildAxes({{"Units", "pixels"},
                                        {"Position", row({50, 50, 400, 300})},
                                        {"LooseInset", row({10, 10, 10, 10})},
                                        notes(inset, position)});
    // The loose inset is 10 pixels a side, so the outer box is 40, 40, 420, 320. The original
    // inset amounts to 140, 210, 140 and 0 pixels, which gives 40 + 140 = 180 and 40 + 210 = 250,
    // with 420 - 280 = 140 by 320 - 210 = 110.
    EXPECT_TRUE(isNear(get(inPixels, "Position"), row({180, 250, 140, 110})));

    const Value moved = rebuildAxes({{"Position", position}, {"LooseInset", loose}, notes(inset, loose)});
    EXPECT_EQ(get(moved, "Position"), position);
    EXPECT_EQ(field(call("getappdata", moved, "LayoutInfo"), "MakeRoom"), Value(false));
    // Without a saved LooseInset the original one from the notes is used; a saved one takes
    // precedence, as the next check shows.
    EXPECT_EQ(get(rebuildAxes({notes(inset, position)}), "LooseInset"), inset);
    EXPECT_EQ(get(rebuildAxes({{"LooseInset", loose}, notes(inset, position)}), "LooseInset"), loose);

    // Notes that cannot be used leave the position as saved: an original inset of one number, a
    // missing loose inset, and one whose left and right add up to 1, which would leave no width to
    // divide by.
    for (const auto& [original, loaded] :
         {std::pair(Value(0.1), loose), {inset, Value()}, {inset, row({0.5, 0, 0.5, 0})}}) {
        const Value axes =
            rebuildAxes({{"Position", position}, {"LooseInset", loaded}, notes(original, position)});
        EXPECT_EQ(get(axes, "Position"), position);
    }
}

TEST_F(Reading, DeletesWhatItCreatedWhenItFails) {
    constexpr std::string_view warning = "CORVANA:Figure:SetPosition";
    // The warning has to be off while objects are being loaded, and back on afterwards even though
    // this callback throws.
    const Value failing = callback([&](const Value&) {
        EXPECT_FALSE(utGetWarningStatus(utGetWarningManagerContext(), warning));
        fail("test:failed", "The callback failed.");
    });
    const Element axes{"axes", 5.5, {{"ApplicationData", structure({{"PostDeserializeFcn", failing}})}}};
    const Value root = call("double2zobj", 0);
    EXPECT_EQ(errorOf([&] {
                  rebuild(byHand({{"figure", 2}, {"root", 0, {}, {{"figure", 3, {}, {axes}}}}}));
              }),
              "test:failed");
    // The failure comes in the second figure, but the first, already complete, is deleted as well.
    // The root existed before and keeps only the fixture's figure.
    EXPECT_EQ(get(root, "Children"), figure);
    EXPECT_TRUE(utGetWarningStatus(utGetWarningManagerContext(), warning));

    const Value saved = byHand({{"scribe.scribeaxes", 1.5, {}, {{"scribe.arrow", 2.5}}}, axes});
    EXPECT_EQ(errorOf([&] { rebuild(saved, figure); }), "test:failed");
    EXPECT_EQ(asGraphics(objectOf(figure))->children(GraphicsObject::Listing::all), ObjectList{});

    // Now the pane is there before loading. The failed load may take back the arrow it added, but
    // must not delete a pane it did not create.
    const Value pane = make("corvana.graphics.shape.internal.AnnotationPane", {"Parent", figure});
    EXPECT_EQ(errorOf([&] { rebuild(saved, figure); }), "test:failed");
    EXPECT_FALSE(isDeleted(pane));
    EXPECT_EQ(childrenOf(pane).size() + childrenOf(figure).size(), 0U);
}

TEST_F(Reading, SkipsAPostLoadFunctionOrUnitsOfTheWrongKindAndRebuildsTheRest) {
    bool ran = false;
    // Binding the name means the text "postload" could be run if the loader looked it up, so ran
    // would show it.
    runtime.bindFunction("postload", [&](const Call&) { ran = true; });
    const Element sibling{"axes", 3.5, {{"Tag", "sibling"}}};
    // The sibling is saved last and so is listed first. The checks here are EXPECT because
    // googletest's ASSERT macros cannot be used in a function that returns a value; at throws if
    // an object is missing.
    const auto rebuiltAxes = [&](const Element& axes) {
        const std::vector<Value> made = childrenOf(rebuild(byHand({{"figure", 1, {}, {axes, sibling}}})));
        EXPECT_EQ(made.size(), 2U);
        EXPECT_EQ(get(made.at(0), "Tag"), Value("sibling"));
        return made.at(1);
    };
    for (const Value& notAFunction :
         {Value("postload"), Value(5), cell({mxCreateFunctionHandle("postload")})}) {
        SCOPED_TRACE(notAFunction);
        const Value data = structure({{"PostDeserializeFcn", notAFunction}});
        EXPECT_EQ(get(rebuiltAxes({"axes", 2.5, {{"ApplicationData", data}, {"Tag", "own"}}}), "Tag"),
                  Value("own"));
        EXPECT_FALSE(ran);
    }

    // Units that the axes refuses leave it in its own, in which the position is then undone.
    const Value position = row({0.2, 0.2, 0.34, 0.51});
    const Value data = structure({{"LegendColorbarOuterList", tagged(7.5)},
                                  {"LegendColorbarOriginalInset", row({0.25, 0.5, 0.25, 0})},
                                  {"LegendComputePosCache", position},
                                  {"LegendColorbarExpectedPosition", position}});
    const Value axes = rebuiltAxes({"axes",
                                    2.5,
                                    {{"Units", "furlongs"},
                                     {"Position", position},
                                     {"LooseInset", row({0.1, 0.1, 0.05, 0.05})},
                                     {"ApplicationData", data}}});
    // The refused units leave the axes in normalized, and the undone position equals the one
    // worked out from the same numbers in UndoesTheRoomMadeForOuterLegends.
    EXPECT_EQ(get(axes, "Units"), Value("normalized"));
    EXPECT_TRUE(isNear(get(axes, "Position"), row({0.26, 0.44, 0.2, 0.3})));
}

TEST_F(Reading, SurvivesAnyValueInAnyProperty) {
    // The sparse and complex rows have four entries like a position or an inset, so a test of the
    // length alone does not stop them.
    const Value odd[] = {empty(),
                         0.5,
                         -1e300,
                         std::nan(""),
                         "text",
                         cell({Value()}),
                         structure({}),
                         sparse(row({0, 1, 0, 1})),
                         withImaginary(row({1, 1, 1, 1}), row({1, 1, 1, 1})),
                         byHand({}),
                         figure};
    for (const Value& value : odd) {
        const Value data = structure({{"SerializedBehaviorV7", value},
                                      {"SerializedAnnotationV7", value},
                                      {"DatatipInformation", structure({{"Target", value}})},
                                      {"LegendColorbarOuterList", value},
                                      {"LegendColorbarOriginalInset", value},
                                      {"LegendComputePosCache", value},
                                      {"LegendColorbarExpectedPosition", value}});
        Fields common{{"ApplicationData", data},
                      {"i_", value},
                      {"i_Own", value},
                      {"i_Visible", value},
                      {"DefaultLineColor", value}};
        for (const char* name :
             {"DisplayName", "Tag", "Color", "XColor", "DrawMode", "LooseInset", "Faces", "ZRuler"})
            common.emplace_back(name, value);
        // Special values of another class would have the whole structure refused, so those rounds
        // use a column instead: child 1 named twice, a fraction and a negative number.
        const Value special = mxIsDouble(value) ? value : column({1, 1, 0.5, -3});
        const Element axes{"axes",
                           2.5,
                           common,
                           {{"text", 3.5, common}, {"patch", 4.5, common}, {"line", 5.5, common}},
                           special};
        const Value made = rebuild(byHand({{"figure", 1, common, {axes}}}));
        // Three children are saved, but the special values may turn the first text into a label,
        // so two is the least that must remain.
        EXPECT_GE(childrenOf(childrenOf(made).at(0)).size(), 2U) << value;
    }
}

TEST_F(Reading, PlotsAGroupOfSeriesInOneCall) {
    const Value axes = call("axes");
    std::vector<Value> seen;
    // Stands in for the plotting function: it notes its inputs and the state of the axes during
    // the call, and returns two existing objects as the series.
    runtime.bindFunction("bar", [&](const Call& plot) {
        seen = {plot[0], plot[1], plot[3], get(axes, "NextPlot")};
        plot.give(objects({axes, figure}));
    });
    VQStructConverter owner(objectOf(axes), "axes");
    const SeriesInfoPtr group = owner.getBarSeriesInfo(2);
    // The same group is handed out until both of its series have data; only then does the owner
    // start another.
    for (const Value& data : {column({1, 2}), as(mxClassID::uint8, row({3, 4, 5}))}) {
        EXPECT_EQ(owner.getBarSeriesInfo(2), group);
        group->addXData(data);
        group->addYData(data);
    }
    EXPECT_NE(owner.getBarSeriesInfo(2), group);
    // The objects come in the order the plot returned them, followed by a null pointer once they
    // are used up.
    for (const COSInterfacePtr& expected : {objectOf(axes), objectOf(figure), COSInterfacePtr()})
        EXPECT_EQ(group->nextSeriesObject(), expected);
    // Each series becomes one column of doubles, whatever its shape or class was, and the shorter
    // one is filled up with NaN.
    const Value padded = rows({{1, 3}, {2, 4}, {std::nan(""), 5}});
    EXPECT_EQ(seen, (std::vector<Value>{padded, padded, axes, "add"}));
    // NextPlot was add during the call, which keeps what the axes already holds, and has to be put
    // back afterwards.
    EXPECT_EQ(get(axes, "NextPlot"), Value("replace"));

    // Turning hold off now throws, and nextSeriesObject must pass that error on. Only one of the
    // group's two series is filled, and the plot is made all the same.
    runtime.bindFunction("hold", [](const Call& hold) {
        if (Value(hold[1]) == Value("off")) fail("test:failed", "Hold stays on.");
    });
    const SeriesInfoPtr last = owner.getBarSeriesInfo(2);
    last->addXData(Value(1));
    last->addYData(Value(1));
    EXPECT_EQ(errorOf([&] { last->nextSeriesObject(); }), "test:failed");
}

TEST_F(Reading, EveryLegacyTypeNamesAClassThatIsWrittenUnderIt) {
    for (const std::string_view type : {"graph2d.lineseries",
                                        "graph2d.annotationlayer",
                                        "graph2d.arrow",
                                        "graph2d.constantline",
                                        "graph2d.constantlineseries",
                                        "graph2d.functionline",
                                        "graph3d.surfaceplot",
                                        "graphics.datatip",
                                        "scribe.legend",
                                        "scribe.colorbar",
                                        "scribe.arrow",
                                        "scribe.doublearrow",
                                        "scribe.textarrow",
                                        "scribe.line",
                                        "scribe.scriberect",
                                        "scribe.scribeellipse",
                                        "scribe.textbox",
                                        "scribe.scribeaxes",
                                        "scribe.scribepin",
                                        "specgraph.barseries",
                                        "specgraph.baseline",
                                        "specgraph.stemseries",
                                        "specgraph.contourgroup",
                                        "specgraph.areaseries",
                                        "specgraph.errorbarseries",
                                        "specgraph.scattergroup",
                                        "specgraph.stairseries",
                                        "specgraph.quivergroup",
                                        "uitools.uibuttongroup",
                                        "uitools.uitabgroup",
                                        "uitools.uitab",
                                        "graphics.zoombehavior",
                                        "graphics.ploteditbehavior",
                                        "graphics.printbehavior",
                                        "graphics.panbehavior",
                                        "graphics.rotate3dbehavior",
                                        "graphics.datacursorbehavior",
                                        "graphics.crvcodegenbehavior",
                                        "graphics.datadescriptorbehavior",
                                        "objutil.plottoolsbehavior",
                                        "datamanager.linkbehavior",
                                        "datamanager.brushbehavior",
                                        "corvana.graphics.axis.PolarAxes",
                                        "corvana.ui.control.UIAxes"}) {
        const std::string className = mapLegacyClassName(type);
        EXPECT_TRUE(zobj::COSClass::getClass(zobj::internal::findInterned(className))) << type;
        // Two old names share a class with another name in the list, and a class can be written
        // under one name only. Everything else has to come back as it was read.
        const std::string_view written = type == "graph2d.constantlineseries" ? "graph2d.constantline"
                                         : type == "scribe.scribeaxes"        ? "graph2d.annotationlayer"
                                                                              : type;
        EXPECT_EQ(mapToLegacyClassName(className), written);
    }
}

TEST_F(Reading, MapsTypeNamesThroughAReplaceableService) {
    struct AllTexts final : ClassMapper {
        std::string mapClassName(std::string_view) override { return "corvana.graphics.primitive.Text"; }
    };
    const Value saved = byHand({{"line", 1}});
    EXPECT_EQ(get(rebuild(saved), "Type"), Value("line"));
    {
        // The mapper is never passed to anything: it takes effect while it exists, and destroying
        // it at the end of the block restores the usual mapping.
        const auto mapper = std::make_unique<AllTexts>();
        EXPECT_EQ(typesOf(save(rebuild(saved))), Names{"text"});
    }
    EXPECT_EQ(get(rebuild(saved), "Type"), Value("line"));
    // The retriever gives a handle for a name to which this test binds no function.
    EXPECT_EQ(mxGetFunctionName(getFunctionHandleRetriever().getFunctionHandle("later").get()), "later");
}

}  // namespace
}  // namespace corvana::testing
