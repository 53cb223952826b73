// Legends and colorbars: siblings of the axes that they explain.
#include <algorithm>

#include <corvana/machine.h>
#include <corvana/values.h>

#include "graphics/charts.h"
#include "graphics/data_types.h"
#include "graphics/units.h"
#include "interpreter/functions.h"

using namespace corvana;
using namespace zobj;

namespace {

constexpr std::string_view illustration = "corvana.graphics.illustration.internal.Illustration";
constexpr std::string_view dataSpace = "corvana.graphics.axis.dataspace.CartesianDataSpace";

/// Null without axes, and once they are deleted.
GraphicsObject* peerAxesOf(const COSInterface& self) { return objectNamedBy(self.stored("Axes"_name)); }

// ---- Placing ---------------------------------------------------------------------------------------------

/// What a location's name says: -1 for west or south, 1 for east or north, 0 for the middle.
struct Compass {
    explicit Compass(const COSInterface& self) {
        std::string name = self.stored("Location"_name).text();
        if (name == "best") name = "northeast";
        const auto has = [&name](std::string_view word) { return name.find(word) != std::string::npos; };
        across = has("east") - has("west");
        upward = has("north") - has("south");
        isOutside = has("outside");
    }

    /// The location leaves the object where it was put.
    bool isFree() const { return across == 0 && upward == 0; }

    int across;
    int upward;
    bool isOutside;
};

/// Where something of that extent starts, at one end of a range or in its middle.
double placedAlong(double start, double range, double extent, int side, bool isOutside) {
    constexpr double margin = 10;
    const double reach = isOutside ? (range + extent) / 2 + margin : (range - extent) / 2 - margin;
    return start + (range - extent) / 2 + side * reach;
}

/// Gives the size in pixels, from that of the axes.
using Measure = Size (*)(COSInterface& self, Size axes);

Value automaticPosition(COSInterface& self, Measure measure) {
    const Compass compass(self);
    const COSInterfacePtr axes = peerAxesOf(self);
    if (!axes || compass.isFree()) return self.stored("Position"_name);
    const Position box = frameAround(asGraphics(*axes))
                             .convert(Position(axes->stored("Position"_name)), unitsOf(*axes), Units::pixels);
    const auto [width, height] = measure(self, {box.getWidth(), box.getHeight()});
    const Position placed(placedAlong(box.getX(), box.getWidth(), width, compass.across, compass.isOutside),
                          placedAlong(box.getY(), box.getHeight(), height, compass.upward,
                                      compass.isOutside && compass.across == 0),
                          width, height);
    return frameAround(asGraphics(self)).convert(placed, Units::pixels, unitsOf(self)).value();
}

/// Setting a position frees the object from its location, and setting a location gives the position up. The
/// last of the locations is the free one.
void addPlacement(ClassBuilder& builder, COSDataTypePtr locations, Measure measure,
                  void (*whenLocated)(COSInterface&) = nullptr) {
    builder.property("Position", types::position(), row({0, 0, 0.1, 0.1}), withMode)
        .getter([measure](COSInterface& self) { return automaticPosition(self, measure); })
        .setter([locations](COSInterface& self, const COSValue& position) {
            self.store("Position"_name, position);
            self.store("Location"_name, locations->choices().back());
        })
        .property("Location", locations, locations->choices().front())
        .setter([whenLocated](COSInterface& self, const COSValue& location) {
            const COSValue present = self.get("Position"_name);
            self.store("Location"_name, location);
            const bool isFree = Compass(self).isFree();
            self.store({"Position"_name, present, isFree});
            if (whenLocated && !isFree) whenLocated(self);
        });
}

// ---- Legends ---------------------------------------------------------------------------------------------

COSDataTypePtr textList() {
    return types::define("corvana.graphics.datatype.TextList", "a list of texts",
                         [](const mxArray* array) -> Parsed {
                             const auto texts = textsOf(array);
                             return texts ? std::optional(COSValue(textColumn(*texts))) : std::nullopt;
                         });
}

Value displayNames(COSInterface& legend) {
    std::vector<std::string> names;
    const COSValue entries = legend.stored("PlotChildren"_name);
    for (const COSInterfacePtr& entry : omGetArrayElements(entries))
        names.push_back(entry->findProperty("DisplayName"_name) ? entry->stored("DisplayName"_name).text()
                                                                : "");
    return textColumn(names);
}

Size legendSize(COSInterface& legend, Size) {
    constexpr double iconWidth = 40;
    const std::vector<std::string> texts = textsOf(legend.get("SerializableString"_name)).value();
    std::size_t longest = 0;
    for (const std::string& text : texts) longest = std::max(longest, text.size());
    const Size character = UnitFrame{}.character;
    return {iconWidth + character.width * static_cast<double>(longest),
            character.height * (static_cast<double>(texts.size()) + 0.5)};
}

/// [legendable, excluded] = getLegendableChildren(axes, entries): the children that a legend can show, oldest
/// first, and those of them that are not among the entries.
void getLegendableChildren(const Call& call) {
    call.expectInputs(2, 2);
    const std::span<const COSInterfacePtr> entries = omGetArrayElements(call[1]);
    std::vector<COSInterfacePtr> children;
    if (const GraphicsObject* axes = objectNamedBy(call[0]))
        children = axes->children(GraphicsObject::Listing::visibleHandles);
    std::ranges::reverse(children);
    std::erase_if(children, [](const COSInterfacePtr& child) {
        return !child->findProperty("DisplayName"_name) ||
               child->isA("corvana.graphics.primitive.Text"_name) ||
               child->isA("corvana.graphics.primitive.Image"_name);
    });
    call.give(graphicsColumn(children));
    std::erase_if(children,
                  [&](const COSInterfacePtr& child) { return std::ranges::count(entries, child) > 0; });
    call.give(graphicsColumn(children), 1);
}

void defineLegend() {
    ClassBuilder legend =
        defineGraphicsClass("corvana.graphics.illustration.Legend", "legend", {illustration});
    addPlacement(
        legend,
        types::oneOf({"northeast", "northwest", "southeast", "southwest", "north", "south", "east", "west",
                      "northeastoutside", "northwestoutside", "southeastoutside", "southwestoutside",
                      "northoutside", "southoutside", "eastoutside", "westoutside", "best", "none"}),
        legendSize);
    legend.property("PlotChildren", types::objectList(), empty(), withMode | hidden)
        .property("PlotChildrenSpecified", types::objectList(), empty(), withMode | hidden)
        .property("PlotChildrenExcluded", types::objectList(), empty(), withMode | hidden)
        .property("SerializableString", textList(), empty(), withMode | hidden)
        .getter(displayNames);
    addAlias(legend, "String", "SerializableString"_name, textList(), empty(), noFlags);
    addAlias(legend, "String_I", "SerializableString"_name, textList(), empty());
    defineFunction("corvana.graphics.illustration.internal.getLegendableChildren", getLegendableChildren);
}

// ---- Colorbars -------------------------------------------------------------------------------------------

bool isVertical(const COSInterface& colorbar) {
    return colorbar.stored("Orientation"_name).text() == "vertical";
}

Size colorbarSize(COSInterface& colorbar, Size axes) {
    constexpr double thickness = 20;
    return isVertical(colorbar) ? Size{thickness, axes.height} : Size{axes.width, thickness};
}

/// The colorbar lies along its edge. Its ruler faces away from the edge unless it was placed by hand.
void alignWithEdge(COSInterface& colorbar) {
    const Compass compass(colorbar);
    const bool isUpright = compass.across != 0;
    colorbar.set("Orientation"_name, isUpright ? "vertical" : "horizontal");
    if (isManual(colorbar, "RulerLocation"_name)) return;
    const bool isFarSide = (compass.across + compass.upward > 0) == compass.isOutside;
    colorbar.set("RulerLocation_I"_name,
                 isUpright ? (isFarSide ? "right" : "left") : (isFarSide ? "top" : "bottom"));
}

Value automaticTicks(COSInterface& colorbar) {
    const Value limits = toCoordinates(nullptr, Dimension::all()[1], colorbar.get("Limits"_name));
    return row(roundNumbersWithin({mxElements<double>(limits)[0], mxElements<double>(limits)[1]}));
}

Value figureColormap(COSInterface& colorbar) {
    const GraphicsObject* figure = enclosing(&asGraphics(colorbar), "corvana.ui.Figure"_name);
    return (figure ? *figure : asGraphics(colorbar)).stored("Colormap"_name);
}

Value dataSpaceOf(COSInterface& colorbar) {
    return makeDetached(dataSpace,
                        {{isVertical(colorbar) ? "YLim"_name : "XLim"_name, colorbar.get("Limits"_name)}});
}

void defineColorbar() {
    defineClass(dataSpace, {"handle"})
        .property("XLim", types::limits(), row({0, 1}))
        .property("YLim", types::limits(), row({0, 1}));

    ClassBuilder colorbar =
        defineGraphicsClass("corvana.graphics.illustration.ColorBar", "colorbar", {illustration});
    addPlacement(colorbar,
                 types::oneOf({"eastoutside", "westoutside", "northoutside", "southoutside", "east", "west",
                               "north", "south", "manual"}),
                 colorbarSize, alignWithEdge);
    const COSDataTypePtr side = types::oneOf({"right", "left", "top", "bottom"});
    colorbar.property("Orientation", types::oneOf({"vertical", "horizontal"}), "vertical", hidden)
        .property("RulerLocation", side, "right", withMode)
        .property("Limits", types::limits(), row({0, 1}), withMode)
        .getter([](COSInterface& self) {
            const COSInterfacePtr axes = peerAxesOf(self);
            return axes ? axes->get("CLim"_name) : self.stored("Limits"_name);
        })
        .property("Ticks", types::dataVector(), empty(), withMode)
        .getter(automaticTicks)
        .property("Colormap", types::colorList(), empty(), withMode | hidden)
        .getter(figureColormap)
        .property("CDataMapping", types::oneOf({"scaled", "direct", "direct0based"}), "scaled", hidden)
        .property("DataSpace", types::any(), empty(), computed | hidden)
        .getter(dataSpaceOf);
    addAlias(colorbar, "XAxisLocation", "RulerLocation"_name, side, "right");
    addAlias(colorbar, "YAxisLocation", "RulerLocation"_name, side, "right");
}

/// f(object, "load"). The oldest files hold a legend or colorbar as plain axes, which are then tagged as what
/// they stand for and hidden, so that nothing is plotted into them.
void definePostLoad(std::string_view name, std::string_view tag) {
    defineFunction(name, [tag](const Call& call) {
        call.expectInputs(2, 2);
        const COSInterfacePtr object = requireObject(call[0], classes::treeNode);
        if (mxIsEmpty(object->stored("Tag"_name))) object->set("Tag"_name, tag);
        if (object->isA("corvana.graphics.axis.AbstractAxes"_name))
            object->set("HandleVisibility"_name, "off");
    });
}

const Module illustrationClasses([] {
    defineClass(illustration, {classes::treeNode, classes::positioned, classes::lettered})
        .abstract()
        .changeType("Parent", types::objectOf({classes::canvasHost}))
        .changeDefault("Units", "normalized")
        .property("Axes", types::objectOf({classes::abstractAxes}), empty(), hidden)
        .getter([](COSInterface& self) { return types::objectOrEmpty(peerAxesOf(self)); })
        .property("Box", types::onOff(), "on")
        .property("Color", types::color({"none"}), "white", withMode);
    defineLegend();
    defineColorbar();
    definePostLoad("legendpostdeserialize", "legend");
    definePostLoad("colorbarpostdeserialize", "Colorbar");
});

}  // namespace
