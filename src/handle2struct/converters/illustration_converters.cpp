/*
 * Decides for legends and colorbars what goes into the legacy structure and in what order.
 * "Location", "Position" and "Axes" leave the property-by-property path: the first of them to come
 * up makes writeLocationGroup write all three. In the middle of that group the derived converter's
 * whenLocationWritten runs, so what it learns from the location is known before the axes are
 * written.
 */
#include "handle2struct/converters/illustration_converters.h"

#include "handle2struct/converters/axes_converter.h"
#include "handle2struct/services.h"

namespace vqbuiltins::handle2struct {

Value IllustrationStructConverter::valueUnlessDefault(COSInternedBase name) {
    const COSPropInfo* property = object ? object->findProperty(name) : nullptr;
    return property ? skipAutoModeValue(*property) : Value();
}

/// It is written exactly when its axes can be, whatever its own "Serializable" says.
bool IllustrationStructConverter::isSerializable() {
    // This answer stands only when the axes, their "HasNonNumericData" or the conversion cannot be
    // had.
    const bool ownAnswer = VQStructConverter::isSerializable();
    const Value axes = valueUnlessDefault("Axes"_name);
    const Value hasNonNumericData = axes ? mxGetProperty(axes, 0, "HasNonNumericData") : nullptr;
    const auto* toOnOff =
        zobj::COSTypeRepository::getConversion("any"_name, "corvana.graphics.datatype.on_off"_name);
    return hasNonNumericData && toOnOff ? !toOnOff->forward(hasNonNumericData).isOn() : ownAnswer;
}

bool IllustrationStructConverter::shouldIncludeProperty(const COSPropInfo& property) {
    if (property.getName() != "UIContextMenu") return VQStructConverter::shouldIncludeProperty(property);
    // The menu is never written as a property here, and it is also kept from turning up among the
    // children.
    if (const COSInterfacePtr menu = omGetArrayElement(skipAutoModeValue(property), 0))
        excludeFromChildren(menu);
    return false;
}

bool IllustrationStructConverter::getPropertyValue(const COSPropInfo& property) {
    const std::string_view name = property.getName();
    if (isListedName({"Location", "Position", "Axes"}, name)) {
        // The flag is set by the first name of the group, so the other two report success without
        // writing again.
        if (!std::exchange(locationWritten, true)) writeLocationGroup();
        return true;
    }
    if (name != "Box" || !propertyEquals(object, property, "on"))
        return VQStructConverter::getPropertyValue(property);
    // An "on" box is read directly, past the base's own choice of what to write.
    addProperty(mainProps, name, readObjectPropertyValue(property));
    return true;
}

/// The location comes after the position, since setting a position makes the location a manual one.
void IllustrationStructConverter::writeLocationGroup() {
    const auto visit = [this](COSInternedBase name) {
        if (const COSPropInfo* property = object->findProperty(name))
            VQStructConverter::getPropertyValue(*property);
    };
    visit("Position"_name);
    if (const Value location = readObjectPropertyValue("Location"_name)) {
        addProperty(mainProps, "Location", location);
        whenLocationWritten(location);
    }
    visit("Axes"_name);
}

void IllustrationStructConverter::setPostDeserializeFcn(std::string_view function) {
    setApplicationDataField("PostDeserializeFcn", getFunctionHandleRetriever().getFunctionHandle(function));
}

void IllustrationStructConverter::registerWithPeerAxes(bool inner) {
    getAxesStructConverterInterface().registerWithAxes(getRootConverter(), object, inner);
}

}  // namespace vqbuiltins::handle2struct
