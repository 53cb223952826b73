// What the written structure looks like, which stored files rely on.
#include <corvana/coded_arrays.h>

#include "graphics/graphics_object.h"
#include "handle2struct/converter_factory.h"
#include "handle2struct/converters/axes_converter.h"
#include "handle2struct/save_test.h"
#include "support/numbers.h"

namespace corvana::testing {
namespace {

using namespace vqbuiltins::handle2struct;

class Writing : public SaveTest {
protected:
    Value figure = call("figure");
    Value axes = call("axes");
};

TEST_F(Writing, RejectsBadArguments) {
    const Value gone = call("line");
    run("delete", gone);
    const std::string_view invalid = "CORVANA:handle2struct:InvalidGraphicsHandle";
    expectErrors("handle2struct",
                 {{{12345.678}, invalid},
                  {{gone}, invalid},
                  {{cell({axes})}, invalid},
                  {{make("corvana.graphics.internal.ZoomBehavior")}, invalid},
                  {{axes, "al"}, "CORVANA:struct2handle:InvalidOption"},
                  {{axes, strings({"all"})}, "CORVANA:struct2handle:InvalidOption"},
                  {{objects({call("line"), figure})}, "CORVANA:handle2struct:RelatedGraphicsHandle"}});
    EXPECT_EQ(save(cell({})), byHand({}));
}

TEST_F(Writing, WritesValuesAndModesOnlyWhereReadingNeedsThem) {
    const Value line = make("corvana.graphics.primitive.Line", {"Parent", axes});
    run("set", line, "LineStyle", "-", "Marker_I", "o", "Tag", "one");
    addDynamic(line, "Extra", 7);
    const Value saved = save(numberOf(line));
    EXPECT_EQ(namesOf(saved), (Names{"type", "handle", "properties", "children", "special"}));
    EXPECT_EQ(field(saved, "type"), Value("line"));
    EXPECT_EQ(field(saved, "handle"), Value(numberOf(line)));
    EXPECT_EQ(
        field(saved, "properties"),
        structure(
            {{"Tag", "one"}, {"LineStyle", "-"}, {"Marker", "o"}, {"MarkerMode", "auto"}, {"i_Extra", 7}}));
    EXPECT_FALSE(field(saved, "children"));
}

TEST_F(Writing, LeavesOutWhatIsNotToBeSaved) {
    const Value line = call("plot", row({1, 2}), "Serializable", "off");
    EXPECT_EQ(typesOf(save(line)), Names{});
    EXPECT_EQ(typesOf(call("handle2struct", line, "ALL of them")), Names{"graph2d.lineseries"});

    set(axes, "Serializable", "off");
    run("plot", call("axes"), durations(row({1, 2})), row({1, 2}));
    for (const char* kind : {"chart.Chart", "layout.Layout"})
        make(concat("corvana.graphics.", kind), {"Parent", figure});
    make("corvana.graphics.datatip.DataTip", {"Parent", axes});
    EXPECT_EQ(typesOf(field(call("handle2struct", axes, "all"), "children")), Names{"graph2d.lineseries"});
    for (const Value& saved : {save(figure), call("handle2struct", figure, "all")}) {
        EXPECT_EQ(typesOf(field(saved, "children")), Names{"axes"});
        EXPECT_EQ(field(field(saved, "children"), "handle"), Value(numberOf(axes)));
    }
}

TEST_F(Writing, KeepsAReferenceOnlyWhenItsObjectIsWrittenOrItIsUserData) {
    const Value menu = call("uicontextmenu");
    const Value line = call("line", "UIContextMenu", menu, "UserData", menu);
    EXPECT_FALSE(written(save(line), "UIContextMenu"));
    EXPECT_EQ(written(save(line), "UserData"), Value(numberOf(menu)));
    EXPECT_EQ(written(save(objects({line, menu})), "UIContextMenu"), Value(numberOf(menu)));

    zobj::defineClass("test.Unsaved", {"handle", "corvana.graphics.internal.SaveGraphicsVersion2Only"});
    run("delete", menu);
    set(line, "UserData", cell({objects({line, menu}), make("test.Unsaved")}));
    const Value data = written(save(line), "UserData");
    EXPECT_EQ(Value(mxGetCell(data, 0)), column({numberOf(line), -1}));
    EXPECT_TRUE(mxIsEmpty(mxGetCell(data, 1)));
}

TEST_F(Writing, WritesValuesNestedToAnyDepthWithTheReferencesInThem) {
    constexpr std::size_t depth = 300;
    const Value deep = call("line", "Tag", "deep"), sibling = call("line", "Tag", "sibling");
    set(deep, "UserData", nestedIn(cell({sibling, "note"}), depth));
    addDynamic(deep, "Deep", nestedIn(sibling, depth, true));
    const Value lines = field(save(axes), "children");
    ASSERT_EQ(typesOf(lines), (Names{"line", "line"}));
    const std::size_t index = elementTagged(lines, "deep");
    EXPECT_EQ(innermostOf(written(lines, "UserData", index), depth), cell({numberOf(sibling), "note"}));
    EXPECT_EQ(innermostOf(written(lines, "i_Deep", index), depth), Value(numberOf(sibling)));
    EXPECT_LT(elementTagged(lines, "sibling"), 2U);
}

TEST_F(Writing, GivesFiguresTheirLegacyForm) {
    run("set", figure, "SizeChangedFcn", "relayout", "Units", "points", "PointerShapeCData",
        as(mxClassID::uint8, row({1, 2})), "DefaultAxesBox", "on");
    run("setappdata", figure, "SubplotListenersManager", 1);
    run("setappdata", figure, "Kept", 2);
    addDynamic(figure, "SubplotListenersManager", 1);
    addDynamic(figure, "DataCursorState", 1);
    const Value saved = save(figure);
    EXPECT_EQ(namesOf(field(saved, "properties")),
              (Names{"Units", "ApplicationData", "Position", "PositionMode", "ResizeFcn", "Color", "Colormap",
                     "PointerShapeCData", "DefaultAxesBox"}));
    EXPECT_EQ(written(saved, "ApplicationData"), structure({{"Kept", 2}}));
    EXPECT_EQ(written(saved, "PointerShapeCData"), row({1, 2}));
}

TEST_F(Writing, GivesAxesTheirLegacyForm) {
    run("line");
    set(get(axes, "Title"), "String", "top");
    set(get(axes, "XLabel"), "String", "across");
    run("set", axes, "View", row({30, 40}), "Units", "pixels", "ZTick_I", row({1, 2}), "FontSize", 10);
    run("setappdata", axes, "LayoutInfo", 1);
    const Value saved = save(axes);
    EXPECT_EQ(typesOf(field(saved, "children")), (Names{"line", "text", "text"}));
    EXPECT_EQ(field(saved, "special"), column({3, 2, 0, 0}));
    EXPECT_EQ(written(field(saved, "children"), "String", 2), Value("top"));
    EXPECT_EQ(written(field(saved, "children"), "Interpreter", 2), Value("tex"));

    const Names names = namesOf(field(saved, "properties"));
    EXPECT_EQ(Names(names.begin(), names.begin() + 2), (Names{"View", "Units"}));
    for (const char* name :
         {"OuterPosition", "ColorOrder", "CameraPosition", "CameraPositionMode", "FontSize"})
        EXPECT_TRUE(written(saved, name)) << name;
    for (const char* name : {"Position", "ZTick", "FontName", "Parent", "Children", "Title"})
        EXPECT_FALSE(written(saved, name)) << name;
    EXPECT_EQ(namesOf(written(saved, "ApplicationData")), Names{});
}

TEST_F(Writing, WritesTheDataOfPatchesAndSurfacesAsDoubles) {
    const Value faces = row({1, 3, 2}), colors = rows({{1, 2}, {3, 4}});
    const Value patch =
        save(call("patch", "Faces", as(mxClassID::int32, faces), "Vertices", rows({{0, 0}, {1, 0}, {1, 1}}),
                  "FaceNormals", row({0, 0, 1}), "VertexNormalsMode", "manual"));
    EXPECT_EQ(written(patch, "Faces"), faces);
    EXPECT_FALSE(written(patch, "FaceNormals"));

    const auto surfaceWith = [&](const char* name, const Value& value) {
        return save(call("surface", name, value));
    };
    EXPECT_EQ(written(surfaceWith("CData", as(mxClassID::float32, colors)), "CData"), colors);
    EXPECT_EQ(written(surfaceWith("CData", as(mxClassID::uint8, colors)), "CData"),
              as(mxClassID::uint8, colors));
    const Value withNormals = surfaceWith("VertexNormals_I", row({0, 0, 1}));
    EXPECT_EQ(written(withNormals, "NormalMode"), Value("auto"));
    EXPECT_FALSE(written(withNormals, "VertexNormalsMode"));
    EXPECT_EQ(get(rebuild(withNormals), "VertexNormalsMode"), Value("auto"));
}

TEST_F(Writing, GathersShapesThatAreListedUnderTheFigureInOneOverlay) {
    /// Lists the shapes of a pane in the pane's place.
    struct Flattening final : ChildCollector {
        ObjectList collect(const COSInterfacePtr& object) override {
            ObjectList listed;
            for (const COSInterfacePtr& child : asGraphics(object)->children(GraphicsObject::Listing::all)) {
                const bool isPane = child->isA("corvana.graphics.shape.internal.AnnotationPane"_name);
                std::ranges::copy(isPane ? collect(child) : ObjectList{child}, std::back_inserter(listed));
            }
            return listed;
        }
    };
    make("corvana.graphics.shape.Ellipse", {"Parent", figure});
    const Value pane = make("corvana.graphics.shape.internal.AnnotationPane", {"Parent", figure});
    make("corvana.graphics.shape.Rectangle", {"Parent", pane});
    make("corvana.graphics.shape.TextArrow", {"Parent", pane});
    const Value usual = field(save(figure), "children");

    const auto collector = std::make_unique<Flattening>();
    EXPECT_EQ(&getChildCollector(), collector.get());
    const Value children = field(save(figure), "children");
    EXPECT_EQ(children, usual);
    EXPECT_EQ(typesOf(children), (Names{"axes", "scribe.scribeellipse", "scribe.scribeaxes"}));
    const Value shapes = field(children, "children", 2);
    EXPECT_EQ(typesOf(shapes), (Names{"scribe.scriberect", "scribe.textarrow"}));
    EXPECT_EQ(written(shapes, "TextEdgeColorMode", 1), Value("manual"));
}

TEST_F(Writing, NotesLegendsAndColorbarsInAxesThatPlaceThemselves) {
    const Value first = call("line"), second = call("line");
    for (const Value& standIn : {first, second}) addDynamic(standIn, "Axes", axes);
    const auto saveWithLayout = [&] {
        const ConverterPtr converter = createConverterForObject(objectOf(axes));
        converter->registerObject(objectOf(axes), *converter);
        converter->prepareForStruct();
        for (const Value& standIn : {first, second})
            getAxesStructConverterInterface().registerWithAxes(*converter, objectOf(standIn), false);
        ArrayPtr saved = createSaveStructure(1);
        converter->fillStructElement(saved.get(), 0, {});
        return Value(std::move(saved));
    };

    set(axes, "Units", "pixels");
    const Value data = written(saveWithLayout(), "ApplicationData");
    EXPECT_EQ(namesOf(data), (Names{"LegendColorbarOuterList", "LegendColorbarOriginalInset",
                                    "LegendColorbarExpectedPosition", "LegendComputePosCache"}));
    EXPECT_EQ(field(data, "LegendColorbarOuterList"),
              withImaginary(column({numberOf(first), numberOf(second)}),
                            column({1.63456784214e301, 1.63456784214e301})));
    EXPECT_TRUE(
        isNear(field(data, "LegendColorbarOriginalInset"),
               call("vqconvertunits", figure, get(axes, "LooseInset"), "pixels", "normalized", figure)));
    EXPECT_EQ(field(data, "LegendComputePosCache"), get(axes, "Position"));
    EXPECT_FALSE(written(saveWithLayout(), "OuterPosition"));

    set(axes, "Position", row({10, 10, 100, 100}));
    EXPECT_FALSE(written(saveWithLayout(), "ApplicationData"));
    EXPECT_EQ(written(saveWithLayout(), "Position"), row({10, 10, 100, 100}));
}

TEST_F(Writing, KeepsTheLastValueOfARepeatedName) {
    struct Repeating final : VQStructConverter {
        using VQStructConverter::buildPropertiesStruct;
    } converter;
    converter.mainProps = {{"A", 1}, {"B", 2}, {"A", 3}, {"C", 4}};
    EXPECT_EQ(converter.buildPropertiesStruct(), structure({{"A", 3}, {"B", 2}, {"C", 4}}));
}

}  // namespace
}  // namespace corvana::testing
