/*
 * Checks how legends and colorbars are saved in the old form, as axes elements with extra
 * properties, and how they are rebuilt from it. The shared fixture attaches them to an axes and
 * looks up how that axes lists them. For each kind, some tests save a live object and compare the
 * elements or bring it back, while others feed hand-written elements to load, which stand for old
 * files with missing, odd or contradictory values. Handles in such elements are plain numbers,
 * which the rebuilt objects have to be matched to.
 */
#include <algorithm>

#include <corvana/coded_arrays.h>
#include <corvana/interpreter.h>

#include "handle2struct/scene_test.h"

using namespace corvana;
using namespace corvana::testing;

namespace {

class Illustration : public SceneTest {
protected:
    Value add(std::string_view className, std::vector<Value> pairs) {
        // Parent and Axes go in front, so the properties of the caller are set on an object that
        // already has its axes.
        pairs.insert(pairs.begin(), {"Parent", figure, "Axes", axes});
        return make(concat("corvana.graphics.illustration.", className), pairs);
    }

    /// "Inner", "Outer" or nothing: where the saved axes lists the object.
    std::string listOf(const Value& object) {
        const Value data = written(child(save(figure), 0), "ApplicationData");
        for (const char* side : {"Inner", "Outer"}) {
            // The axes may have been saved without application data, and then there is no list to
            // look into.
            const mxArray* list =
                data ? mxGetField(data, 0, concat("LegendColorbar", side, "List")) : nullptr;
            // mxGetScalar reads the first number of a list, which is enough while a test has one
            // such object per list.
            if (list && mxGetScalar(list) == numberOf(object)) return side;
        }
        return "";
    }
};

class Colorbar : public Illustration {
protected:
    // Counts on the colorbar being the figure's second child, behind the axes, and on the image
    // being its first.
    Value savedImage() { return child(child(save(figure), 1), 0); }
    Value load(Fields properties) { return rebuild(element("scribe.colorbar", 2.5, properties), figure); }
};

TEST_F(Colorbar, IsWrittenAsAxesThatHoldAnImage) {
    set(axes, "CLim", row({2, 5}));
    const Value menu = call("uicontextmenu", "Parent", figure);
    add("ColorBar", {"Ticks", row({3, 4}), "UIContextMenu", menu});
    const Value saved = save(figure);
    ASSERT_EQ(childTypes(saved), (Names{"axes", "scribe.colorbar"}));

    const Value bar = child(saved, 1);
    // The colour scale of a vertical bar runs along y: CLim becomes YLim and Ticks becomes YTick,
    // while x gets fixed limits and no ticks.
    expectProperties(bar, {{"Location", "eastoutside"},
                           {"YAxisLocation", "right"},
                           {"XTick", mxCreateDoubleMatrix(1, 0)},
                           {"XLim", row({-1, 2})},
                           {"YLim", row({2, 5})},
                           {"YTick", row({3, 4})},
                           {"Box", "on"},
                           {"Axes", numberOf(axes)},
                           {"BaseColormap", get(figure, "Colormap")},
                           {"Image", field(child(bar, 0), "handle")},
                           {"UIContextMenu", Value()}});
    EXPECT_EQ(mxGetFunctionName(field(written(bar, "ApplicationData"), "PostDeserializeFcn")),
              "colorbarpostdeserialize");

    const Names names = propertyNames(bar);
    const Names legacyOrder{"Location", "YAxisLocation", "XTick", "XLim", "YLim", "YTick"};
    // The search wants the six names one right after the other, so a property written between them
    // fails the test just as a changed order does.
    EXPECT_FALSE(std::ranges::search(names, legacyOrder).empty());

    ASSERT_EQ(childTypes(bar), Names{"image"});
    // XData and YData are the centres of the first and last colour. Four colours over 2 to 5 are
    // 0.75 high each, so the centres lie 0.375 inside the limits, at 2.375 and 4.625.
    EXPECT_EQ(field(child(bar, 0), "properties"),
              structure({{"CData", column({1, 2, 3, 4})},
                         {"XData", row({0, 1})},
                         {"YData", row({2.375, 4.625})},
                         {"HitTest", "off"},
                         {"Interruptible", "off"},
                         {"SelectionHighlight", "off"},
                         {"Tag", "TVR_COLORBAR"},
                         {"ApplicationData", structure({{"colormapsize", 4},
                                                        {"colormapt", row({2.375, 4.625})},
                                                        {"NonDataObject", empty()}})}}));
}

TEST_F(Colorbar, WithManualLimitsItsImageSpansTheWholeColourRange) {
    set(axes, "CLim", row({0, 8}));
    const Value bar = add("ColorBar", {"Location", "south", "Limits", row({10, 20})});
    // The image follows the colour range, 0 to 8, and not the manual limits. Scaled, the four
    // colours are 2 wide, with outer centres at 1 and 7. Direct, colour k covers k to k + 1, which
    // gives 1.5 and 4.5, or one less when counting from zero.
    for (const auto& [mapping, centres] :
         Fields{{"scaled", row({1, 7})}, {"direct", row({1.5, 4.5})}, {"direct0based", row({0.5, 3.5})}}) {
        set(bar, "CDataMapping", mapping);
        expectProperties(savedImage(),
                         {{"XData", centres}, {"YData", row({0, 1})}, {"CData", row({1, 2, 3, 4})}});
    }
    // The manual limits are kept apart from the image, here and in the XLim of the bar.
    EXPECT_EQ(field(written(savedImage(), "ApplicationData"), "colormaplim"), row({10, 20}));
    expectProperties(child(save(figure), 1),
                     {{"XLim", row({10, 20})}, {"YLim", row({-1, 2})}, {"XAxisLocation", "top"}});
}

TEST_F(Colorbar, ShortColormapsGiveUsableImages) {
    const Value bar = add("ColorBar", {"Colormap", row({1, 0, 0})});
    // A single colour still gives an image of two cells, while colormapsize keeps the true count.
    // With no colours at all, the image falls back on 0 to 1.
    EXPECT_EQ(written(savedImage(), "CData"), column({1, 2}));
    EXPECT_EQ(field(written(savedImage(), "ApplicationData"), "colormapsize"), Value(1));
    set(bar, "Colormap", empty());
    EXPECT_EQ(written(savedImage(), "YData"), row({0, 1}));
}

TEST_F(Colorbar, ComesBackAtEveryLocationWithItsLimitsAndTicks) {
    const Value bar = add("ColorBar", {"Limits", row({1, 9}), "Ticks", row({2, 8})});
    for (const std::string location :
         {"east", "west", "north", "south", "eastoutside", "westoutside", "northoutside", "southoutside"}) {
        SCOPED_TRACE(location);
        set(bar, "Location", location);
        EXPECT_EQ(listOf(bar), location.ends_with("outside") ? "Outer" : "Inner");
        // Each round saves the same figure again and loads it as a new one, so the original bar
        // stays at hand for comparison.
        const std::vector<Value> copies = oldestFirst(roundTrip(figure, 0));
        ASSERT_EQ(copies.size(), 2U);
        // The link must lead to the axes of the new figure and not to the original.
        EXPECT_EQ(get(copies[1], "Axes"), copies[0]);
        for (const char* name : {"Location", "Orientation", "Limits", "Ticks", "Position", "PositionMode"})
            EXPECT_EQ(get(copies[1], name), get(bar, name)) << name;
    }
    set(bar, "Position", row({0.1, 0.1, 0.6, 0.05}));
    // Setting the position takes the bar out of both lists, since it no longer has a place beside
    // or inside the axes.
    EXPECT_EQ(listOf(bar), "");
    const Value copy = oldestFirst(roundTrip(figure, 0)).at(1);
    for (const char* name : {"Location", "Orientation", "Limits", "Position", "RulerLocation"})
        EXPECT_EQ(get(copy, name), get(bar, name)) << name;
}

TEST_F(Colorbar, OldFilesGiveItsDirectionAndItsRulersSide) {
    // The four numbers are left, bottom, width and height: this one is 0.05 wide and 0.6 high, the
    // next the other way round.
    const Value tall = row({0.1, 0.1, 0.05, 0.6});
    const Value wide = row({0.1, 0.1, 0.6, 0.05});
    const struct {
        // Location has to come first, and for "manual" Position second, because the checks below
        // find them by place.
        Fields given;
        const char* side;
    } cases[] = {
        {{{"Location", "EastOutside"}}, "left"},
        {{{"Location", "eastoutside"}, {"YAxisLocation", "right"}}, "right"},
        {{{"Location", "westoutside"}, {"YAxisLocation", "right"}}, "right"},
        {{{"Location", "northoutside"}}, "bottom"},
        {{{"Location", "north"}, {"XAxisLocation", "top"}}, "top"},
        {{{"Location", "manual"}, {"Position", tall}}, "left"},
        {{{"Location", "manual"}, {"Position", tall}, {"YAxisLocation", "right"}}, "right"},
        {{{"Location", "manual"}, {"Position", wide}}, "bottom"},
        {{{"Location", "manual"}, {"Position", wide}, {"XAxisLocation", "top"}}, "top"},
        {{{"Location", "manual"}, {"Position", wide}, {"OrientationI", "VerticalLeft"}}, "left"},
        {{{"Location", "manual"}, {"Position", wide}, {"OrientationI", "verticalright"}}, "right"},
        {{{"Location", "manual"}, {"Position", tall}, {"OrientationI", "HorizontalBottom"}}, "bottom"},
        {{{"Location", "manual"}, {"Position", tall}, {"OrientationI", "HorizontalTop"}}, "top"},
        // Names that are no location leave the colorbar where a new one is: east, outside.
        {{{"Location", "bogus"}}, "left"},
        {{{"Location", "bogus"}, {"YAxisLocation", "right"}}, "right"},
        {{{"Location", 3}, {"XAxisLocation", "top"}}, "left"},
    };
    // Taken by value, since the loop appends to given.
    for (auto [given, side] : cases) {
        SCOPED_TRACE(structure(given));
        // Both directions get limits and ticks of their own, so the result shows which pair was
        // used: 3 to 4 with 3.5 for a vertical bar, 1 to 2 with 1.5 for a horizontal one.
        given.insert(given.end(),
                     {{"XLim", row({1, 2})}, {"YLim", row({3, 4})}, {"XTick", 1.5}, {"YTick", 3.5}});
        const Value bar = load(given);
        const bool isVertical = side == std::string("left") || side == std::string("right");
        EXPECT_EQ(get(bar, "RulerLocation"), side);
        EXPECT_EQ(get(bar, "Limits"), isVertical ? row({3, 4}) : row({1, 2}));
        EXPECT_EQ(get(bar, "Ticks"), Value(isVertical ? 3.5 : 1.5));
        if (given[0].second == "manual") {
            EXPECT_EQ(get(bar, "Position"), given[1].second);
        }
    }
}

TEST_F(Colorbar, MissingAndUnusableValuesLeaveItsOwn) {
    // Loaded from an element without properties, and so the measure for values that must not be
    // taken over.
    const Value fresh = load({});
    for (const Fields& given : {
             // The values to be passed over include a position of two numbers, limits that are
             // text, a single number or in falling order, and ticks in a cell. Color and
             // application data are well formed and still do not reach the colorbar.
             Fields{{"Location", "west"}, {"Tag", "no limits"}},
             {{"Location", "manual"}, {"Position", row({1, 2})}, {"XLim", "wide"}, {"XTick", cell({1})}},
             {{"Location", 3}, {"Position", "here"}, {"YLim", row({2, 1})}, {"Color", row({1, 0, 0})}},
             {{"Location", "manual"},
              {"OrientationI", 5},
              {"XLim", 1},
              {"ApplicationData", structure({{"a", 1}})}},
         }) {
        const Value bar = load(given);
        for (const char* name : {"Limits", "Ticks", "Position", "Color", "ApplicationData"})
            EXPECT_EQ(get(bar, name), get(fresh, name)) << name << " of " << structure(given);
    }
}

class Legend : public Illustration {
protected:
    Value addLine(std::string_view name) { return call("line", "Parent", axes, "DisplayName", name); }

    /// A figure whose first axes has the lines "a", "b" and "c", and whose second has "d".
    Value load(Fields properties) {
        // The cases refer to these handles: 3.5, 4.5 and 5.5 for "a", "b" and "c", and 7.5 for "d"
        // in the other axes.
        const auto line = [](double handle, const char* name) {
            return element("graph2d.lineseries", handle, {{"DisplayName", name}});
        };
        const std::vector<Value> copies = oldestFirst(
            rebuild(element("figure", 1, {},
                            {element("axes", 2.5, {}, {line(3.5, "a"), line(4.5, "b"), line(5.5, "c")}),
                             element("axes", 6.5, {}, {line(7.5, "d")}),
                             element("scribe.legend", 8.5, properties, {element("text", 9.5, {})})}),
                    0));
        // The legend is the third child, behind both axes. loadedAxes is replaced by each load, so
        // compare it before loading again.
        loadedAxes = copies.at(0);
        return copies.at(2);
    }

    // Joins the names in the order of the lines, so "ca" stands for c followed by a.
    static std::string namesOf(const Value& lines) {
        std::string names;
        for (const Value& line : elementsOf(lines)) names += mxArrayToStdString(get(line, "DisplayName"));
        return names;
    }

    // Always a column, even with no items, where it is 0 by 1.
    static Value texts(ListView<Value> items) { return reshaped(cell(items), {items.size(), 1}); }

    Value loadedAxes;
};

TEST_F(Legend, IsWrittenAsEmptyAxesWithItsEntries) {
    const Value first = addLine("a");
    const Value second = addLine("b");
    // The lines are listed against the order they were made in, so the checks below also show that
    // the legend's own order is what gets saved.
    add("Legend", {"PlotChildren", objects({second, first}), "String", cell({"two", "one"}), "ButtonDownFcn",
                   "f", "UIContextMenu", call("uicontextmenu", "Parent", figure)});
    const Value saved = save(figure);
    ASSERT_EQ(childTypes(saved), (Names{"axes", "scribe.legend"}));
    const Value legend = child(saved, 1);
    EXPECT_EQ(childTypes(legend), Names{});
    // The ticks at -1 lie outside the limits of 0 to 1, so a reader that takes this for plain axes
    // has no tick to draw.
    expectProperties(legend, {{"String", texts({"two", "one"})},
                              {"SerializableString", Value()},
                              {"ButtonDownFcn", Value()},
                              {"Location", "northeast"},
                              {"Box", "on"},
                              {"Axes", numberOf(axes)},
                              {"XTickLabel", ""},
                              {"YTickLabel", ""},
                              {"XTick", -1},
                              {"YTick", -1},
                              {"XLim", row({0, 1})},
                              {"YLim", row({0, 1})}});
    const Value data = written(legend, "ApplicationData");
    EXPECT_EQ(mxGetFunctionName(field(data, "PostDeserializeFcn")), "legendpostdeserialize");
    // The lines are stored as bare numbers in a column, whereas the peer axes is a complex number
    // with a fixed imaginary part.
    EXPECT_EQ(field(data, "PlotChildren"), column({numberOf(second), numberOf(first)}));
    EXPECT_EQ(field(data, "PeerAxes"), withImaginary(numberOf(axes), 1.63456784214e301));
}

TEST_F(Legend, IsListedByItsAxesAsInsideOrOutside) {
    const Value legend = add("Legend", {});
    // Takes the locations from the property's own type, so a choice added there is tested without
    // a change here.
    for (const zobj::COSValue& location :
         objectOf(legend)->findProperty("Location"_name)->getDataType()->choices()) {
        set(legend, "Location", location);
        EXPECT_EQ(listOf(legend), location.text().ends_with("outside") ? "Outer" : "Inner")
            << location.text();
    }
}

TEST_F(Legend, ComesBackWithItsLinesAndTexts) {
    const std::vector<Value> lines{addLine("a"), addLine("b"), addLine("c"), addLine("d")};
    const Value legend = add("Legend", {"PlotChildren", objects({lines[2], lines[3], lines[0]}), "String",
                                        cell({"C", "D", "A"}), "Location", "southwestoutside"});
    // Removes the middle one of the three entries. Its text "D" has to go with it, or "A" would
    // end up beside the wrong line.
    run("delete", lines[3]);
    const std::vector<Value> copies = oldestFirst(roundTrip(figure, 0));
    const std::vector<Value> newLines = oldestFirst(copies.at(0));
    const Value copy = copies.at(1);
    EXPECT_EQ(get(copy, "Axes"), copies[0]);
    // The axes now holds a, b and c at places 0 to 2, so the legend's c and a are 2 and 0.
    EXPECT_EQ(get(copy, "PlotChildren"), objects({newLines.at(2), newLines.at(0)}));
    EXPECT_EQ(get(copy, "PlotChildrenSpecified"), get(copy, "PlotChildren"));
    // Line b was on the axes but not in the legend. It is marked as excluded, so that it does not
    // turn up as a new entry.
    EXPECT_EQ(get(copy, "PlotChildrenExcluded"), newLines.at(1));
    EXPECT_EQ(get(copy, "String"), texts({"C", "A"}));
    EXPECT_EQ(get(copy, "Location"), "southwestoutside");

    set(legend, "Position", row({0.1, 0.2, 0.3, 0.4}));
    EXPECT_EQ(get(oldestFirst(roundTrip(figure, 0)).at(1), "Position"), row({0.1, 0.2, 0.3, 0.4}));
}

TEST_F(Legend, ComesBackWithTheDisplayNamesOfSeriesAsItsTexts) {
    const Value bars = call("bar", row({1, 2}), "Parent", axes, "DisplayName", "same");
    add("Legend", {"PlotChildren", bars});
    const std::vector<Value> copies = oldestFirst(roundTrip(figure, 0));
    EXPECT_EQ(get(copies.at(1), "PlotChildren"), objects(oldestFirst(copies[0])));
    // No String was given, so the texts come from the series, and a name that occurs twice stays
    // two entries.
    EXPECT_EQ(get(copies[1], "String"), texts({"same", "same"}));
}

TEST_F(Legend, FindsABarByItsDisplayNameButNoOtherSeries) {
    // One set of data serves the four kinds, which is why it names the peers of both bars and
    // areas.
    const Fields data{{"XData", 1}, {"YData", 2}, {"BarPeers", 0}, {"AreaPeers", 0}, {"DisplayName", "a"}};
    for (const std::string kind : {"bar", "area", "stair", "stem"}) {
        const Value copy =
            rebuild(element("figure", 1, {},
                            {element("axes", 2.5, {}, {element("specgraph." + kind + "series", 3.5, data)}),
                             element("scribe.legend", 4.5, {{"String", cell({"a"})}})}),
                    0);
        // No handles are stored here, so the name is the one way to find a series, and just the
        // bar is found by it.
        EXPECT_EQ(namesOf(get(oldestFirst(copy).at(1), "PlotChildren")), kind == "bar" ? "a" : "") << kind;
    }
}

TEST_F(Legend, FindsItsLinesByHandleOrElseByDisplayName) {
    const struct {
        // The String property as saved, which may be no list of texts at all.
        Value string;
        // Goes into PlotChildren of the application data. When it holds usable handles, they
        // decide, and String merely supplies the texts.
        Value handles;
        std::string lines;
        Value shown;
    } cases[] = {
        {cell({"1", "2", "3"}), column({5.5, 99.5, 3.5}), "ca", texts({"1", "3"})},
        {cell({"1"}), row({4.5, 3.5}), "b", texts({"1"})},
        {cell({"1", "2"}), 4.5, "b", texts({"1"})},
        {cell({Value(), 7}), row({3.5, 4.5}), "ab", texts({"", ""})},
        {cell({"c", "a"}), Value(), "ca", texts({"c", "a"})},
        {"b", "not handles", "b", texts({"b"})},
        {strings({"a", "b"}), empty(), "ab", texts({"a", "b"})},
        {cell({"a", "x"}), Value(), "", texts({})},
        {cell({"a", "d"}), Value(), "", texts({})},
        {5, 3.5, "", texts({})},
    };
    for (const auto& [string, handles, lines, shown] : cases) {
        SCOPED_TRACE(string);
        const Value legend =
            load({{"String", string}, {"ApplicationData", structure({{"PlotChildren", handles}})}});
        EXPECT_EQ(namesOf(get(legend, "PlotChildren")), lines);
        EXPECT_EQ(get(legend, "String"), shown);
        // The legend finds its axes through its lines, so without lines it is not attached to the
        // first axes.
        EXPECT_EQ(get(legend, "Axes") == loadedAxes, !lines.empty());
    }
}

TEST_F(Legend, PassesOverAPeerThatIsNoAxes) {
    // Handle 3.5 belongs to line "a" and not to an axes. The legend then takes the axes in which
    // its names are found.
    const Value legend = load({{"String", cell({"a"})}, {"ApplicationData", structure({{"PeerAxes", 3.5}})}});
    EXPECT_EQ(get(legend, "Axes"), loadedAxes);
    // Application data that is no structure is passed over too, and the names still lead to the
    // line.
    EXPECT_EQ(namesOf(get(load({{"String", cell({"a"})}, {"ApplicationData", 5}}), "PlotChildren")), "a");
}

TEST_F(Illustration, IsLeftOutWithAxesThatShowTimes) {
    add("Legend", {});
    add("ColorBar", {});
    // Plotting durations gives the axes a time ruler. Such axes are not saved, and a legend or
    // colorbar without its axes would have nothing to refer to.
    run("plot", axes, durations(row({1, 2})), row({1, 2}));
    EXPECT_EQ(childTypes(save(figure)), Names{});
}

TEST_F(Illustration, StoredAsPlainAxesIsTaggedAndHidden) {
    // The function named here is the sole sign that the plain axes were once a legend.
    const Value data = structure({{"PostDeserializeFcn", mxCreateFunctionHandle("legendpostdeserialize")}});
    const Value loaded = rebuild(element("axes", 2.5, {{"ApplicationData", data}}), figure);
    EXPECT_EQ(get(loaded, "Tag"), "legend");
    // The loaded axes must not become the current one, or later plotting would go into the legend.
    EXPECT_EQ(call("gca"), axes);
}

}  // namespace
