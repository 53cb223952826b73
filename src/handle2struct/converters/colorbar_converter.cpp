/*
 * Converts a colorbar to and from its legacy form, an axes with an image of the colours. When
 * writing, the location or else the orientation decides the long axis, which gets the ruler's
 * limits and ticks, while a new image takes its pixels and extent from the colorbar. When reading,
 * keepProperty sets aside the values that depend on each other, setValueAndManualMode applies the
 * location first, and postLoadFixup ends with limits, ticks, ruler side and a manual position.
 * Both directions share locationIndex and longAxis, which setColorbarLocation updates.
 */
#include <numeric>

#include <corvana/values.h>

#include "bridge/frame.h"
#include "handle2struct/converters/illustration_converters.h"

namespace vqbuiltins::handle2struct {
namespace {

using corvana::row;
using Placement = ColorBarStructConverter::Placement;
using Axis = ColorBarStructConverter::Axis;

/// A legacy axes stored the side of its ruler only when that was not the usual one. So whether a side was
/// loaded counts, and not which.
struct LegacyAxis {
    std::string_view location;
    std::string_view limits;
    std::string_view ticks;
    std::string_view usualSide;
    std::string_view otherSide;
    /// The inside locations whose rulers are on those sides.
    std::string_view usualLocation;
    std::string_view otherLocation;
};

constexpr LegacyAxis legacyAxes[] = {
    {"XAxisLocation", "XLim", "XTick", "bottom", "top", "North", "South"},
    {"YAxisLocation", "YLim", "YTick", "left", "right", "East", "West"},
};

// One row of the table below. The axis and the ruler flag mean nothing in the manual row, and
// setColorbarLocation returns before it would read them there.
struct ColorbarLocation {
    std::string_view name;
    Placement placement;
    Axis longAxis;
    /// Where a colorbar at this location has its ruler by itself.
    bool hasRulerOnOtherSide;
};

/// A name comes before those that it begins with. The first is where a new colorbar is.
constexpr ColorbarLocation colorbarLocations[] = {
    {"EastOutside", Placement::outside, Axis::y, true},
    {"WestOutside", Placement::outside, Axis::y, false},
    {"NorthOutside", Placement::outside, Axis::x, true},
    {"SouthOutside", Placement::outside, Axis::x, false},
    {"East", Placement::inside, Axis::y, false},
    {"West", Placement::inside, Axis::y, true},
    {"North", Placement::inside, Axis::x, false},
    {"South", Placement::inside, Axis::x, true},
    {"manual", Placement::manual},
};

// Joins an axis and a ruler side in one name. chooseManualLocation turns it into the inside
// location with the same pair: VerticalRight is y with the other side, and so is West.
struct LegacyOrientation {
    std::string_view name;
    Axis longAxis;
    bool hasRulerOnOtherSide;
};

constexpr LegacyOrientation legacyOrientations[] = {
    {"VerticalLeft", Axis::y, false},
    {"VerticalRight", Axis::y, true},
    {"HorizontalBottom", Axis::x, false},
    {"HorizontalTop", Axis::x, true},
};

using Limits = std::pair<double, double>;

// Needs at least two elements, and takes their real parts.
Limits toLimits(const mxArray* limits) {
    return {mxGetNumber(limits, 0).real(), mxGetNumber(limits, 1).real()};
}

}  // namespace

// ---- The image -------------------------------------------------------------------------------------------

/// Writes the image that showed the colours. All its values come from the colorbar.
class ColorBarStructConverter::ColorBarImageStructConverter final : public VQStructConverter {
public:
    ColorBarImageStructConverter(COSInterfacePtr image, COSInterfacePtr owner)
        : VQStructConverter(std::move(image)), colorbar(std::move(owner)) {}

private:
    void updateStandardPVPairs() override {
        // The colormap has one row for each colour.
        const std::size_t colors = mxGetM(readPropertyValue(colorbar, "Colormap"_name));
        const bool hasAutomaticLimits = objectPropertyEquals(colorbar, "LimitsMode"_name, "auto");
        const Value limits = readPropertyValue(colorbar, "Limits"_name);
        const auto [lower, upper] =
            computeColorbarLimits(static_cast<double>(colors), hasAutomaticLimits, limits);

        // A single colour gets two pixels, with the values 1 and 2. With one pixel, both centres
        // below would fall on the same point: for limits 0 and 1, two pixels give 0.25 and 0.75,
        // where one would give 0.5 twice.
        std::vector<double> pixels(colors == 1 ? 2 : colors);
        std::iota(pixels.begin(), pixels.end(), 1.0);
        // XData and YData place an image by the centres of its first and last pixels, so the range
        // shrinks by half a pixel at each end. With 4 colours on 0 to 8 that is 1, and the centres
        // are 1 and 7. An empty colormap has its own case, as it would divide by zero.
        const double halfPixel =
            pixels.empty() ? 0 : (upper - lower) * 0.5 / static_cast<double>(pixels.size());
        const Value centres = row({lower + halfPixel, upper - halfPixel});
        Value data = corvana::structure(
            {{"colormapsize", colors}, {"colormapt", centres}, {"NonDataObject", corvana::empty()}});
        // Manual limits are stored here because the extent of the image does not show them:
        // computeColorbarLimits then gives the whole range instead.
        if (!hasAutomaticLimits) setStructField(data, "colormaplim", limits);

        // The pixels run along the long side: a column with the centres in YData when vertical,
        // else a row with the centres in XData. The short side gets 0 and 1.
        const bool isVertical = objectPropertyEquals(colorbar, "Orientation"_name, "vertical");
        mainProps = {{"CData", isVertical ? corvana::column(pixels) : row(pixels)},
                     {"XData", isVertical ? row({0, 1}) : centres},
                     {"YData", isVertical ? centres : row({0, 1})},
                     {"HitTest", "off"},
                     {"Interruptible", "off"},
                     {"SelectionHighlight", "off"},
                     {"Tag", "TVR_COLORBAR"},
                     {"ApplicationData", data}};
    }

    /// Manual limits only crop the image, which then spans the whole colour range.
    Limits computeColorbarLimits(double colors, bool hasAutomaticLimits, const mxArray* limits) const {
        if (hasAutomaticLimits) return toLimits(limits);
        const auto mapping = mxArrayToString(readPropertyValue(colorbar, "CDataMapping"_name));
        // With 64 colours, direct gives 1 to 65 and direct0based gives 0 to 64, so that each
        // colour is one unit wide in both.
        if (mapping == "direct") return {1, colors + 1};
        if (mapping == "direct0based") return {0, colors};
        const Value range = mapping == "scaled"
                                ? readPropertyValue(getPropertyObject(colorbar, "Axes"_name), "CLim"_name)
                                : Value();
        // Scaled mapping takes the colour limits of the axes. A mapping that is none of the three
        // leaves the range null and gives 0 to 1.
        return range ? toLimits(range) : Limits(0, 1);
    }

    COSInterfacePtr colorbar;
};

ObjectList ColorBarStructConverter::getChildren() {
    const Value image =
        omConstructObjectWithClient("corvana.graphics.primitive.Image"_name, {}, COSGetPublicClient());
    // The Image property and the returned child must be the same object, so both come from this
    // one image.
    addProperty(mainProps, "Image", ConvertObjectsToHandles(image, false));
    return {omGetArrayElement(image, 0)};
}

// getChildren returns just the image, so there is no kind to choose by. The colorbar goes along as
// the source of the image's values.
ConverterPtr ColorBarStructConverter::createConverterFor(const COSInterfacePtr& child) {
    return boost::make_shared<ColorBarImageStructConverter>(child, object);
}

// ---- Locations -------------------------------------------------------------------------------------------

auto ColorBarStructConverter::placement() const -> Placement {
    return colorbarLocations[locationIndex].placement;
}

/// A text that names no location keeps the one there is, with the axis and the side that it gives.
std::string_view ColorBarStructConverter::setColorbarLocation(const mxArray* text) {
    if (const ColorbarLocation* found = findByPrefix(colorbarLocations, text))
        locationIndex = static_cast<std::size_t>(found - std::begin(colorbarLocations));
    const ColorbarLocation& location = colorbarLocations[locationIndex];
    // The manual row names no axis, so longAxis keeps what it had. Writing then falls back to the
    // orientation, and reading to chooseManualLocation.
    if (location.placement == Placement::manual) return {};

    longAxis = location.longAxis;
    const bool isOnOtherSide = heldAxisLocations[*longAxis].get() != nullptr;
    // Sets a side just when the loaded one differs from what the location gives by itself.
    // EastOutside has its ruler on the other side: with YAxisLocation loaded nothing is set, and
    // without it the side becomes left. East with YAxisLocation loaded gets right.
    if (isOnOtherSide != location.hasRulerOnOtherSide)
        rulerSide = isOnOtherSide ? legacyAxes[*longAxis].otherSide : legacyAxes[*longAxis].usualSide;
    return location.name;
}

// Finds the inside location whose ruler has the wanted axis and side, and sets longAxis on the
// way. A stored orientation wins over the shape of the position, and an unknown one gives an empty
// name without trying the position.
std::string_view ColorBarStructConverter::chooseManualLocation() {
    const auto choose = [this](Axis axis, bool isOnOtherSide) {
        longAxis = axis;
        return isOnOtherSide ? legacyAxes[axis].otherLocation : legacyAxes[axis].usualLocation;
    };
    if (heldOrientation) {
        const LegacyOrientation* known = findByPrefix(legacyOrientations, heldOrientation);
        return known ? choose(known->longAxis, known->hasRulerOnOtherSide) : "";
    }
    if (!heldPosition || !mxIsNumeric(heldPosition) || numberOfElements(heldPosition) < 4) return {};
    // Higher than wide means vertical: [10 10 20 200] gives y, while a square gives x.
    const Axis axis = mxGetNumber(heldPosition, 3).real() > mxGetNumber(heldPosition, 2).real() ? y : x;
    return choose(axis, heldAxisLocations[axis].get() != nullptr);
}

// ---- Writing ---------------------------------------------------------------------------------------------

bool ColorBarStructConverter::shouldIncludeProperty(const COSPropInfo& property) {
    // The axis properties that writeColorbarAxisProperties adds carry the orientation instead.
    return property.getName() != "Orientation" &&
           IllustrationStructConverter::shouldIncludeProperty(property);
}

// The order matters: the location sets longAxis, and the axis properties are chosen by it.
void ColorBarStructConverter::whenLocationWritten(const Value& location) {
    setColorbarLocation(location);
    writeColorbarAxisProperties();
}

void ColorBarStructConverter::writeColorbarAxisProperties() {
    // The orientation decides when no location did, as with a manual one. If it is neither of the
    // two, no axis properties are written.
    if (!longAxis && objectPropertyEquals(object, "Orientation"_name, "vertical")) longAxis = y;
    if (!longAxis && objectPropertyEquals(object, "Orientation"_name, "horizontal")) longAxis = x;
    if (!longAxis) return;

    const COSInterfacePtr dataSpace = omGetArrayElement(valueUnlessDefault("DataSpace"_name), 0);
    addProperty(mainProps, legacyAxes[*longAxis].location, readObjectPropertyValue("RulerLocation"_name));
    // The short axis gets empty ticks and fixed limits. With y as the long axis, XTick is empty
    // and XLim is [-1 2], while YLim comes from the data space and YTick from the colorbar.
    addProperty(mainProps, legacyAxes[longAxis == x ? y : x].ticks, mxCreateDoubleMatrix(1, 0));
    for (const Axis axis : {x, y}) {
        const std::string_view name = legacyAxes[axis].limits;
        addProperty(mainProps, name,
                    axis == longAxis ? readPropertyValue(dataSpace, internName(name)) : row({-1, 2}));
    }
    addProperty(mainProps, legacyAxes[*longAxis].ticks, readObjectPropertyValue("Ticks"_name));
}

void ColorBarStructConverter::updateStandardPVPairs() {
    IllustrationStructConverter::updateStandardPVPairs();
    addProperty(mainProps, "BaseColormap", readObjectPropertyValue("Colormap"_name));
    setPostDeserializeFcn("colorbarpostdeserialize");
    // The flag tells an inside colorbar from an outside one; a manual one is not registered.
    if (placement() != Placement::manual) registerWithPeerAxes(placement() == Placement::inside);
}

// ---- Reading ---------------------------------------------------------------------------------------------

bool ColorBarStructConverter::keepProperty(std::string_view name, const Value& value) {
    const std::pair<std::string_view, Value*> holders[] = {{"Position", &heldPosition},
                                                           {"OrientationI", &heldOrientation},
                                                           {"Location", &heldLocation},
                                                           {legacyAxes[x].location, &heldAxisLocations[x]},
                                                           {legacyAxes[y].location, &heldAxisLocations[y]}};
    // A held value is not applied in its loaded order. setColorbarLocation, chooseManualLocation
    // and postLoadFixup read it later, when the values it depends on are there.
    for (const auto& [heldName, holder] : holders) {
        if (name != heldName) continue;
        *holder = value;
        return false;
    }
    return name != "OrientationMode" && name != "Color" &&
           IllustrationStructConverter::keepProperty(name, value);
}

// Calls the base class's version directly, because the override here withholds Location. An empty
// text sets nothing, which covers an undecided location and a ruler side that needs no change.
void ColorBarStructConverter::setLoadedText(std::string_view name, std::string_view text) {
    if (text.empty()) return;
    const VQPropPair entry{std::string(name), text};
    IllustrationStructConverter::setValueAndManualMode(translateLoadedPropertyName(name), entry, entry.value);
}

void ColorBarStructConverter::setValueAndManualMode(const COSPropInfo* property, const VQPropPair& entry,
                                                    const Value& value) {
    // The location goes before the first of the other properties.
    if (const Value location = std::exchange(heldLocation, {})) {
        // The exchange has emptied heldLocation, so this happens once for each held location. For
        // a manual placement an inside location stands in to give the axis and the ruler side, and
        // postLoadFixup sets the real position afterwards.
        const std::string_view name = setColorbarLocation(location);
        setLoadedText("Location", placement() == Placement::manual ? chooseManualLocation() : name);
    }
    // Values of both axes are held, since postLoadFixup uses just those of the long one. The list
    // below keeps them from the base class.
    for (const Axis axis : {x, y}) {
        if (entry.name == legacyAxes[axis].limits) heldLimits[axis] = entry.value;
        if (entry.name == legacyAxes[axis].ticks) heldTicks[axis] = value;
    }
    if (!isListedName({"XLim", "YLim", "XTick", "YTick", "XColor", "YColor", "XTickMode", "YTickMode",
                       "ApplicationData", "Location"},
                      entry.name)) {
        IllustrationStructConverter::setValueAndManualMode(property, entry, value);
    }
}

void ColorBarStructConverter::postLoadFixup() {
    // An axis that was never decided counts as x.
    const Axis axis = longAxis.value_or(x);
    setPropertyIfAccepted(object, "Limits"_name, heldLimits[axis]);
    setPropertyIfAccepted(object, "Ticks"_name, heldTicks[axis]);
    setLoadedText(legacyAxes[axis].location, rulerSide);
    if (placement() == Placement::manual) setPropertyIfAccepted(object, "Position"_name, heldPosition);
}

}  // namespace vqbuiltins::handle2struct
