/*
 * Checks how data tips are saved and restored. A tip is a child of its axes while it lives, but it
 * is saved as a record in the figure's ApplicationData and made again from there on loading. Older
 * files hold graphics.datatip elements among the children of the axes instead, and these take
 * precedence over the records.
 */
#include "handle2struct/scene_test.h"

using namespace corvana;
using namespace corvana::testing;

namespace {

class DataTips : public SceneTest {
protected:
    Value addTip(const Value& source, double index, const char* orientation = "topright") {
        return make("corvana.graphics.shape.internal.PointDataTip",
                    {"Parent", axes, "DataSource", source, "DataIndex", index, "Orientation", orientation});
    }

    // Saves the figure anew on each call, so the records show its state at that moment.
    Value savedRecords(const char* name = "DatatipInformation") {
        return field(written(save(figure), "ApplicationData"), name);
    }

    /// The children of the first axes in a figure.
    std::vector<Value> contentsOf(const Value& copy) { return oldestFirst(oldestFirst(copy).at(0)); }

    // Its handle, 3.5, is what the old tips name as their Host. Its points are (1, 4), (2, 5) and
    // (3, 6).
    static Value oldLine() {
        return element("line", 3.5, {{"XData", row({1, 2, 3})}, {"YData", row({4, 5, 6})}});
    }
};

TEST_F(DataTips, AreWrittenAsRecordsOfTheFigure) {
    const Value line = call("plot", axes, row({1, 2, 3}), row({4, 5, 6}));
    set(addTip(line, 2, "bottomleft"), "UIContextMenu", call("uicontextmenu", "Parent", figure));
    // This tip sits on the axes and not on a line, so its record has no DataIndex at all, as the
    // null field below shows.
    addTip(axes, 1);
    const Value saved = save(figure);
    EXPECT_EQ(childTypes(saved), std::vector<std::string>{"axes"});
    EXPECT_EQ(childTypes(child(saved, 0)), std::vector<std::string>{"graph2d.lineseries"});

    const Value records = savedRecords();
    ASSERT_EQ(mxGetN(records), 2U);
    // A handle is stored as a complex number: the real part is the object's number, the imaginary
    // part a fixed constant.
    EXPECT_EQ(field(records, "Target"), withImaginary(numberOf(line), 1.63456784214e301));
    EXPECT_EQ(field(records, "DataIndex"), Value(2));
    EXPECT_EQ(field(records, "Position"), row({2, 5, 0}));
    EXPECT_EQ(field(records, "TargetPoint"), row({2, 5, 0}));
    EXPECT_EQ(field(records, "InterpolationFactor"), Value(0));
    EXPECT_EQ(mxGetField(records, 1, "DataIndex"), nullptr);
    // The saved spelling has a hyphen that the property's value, "bottomleft", lacks.
    EXPECT_EQ(field(savedRecords("DatatipTipProperties"), "Orientation"), "bottom-left");
    EXPECT_EQ(field(savedRecords("DatatipTipProperties"), "OrientationMode"), "manual");
}

TEST_F(DataTips, ComeBackOnTheirTargetsOnce) {
    addTip(call("plot", axes, row({4, 5, 6})), 3, "topleft");
    const Value copy = roundTrip(figure, 0);
    const std::vector<Value> contents = contentsOf(copy);
    ASSERT_EQ(contents.size(), 2U);
    EXPECT_EQ(get(contents[1], "DataSource"), contents[0]);
    EXPECT_EQ(get(contents[1], "DataIndex"), Value(3));
    EXPECT_EQ(get(contents[1], "Orientation"), "topleft");

    // The copy must not keep the records it was loaded from: once its tip is deleted, saving and
    // loading it gives the line alone.
    run("delete", contents[1]);
    EXPECT_EQ(contentsOf(roundTrip(copy, 0)).size(), 1U);
}

TEST_F(DataTips, OnAnImageTheIndexIsAPair) {
    const Value image =
        make("corvana.graphics.primitive.Image", {"Parent", axes, "CData", mxCreateDoubleMatrix(4, 10)});
    addTip(image, 25);
    // Index 25 is 24 from zero. Divided by the 10 columns, that is 2 with 4 left over, hence the
    // pair 3 and 5; reading it back gives 2 * 10 + 5 = 25.
    EXPECT_EQ(field(savedRecords(), "DataIndex"), row({3, 5}));
    // The position follows the column order of the data: 24 divided by the 4 rows is 6 with
    // nothing left over, hence x = 7 and y = 1.
    EXPECT_EQ(field(savedRecords(), "Position"), row({7, 1, 0}));
    EXPECT_EQ(get(contentsOf(roundTrip(figure, 0)).at(1), "DataIndex"), Value(25));
    set(image, "CData", empty());
    // With no image data there are no columns to divide by, so the index is written as it is.
    EXPECT_EQ(field(savedRecords(), "DataIndex"), Value(25));
}

TEST_F(DataTips, AnOldElementIsRestoredInPlaceOfTheFiguresRecords) {
    const Value records = structure({{"DatatipInformation", structure({{"Target", 3.5}, {"DataIndex", 1}})}});
    // The tip stands before its host, so the host can't be looked up until the line has been built
    // as well. Its position is nearest to the third point, (3, 6), whereas the figure's record
    // says index 1.
    const Value tip = element("graphics.datatip", 4.5,
                              {{"Host", 3.5},
                               {"Position", row({2.9, 6})},
                               {"Orientation", "bottom-right"},
                               {"UpdateFcn", "describe"},
                               {"Tag", "ignored"}});
    const Value copy = rebuild(
        element("figure", 1, {{"ApplicationData", records}}, {element("axes", 2.5, {}, {tip, oldLine()})}),
        0);
    const std::vector<Value> contents = contentsOf(copy);
    // Three children would mean that the record had been restored alongside the element.
    ASSERT_EQ(contents.size(), 2U);
    EXPECT_EQ(get(contents[1], "DataSource"), contents[0]);
    EXPECT_EQ(get(contents[1], "DataIndex"), Value(3));
    EXPECT_EQ(get(contents[1], "Orientation"), "bottomright");
    EXPECT_EQ(get(contents[1], "Tag"), "");
    // The old tip carried the update function itself; now it belongs to the figure's data cursor
    // state.
    EXPECT_EQ(get(get(copy, "DataCursorState"), "UpdateFcn"), "describe");
    EXPECT_EQ(get(contentsOf(roundTrip(copy, 0)).at(1), "DataIndex"), Value(3));
}

TEST_F(DataTips, OldElementsWithoutATargetOrAFigureGiveNoTip) {
    const auto tip = [](Fields properties) { return element("graphics.datatip", 4.5, properties); };
    // No host, a text, an empty value and a number that no element has: each of these tips is
    // dropped, and the line remains.
    EXPECT_EQ(oldestFirst(rebuildInAxes({tip({}), tip({{"Host", "line"}}), tip({{"Host", empty()}}),
                                         tip({{"Host", 99.5}}), oldLine()}))
                  .size(),
              1U);
    // The host is sound here, but axes rebuilt under "none" have no figure.
    EXPECT_EQ(
        oldestFirst(rebuild(element("axes", 2.5, {}, {oldLine(), tip({{"Host", 3.5}})}), "none")).size(), 1U);
    // A bad position or orientation is no reason to drop a tip whose host is found.
    EXPECT_EQ(oldestFirst(rebuildInAxes(
                              {oldLine(), tip({{"Host", 3.5}, {"Position", cell({})}, {"Orientation", 1}})}))
                  .size(),
              2U);
}

}  // namespace
