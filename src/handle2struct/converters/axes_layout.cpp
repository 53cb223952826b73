// A legacy axes shrank to make room for legends and colorbars, and noted that in its application data.
// Writing makes up such notes; reading uses them to undo the shrinking, and then discards them.
#include <algorithm>
#include <cmath>
#include <optional>

#include <corvana/values.h>

#include "bridge/frame.h"
#include "handle2struct/converters/axes_converter.h"

namespace vqbuiltins::handle2struct {
namespace {

constexpr std::string_view innerListField = "LegendColorbarInnerList";
constexpr std::string_view outerListField = "LegendColorbarOuterList";
constexpr std::string_view originalInsetField = "LegendColorbarOriginalInset";
constexpr std::string_view expectedPositionField = "LegendColorbarExpectedPosition";
constexpr std::string_view positionCacheField = "LegendComputePosCache";

constexpr std::string_view layoutFields[] = {
    "LegendColorbarText",
    innerListField,
    outerListField,
    originalInsetField,
    "LegendColorbarOriginalSize",
    "LegendColorbarLayoutDirty",
    "inLayout",
    "LegendColorbarLayoutSides",
    positionCacheField,
    expectedPositionField,
};

class DefaultAxesStructConverterInterface final : public AxesStructConverterInterface {
    void registerWithAxes(VQStructConverter& converter, const COSInterfacePtr& illustration,
                          bool inner) override {
        const COSInterfacePtr axes = getPropertyObject(illustration, "Axes"_name);
        if (auto* found = dynamic_cast<AxesStructConverter*>(converter.findConverterByObject(axes)))
            found->addToLegendColorbarList(illustration, inner);
    }
};

bool isNormalized(const mxArray* units) {
    return utStartsWithIgnoringCase(mxArrayToString(units).value_or(""), "normalized");
}

/// Left, bottom, and then right and top or width and height.
using Sides = std::array<double, 4>;

bool areFinite(const Sides& sides) {
    return std::ranges::all_of(sides, [](double side) { return std::isfinite(side); });
}

/// Nothing unless the array begins with four finite real numbers, of any numeric class.
std::optional<Sides> toSides(const mxArray* array) {
    Sides sides{};
    if (!array || !mxIsNumeric(array) || mxIsComplex(array) || mxIsSparse(array)) return std::nullopt;
    if (numberOfElements(array) < sides.size()) return std::nullopt;
    const Value numbers = mxIsDouble(array) ? Value(array) : Value(mxMustBe(array, mxClassID::float64));
    std::ranges::copy(mxElements<double>(numbers).first(sides.size()), sides.begin());
    return areFinite(sides) ? std::optional(sides) : std::nullopt;
}

Sides scaled(const Sides& inset, double across, double upward) {
    return {inset[0] * across, inset[1] * upward, inset[2] * across, inset[3] * upward};
}

Sides shrunk(const Sides& box, const Sides& inset) {
    return {box[0] + inset[0], box[1] + inset[1], box[2] - inset[0] - inset[2], box[3] - inset[1] - inset[3]};
}

/// Tells the layout that the axes already has the room that it needs.
Value keptLayoutInfo() {
    return corvana::structure({{"MakeRoom", false},
                               {"ExpectedAxesPositionNorm", corvana::empty()},
                               {"ExpectedAxesPositionPixels", corvana::empty()},
                               {"ExpectedAxesPositionProperty", corvana::empty()},
                               {"StartingLayoutPositionNorm", corvana::empty()},
                               {"StartingLayoutPositionPixels", corvana::empty()}});
}

}  // namespace

AxesStructConverterInterface& getAxesStructConverterInterface() {
    return AxesStructConverterInterface::instance<DefaultAxesStructConverterInterface>();
}

/// Null for axes outside any figure.
Value AxesStructConverter::convertUnits(const Value& rectangle, const Value& from, const Value& to) const {
    const Value figure = callGateway(ancestorWrapper, {Value(object), Value("figure")});
    if (!figure || mxIsEmpty(figure)) return {};
    return callGateway(vqConvertUnits, {figure, rectangle, from, to, readObjectPropertyValue("Parent"_name)});
}

// ---- Writing ---------------------------------------------------------------------------------------------

void AxesStructConverter::addToLegendColorbarList(const COSInterfacePtr& illustration, bool inner) {
    if (objectPropertyEquals(object, "PositionMode"_name, "manual") ||
        objectPropertyEquals(object, "OuterPositionMode"_name, "manual")) {
        return;
    }
    const std::string_view listField = inner ? innerListField : outerListField;
    const VQPropPair* data = findProperty(mainProps, "ApplicationData");
    const Value list = data ? mxGetField(data->value, 0, listField) : nullptr;
    setApplicationDataField(listField, appendTaggedHandle(list, illustration));
    if (!list) writeLegendColorbarLayout();

    // A legacy axes stored no position that its layout had chosen.
    const bool isInnerActive = objectPropertyEquals(object, "ActivePositionProperty"_name, "position");
    removeProperty(mainProps, "ActivePositionProperty");
    removeProperty(mainProps, isInnerActive ? "Position" : "OuterPosition");
}

void AxesStructConverter::writeLegendColorbarLayout() {
    const Value inset = readObjectPropertyValue("LooseInset"_name);
    const Value units = readObjectPropertyValue("Units"_name);
    setApplicationDataField(originalInsetField,
                            isNormalized(units) ? inset : convertUnits(inset, units, "normalized"));
    const Value position = readObjectPropertyValue("Position"_name);
    setApplicationDataField(expectedPositionField, position);
    setApplicationDataField(positionCacheField, position);
}

// ---- Reading ---------------------------------------------------------------------------------------------

void AxesStructConverter::applyLoadedProperties(const HandleMap& handleMap) {
    const mxArray* outerList =
        loadedApplicationData ? mxGetField(loadedApplicationData, 0, outerListField) : nullptr;
    if (outerList && !mxIsEmpty(outerList)) undoOuterLayout();
    for (const std::string_view name : layoutFields) removeStructField(loadedApplicationData, name);

    // The two modes follow their positions, which would otherwise make them manual again.
    const VQPropPair heldBack[] = {
        {"OuterPosition", loadedOuterPosition},
        {"OuterPositionMode", takeProperty(mainProps, "OuterPositionMode")},
        {"Position", loadedPosition},
        {"PositionMode", takeProperty(mainProps, "PositionMode")},
        {"LooseInset", loadedLooseInset},
        {"ApplicationData", loadedApplicationData},
    };
    for (const VQPropPair& entry : heldBack) {
        if (entry.value) mainProps.push_back(entry);
    }
    VQStructConverter::applyLoadedProperties(handleMap);
}

/// Arranges for the values that the axes had before it made room outside.
void AxesStructConverter::undoOuterLayout() {
    const auto noted = [this](std::string_view name) { return mxGetField(loadedApplicationData, 0, name); };
    const mxArray* originalInset = noted(originalInsetField);
    const mxArray* cachedPosition = noted(positionCacheField);
    if (loadedOuterPosition) {
        loadedPosition = {};
    } else if (!loadedPosition) {
        // The noted inset is normalized whatever the axes' units are, so a loaded one has the last word.
        if (originalInset) appendProperty(mainProps, "LooseInset", originalInset);
    } else if (cachedPosition && mxAreMatricesEqual(cachedPosition, noted(expectedPositionField))) {
        if (Value position = positionWithoutOuterLayout(originalInset)) loadedPosition = std::move(position);
    } else {
        setStructField(loadedApplicationData, "LayoutInfo", keptLayoutInfo());
    }
}

/// The loaded units when the axes took them. Units that it refused were skipped, and count as none loaded.
Value AxesStructConverter::unitsOfLoadedPosition() const {
    const COSPropInfo* property = object->findProperty("Units"_name);
    std::optional<zobj::COSValue> accepted;
    if (loadedUnits && property) accepted = property->getDataType()->parse(loadedUnits);
    return accepted ? *accepted : Value("normalized");
}

/// Grows the loaded position by the loaded inset and shrinks it by the original one. Null when that fails.
Value AxesStructConverter::positionWithoutOuterLayout(const mxArray* originalInset) const {
    const std::optional<Sides> original = toSides(originalInset);
    const std::optional<Sides> position = toSides(loadedPosition);
    std::optional<Sides> loose = toSides(loadedLooseInset);
    if (!original || !position || !loose) return {};

    const Value units = unitsOfLoadedPosition();
    const auto inUnits = [&](double width, double height) {
        return toSides(convertUnits(corvana::row({0, 0, width, height}), "normalized", units));
    };
    const std::optional<Sides> before = inUnits((*original)[0], (*original)[1]);
    const std::optional<Sides> after = inUnits((*original)[2], (*original)[3]);
    if (!before || !after) return {};
    Sides inset{(*before)[2], (*before)[3], (*after)[2], (*after)[3]};

    // Normalized insets are fractions of the outer box.
    if (isNormalized(units)) {
        const auto [left, bottom, right, top] = *loose;
        loose = scaled(*loose, (*position)[2] / (1 - left - right), (*position)[3] / (1 - bottom - top));
    }
    const Sides outer = shrunk(*position, scaled(*loose, -1, -1));
    if (isNormalized(units)) inset = scaled(inset, outer[2], outer[3]);
    const Sides restored = shrunk(outer, inset);
    return areFinite(restored) ? corvana::row(restored) : Value();
}

}  // namespace vqbuiltins::handle2struct
