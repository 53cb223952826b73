/*
 * Converts an axes to its legacy struct and back, with the title and labels stored among the
 * children and found again by position. Writing attaches them after the ordinary children and puts
 * their positions in the "special" field. Reading takes the positions from that field first,
 * because they decide which converter a child gets and which text of the new axes it is restored
 * onto. Rectangles and application data are held back while properties are read, until
 * applyLoadedProperties can settle the layout.
 */
#include "handle2struct/converters/axes_converter.h"

#include <algorithm>
#include <cmath>

#include <corvana/interpreter.h>
#include <corvana/values.h>

#include "bridge/frame.h"
#include "handle2struct/converters/primitive_converters.h"

namespace vqbuiltins::handle2struct {
namespace {

/// In the order of the "special" field.
constexpr std::string_view labelNames[] = {"Title", "XLabel", "YLabel", "ZLabel"};
/// The title is written last.
constexpr std::size_t labelWritingOrder[] = {1, 2, 3, 0};

void setToAuto(const COSInterfacePtr& object, COSInternedBase modeName) {
    if (const COSPropInfo* mode = object->findProperty(modeName)) setPropertyFromText(object, *mode, "auto");
}

/// A title or label. It is restored onto the one that the axes makes, whose values are not the text's
/// defaults.
class AxesDecorationStructConverter final : public TextStructConverter {
public:
    using TextStructConverter::TextStructConverter;

private:
    Value getDefaultValue(const COSPropInfo&) override { return {}; }

    void setValueAndManualMode(const COSPropInfo* property, const VQPropPair& entry,
                               const Value& value) override {
        TextStructConverter::setValueAndManualMode(property, entry, value);
        // Has to follow the base call, so that auto is the last value the mode gets even if
        // setting the position made it manual.
        if (entry.name == "Position") setToAuto(object, "PositionMode"_name);
    }
};

bool isLegacyDefaultColor(std::string_view name, const Value& value) {
    if (name == "ColorOrder") {
        return mxAreMatricesEqual(value, corvana::rows({{0, 0, 1},
                                                        {0, 0.5, 0},
                                                        {1, 0, 0},
                                                        {0, 0.75, 0.75},
                                                        {0.75, 0, 0.75},
                                                        {0.75, 0.75, 0},
                                                        {0.25, 0.25, 0.25}}));
    }
    // Exactly three zeros match: [0 0 0] does, while [0 0 0.1] counts only two. The class is
    // tested first because the elements are read as doubles.
    return isListedName({"XColor", "YColor", "ZColor"}, name) && mxIsPlainDouble(value) &&
           numberOfElements(value) == 3 && std::ranges::count(mxElements<double>(value), 0.0) == 3;
}

}  // namespace

// ---- Writing ---------------------------------------------------------------------------------------------

bool AxesStructConverter::isSerializable() {
    const COSPropInfo* property = object->findProperty("HasNonNumericData"_name);
    // Stays null when the property is missing, which also guards the dereference below. An axes
    // without a value here counts as not serializable.
    const Value hasNonNumericData = property ? skipAutoModeValue(*property) : Value();
    return hasNonNumericData && !property->getDataType()->forward(hasNonNumericData).isOn();
}

void AxesStructConverter::collectChildren() {
    VQStructConverter::collectChildren();
    // Writing order and storage order differ. With three children already attached and all four
    // texts present, the X, Y and Z labels become 4, 5 and 6 and the title 7, so labelIndices
    // holds {7, 4, 5, 6}.
    for (const std::size_t k : labelWritingOrder) {
        if (getPropertyObject(object, internName(corvana::concat(labelNames[k], "_IS"))))
            labelIndices[k] = addLabelChild(internName(labelNames[k]));
    }
}

double AxesStructConverter::addLabelChild(COSInternedBase label) {
    const COSInterfacePtr text = getObjectProperty(object, label);
    return text ? attachChildConverter(boost::make_shared<AxesDecorationStructConverter>(text)) : notWritten;
}

bool AxesStructConverter::shouldIncludeProperty(const COSPropInfo& property) {
    const std::string_view name = property.getName();
    if (name == "ColorOrder" && getRootConverter().saveColorCompat) {
        // Added here without asking the base class; returning false then keeps it from being added
        // a second time.
        addProperty(mainProps, name, readObjectPropertyValue(property));
        return false;
    }
    if (isListedName({"ZTick", "FontName", "FontSize"}, name)) {
        const COSPropInfo* mode = findModeProperty(object, property);
        // Without a mode property there is no sign of a manual value, so the property is left out.
        return mode && propertyEquals(object, *mode, "manual");
    }
    if (isListedName({"InteractionContainer", "Layout"}, name)) return false;
    return name == "DrawMode" || VQStructConverter::shouldIncludeProperty(property);
}

bool AxesStructConverter::getPropertyValue(const COSPropInfo& property) {
    const std::string_view name = property.getName();
    // Of the two rectangles, only the one that ActivePositionProperty names goes on to the base
    // class.
    if (isListedName({"Position", "OuterPosition"}, name) &&
        !objectPropertyEquals(object, "ActivePositionProperty"_name, name)) {
        return false;
    }
    return VQStructConverter::getPropertyValue(property);
}

Value AxesStructConverter::skipAutoModeValue(const COSPropInfo& property) {
    // These three are read even while their mode is auto, from the variant that findPropertyInfo
    // returns or else from the property itself.
    if (!isListedName({"CameraPosition", "FontSize", "FontName"}, property.getName()))
        return VQStructConverter::skipAutoModeValue(property);
    const COSPropInfo* variant = findPropertyInfo(object, property, true);
    return readObjectPropertyValue(variant ? *variant : property);
}

Value AxesStructConverter::getPropertyIfMode(const COSPropInfo& mode, const Value& value) {
    // CameraPosition is read in auto mode too, so having a value for it does not show that it is
    // manual. The mode's own value is used instead.
    if (mode.getName() == "CameraPositionMode") return readObjectPropertyValue(mode);
    return VQStructConverter::getPropertyIfMode(mode, value);
}

void AxesStructConverter::addProperty(VQPropMap& list, std::string_view name, Value value) {
    // Goes to the front, so that a CameraPosition already in the list comes after it.
    if (name == "View") return prependProperty(list, name, std::move(value));
    if (name == "ApplicationData") {
        for (const char* unsaved : {"LayoutInfo", "PlotYYListenerManager", "SubplotDeleteListenerManager"})
            removeStructField(value, unsaved);
    }
    VQStructConverter::addProperty(list, name, std::move(value));
}

void AxesStructConverter::fillStructElement(mxArray* structure, std::size_t index,
                                            const HandleMap& handleMap) {
    VQStructConverter::fillStructElement(structure, index, handleMap);
    mxSetFieldByNumber(structure, index, field::special, corvana::column(labelIndices));
}

// ---- Reading ---------------------------------------------------------------------------------------------

bool AxesStructConverter::loadStructElement(const mxArray* structure, std::size_t index) {
    const mxArray* special = mxGetFieldByNumber(structure, index, field::special);
    const mxArray* elements = mxGetFieldByNumber(structure, index, field::children);
    // With a missing or short "special" field the indices stay 0, and the children are all treated
    // as ordinary ones. This must precede the base call, since createChildConverter relies on the
    // indices.
    if (special && elements && numberOfElements(special) >= labelIndices.size()) {
        for (std::size_t k = 0; k < labelIndices.size(); ++k) {
            const double position = mxGetNumber(special, k).real();
            // With five children, 4.7 becomes 4, while 6 or NaN becomes 0, meaning no label.
            // Negative positions pass through, and later steps skip them as well.
            labelIndices[k] =
                position <= static_cast<double>(numberOfElements(elements)) ? std::trunc(position) : 0;
        }
    }
    return VQStructConverter::loadStructElement(structure, index);
}

// Expects a position counted from 1; a 0 would match the entry of an absent label.
bool AxesStructConverter::isLabelChildIndex(std::size_t position) const {
    return std::ranges::count(labelIndices, static_cast<double>(position)) != 0;
}

ConverterPtr AxesStructConverter::createChildConverter(const mxArray* structure, std::size_t index) {
    // Made without an object, which createChildren fills in once the axes exists.
    if (isLabelChildIndex(index + 1)) return boost::make_shared<AxesDecorationStructConverter>();
    return VQStructConverter::createChildConverter(structure, index);
}

bool AxesStructConverter::keepProperty(std::string_view name, const Value& value) {
    // Dropping a legacy default leaves the new axes with its own colors.
    if (getRootConverter().loadColorCompat && isLegacyDefaultColor(name, value)) return false;
    if (name == "ZRuler") return mxIsEmpty(value);

    if (name == "ApplicationData") {
        loadedApplicationData = value;
        // Anything else in its place is passed over: a text in particular is never run.
        const mxArray* postLoad = mxGetField(value, 0, "PostDeserializeFcn");
        if (postLoad && mxIsA(postLoad, "function_handle")) postDeserializeFcn = postLoad;
    } else if (name == "OuterPosition") {
        // Held back because the choice between the rectangles depends on the application data,
        // which may be read later.
        loadedOuterPosition = value;
    } else if (name == "Position") {
        loadedPosition = value;
    } else if (name == "LooseInset") {
        loadedLooseInset = value;
    } else if (name == "DrawMode") {
        const std::string drawMode = mxArrayToString(value).value_or("");
        // DrawMode itself is not passed on. A value that matches neither word, or is no text, adds
        // nothing.
        if (utStartsWithIgnoringCase(drawMode, "normal")) appendProperty(mainProps, "SortMethod", "Depth");
        if (utStartsWithIgnoringCase(drawMode, "fast")) appendProperty(mainProps, "SortMethod", "Childorder");
    } else {
        // Noted as well as passed on: the layout code needs the units in which the held-back
        // position was stored.
        if (name == "Units") loadedUnits = value;
        return VQStructConverter::keepProperty(name, value);
    }
    return false;
}

void AxesStructConverter::createChildren() {
    const ConverterList& converters = getChildConverters();
    for (std::size_t k = 0; k < converters.size(); ++k) {
        // Labels are skipped here because the axes supplies its own texts; creating them too would
        // leave duplicates.
        if (!isLabelChildIndex(k + 1)) converters[k]->createObjectTree(object, false);
    }
    for (std::size_t k = 0; k < labelIndices.size(); ++k) {
        if (labelIndices[k] <= 0) continue;
        // Positions count from 1, so a title at 7 is converter 6. Its loaded values then go to the
        // existing title.
        converters.at(static_cast<std::size_t>(labelIndices[k]) - 1)->object =
            getObjectProperty(object, internName(labelNames[k]));
    }
}

void AxesStructConverter::applyLoadedState(const HandleMap& handleMap) {
    // Comes first, because loaded values may turn label modes to manual, which the loop then
    // undoes for the labels that were loaded.
    VQStructConverter::applyLoadedState(handleMap);
    for (std::size_t k = 0; k < labelIndices.size(); ++k) {
        if (labelIndices[k] > 0) resetLabelModes(internName(labelNames[k]));
    }
}

void AxesStructConverter::resetLabelModes(COSInternedBase label) {
    const COSInterfacePtr text = getObjectProperty(object, label);
    if (!text) return;
    for (const COSInternedBase mode :
         {"RotationMode"_name, "PositionMode"_name, "HorizontalAlignmentMode"_name,
          "VerticalAlignmentMode"_name, "ColorMode"_name}) {
        setToAuto(text, mode);
    }
}

void AxesStructConverter::postLoadFixup() {
    // Holds nothing but a function handle, as keepProperty stores no other class. It is called
    // with the axes and "load", and no outputs are requested.
    if (postDeserializeFcn && !mxIsEmpty(postDeserializeFcn))
        mxInvokeFunctionHandle(postDeserializeFcn, 0, nullptr, {Value(object), Value("load")});
}

}  // namespace vqbuiltins::handle2struct
