/*
 * Moves values between the properties of objects and host arrays. On the way in, text and arrays
 * are converted by the property's data type, through convertText or forward, before hasValue
 * compares them or setValue stores them. On the way out, values pass through toHostValue. Several
 * functions that take a name look the property up and hand over to the one that takes a
 * COSPropInfo. The only state kept between calls is the table of interned names in companionNames.
 */
#include "handle2struct/object_utilities.h"

#include <algorithm>

#include <corvana/datatypes.h>
#include <corvana/services.h>

#include "bridge/frame.h"
#include "bridge/handles.h"
#include "bridge/properties.h"

namespace vqbuiltins::handle2struct {
namespace {

struct CompanionNames {
    COSInternedBase mode;
    COSInternedBase internal;
    COSInternedBase internalStored;
};

/// Every property of every object asks for these, so they are interned once a name.
CompanionNames companionNames(const COSPropInfo& property) {
    // Indexed by the serial of the property's own interned name and grown on demand. A slot whose
    // mode is still null has not been filled yet.
    static std::vector<CompanionNames> bySerial;
    const COSInternedBase name = property.getInternedName();
    if (name.serial() >= bySerial.size()) bySerial.resize(name.serial() + 1);
    CompanionNames& names = bySerial[name.serial()];
    if (!names.mode) {
        const auto with = [name](const char* suffix) {
            return internName(corvana::concat(name.text(), suffix));
        };
        // For a property XLim these are XLimMode, XLim_I and XLim_IS. The order must match the
        // members of CompanionNames, since they are filled by position.
        names = {with("Mode"), with("_I"), with("_IS")};
    }
    // Returned as a copy, because a later call may resize the table and move its entries.
    return names;
}

zobj::COSValue convertText(const COSPropInfo& property, std::string_view text) {
    const zobj::COSDataType& type = *property.getDataType();
    // A choice with exactly these characters, letter case included, is returned as it stands. Any
    // other text goes to forward, which raises the error if the type rejects it.
    for (const zobj::COSValue& choice : type.choices()) {
        if (std::ranges::equal(mxElements<char16_t>(choice), text)) return choice;
    }
    return type.forward(Value(text), &property);
}

// The type's own equal decides, so the value must already be converted to the property's type; the
// callers do that first.
bool hasValue(const COSInterfacePtr& object, const COSPropInfo& property, const zobj::COSValue& value) {
    return property.getDataType()->equal(object->getValue(property), value);
}

}  // namespace

ObjectList toObjectVector(const mxArray* array) {
    // An empty array of whatever class takes this branch, so it never reaches the class check
    // below.
    if (mxIsEmpty(array) || omIsZOBJ(array)) {
        const std::span<const COSInterfacePtr> elements = omGetArrayElements(array);
        return {elements.begin(), elements.end()};
    }
    if (!mxIsDouble(array)) throw InvalidHandleArrayException();
    // A sparse array has to be made full, so that k counts all elements and not only the stored
    // ones.
    const Value handles = mxMustBeFull(array);
    ObjectList objects(numberOfElements(handles));
    for (std::size_t k = 0; k < objects.size(); ++k)
        objects[k] = objectForHandle(mxGetNumber(handles, k).real());
    return objects;
}

bool allGraphics(std::span<const COSInterfacePtr> objects, bool strict) {
    return std::ranges::all_of(objects, [strict](const COSInterfacePtr& object) {
        // With strict, one null or deleted entry fails the whole list; without it, such an entry
        // passes and its class is not looked at. An empty list passes either way.
        return !object || object->isDeleted() ? !strict : object->isA("corvana.graphics.Graphics"_name);
    });
}

bool isGraphicsArray(const mxArray* array, bool strict) {
    return omIsZOBJ(array) && allGraphics(omGetArrayElements(array), strict);
}

ArrayPtr toGraphicsArray(std::span<const COSInterfacePtr> objects) {
    ArrayPtr array = omCreateZOBJMatrix(1, objects.size(), "corvana.graphics.Graphics"_name);
    for (std::size_t k = 0; k < objects.size(); ++k) {
        // A skipped entry keeps its place: {a, null, b} gives a 1-by-3 array with the gap at index
        // 1.
        if (objects[k] && !objects[k]->isInvalid()) omSetArrayElement(array.get(), k, objects[k]);
    }
    // Has to come after the loop, as the shared class depends on the elements that are in place by
    // then.
    omSetClassOfHeterogeneousArray(array.get());
    return array;
}

double getHandleNumber(const COSInterfacePtr& object) {
    // The number comes from the class's own double method. A null object, a class without that
    // method and an empty result all end in noHandle, which is -1.
    const corvana::Method* toDouble = object ? object->getClass().findMethod("double"_name) : nullptr;
    if (!toDouble) return noHandle;
    corvana::Outputs<> number;
    toDouble->invoke(1, number.slots(), {Value(object)});
    return number[0] && !mxIsEmpty(number[0]) ? mxGetScalar(number[0]) : noHandle;
}

Value toHostValue(const zobj::COSDataType& type, zobj::COSValue value) {
    if (type.getID() == "corvana.graphics.datatype.on_off"_name && svIsFeatureEnabled("OnOffSwitchState"))
        return graphics::datatype::onOffValue(value.isOn());
    // A null value cannot be handed out as it is, so the type makes an array for it.
    if (!value) return type.backward(value);
    return value;
}

Value readPropertyValue(const COSInterfacePtr& object, const COSPropInfo& property) {
    return toHostValue(*property.getDataType(), object->getValue(property));
}

Value readPropertyValue(const COSInterfacePtr& object, COSInternedBase name) {
    // A null object is accepted here, unlike in findPropertyInfo and findModeProperty, which use
    // the object straight away.
    const COSPropInfo* property = object ? object->findProperty(name) : nullptr;
    return property ? readPropertyValue(object, *property) : Value();
}

COSInterfacePtr getObjectProperty(const COSInterfacePtr& object, COSInternedBase name) {
    return arrayToGraphicsObject(readProperty(object, name));
}

COSInterfacePtr getPropertyObject(const COSInterfacePtr& object, COSInternedBase name) {
    return readProperty(object, name).object();
}

const COSPropInfo* findPropertyInfo(const COSInterfacePtr& object, const COSPropInfo& property, bool tryIS) {
    const CompanionNames names = companionNames(property);
    const COSPropInfo* stored = tryIS ? object->findProperty(names.internalStored) : nullptr;
    return stored ? stored : object->findProperty(names.internal);
}

const COSPropInfo* findModeProperty(const COSInterfacePtr& object, const COSPropInfo& property) {
    return object->findProperty(companionNames(property).mode);
}

bool propertyEquals(const COSInterfacePtr& object, const COSPropInfo& property, std::string_view text) {
    return hasValue(object, property, convertText(property, text));
}

bool propertyEqualsValue(const COSInterfacePtr& object, const COSPropInfo& property, const mxArray* value) {
    return hasValue(object, property, property.getDataType()->forward(value, &property));
}

bool propertyEqualsObject(const COSInterfacePtr& object, const COSPropInfo& property,
                          const COSInterfacePtr& other) {
    return propertyEqualsValue(object, property, Value(other));
}

bool objectPropertyEquals(const COSInterfacePtr& object, COSInternedBase name, std::string_view text) {
    const COSPropInfo* property = object->findProperty(name);
    return property && propertyEquals(object, *property, text);
}

void setPropertyFromText(const COSInterfacePtr& object, const COSPropInfo& property, std::string_view text) {
    object->setValue(property, convertText(property, text));
}

void setPropertyFromValue(const COSInterfacePtr& object, const COSPropInfo& property, const mxArray* value) {
    object->setValue(property, property.getDataType()->forward(value, &property));
}

void setPropertyIfAccepted(const COSInterfacePtr& object, COSInternedBase name, const mxArray* value) {
    const COSPropInfo* property = value ? object->findProperty(name) : nullptr;
    // parse tests the value first, since forward, called by setPropertyFromValue, would raise an
    // error for one that the type rejects.
    if (property && property->getDataType()->parse(value)) setPropertyFromValue(object, *property, value);
}

void setObjectPropertyToObject(const COSInterfacePtr& target, std::string_view name,
                               const COSInterfacePtr& object) {
    setObjectProperty(target.get(), name, Value(object));
}

// Compares exactly, letter case included, unlike the searches in a VQPropMap.
bool isListedName(NameList names, std::string_view name) { return std::ranges::count(names, name) != 0; }

Value forceFullDoubleIfListed(NameList names, std::string_view name, Value value) {
    // Text and cells pass through unchanged even under a listed name.
    if (!value || !isListedName(names, name) || !(mxIsNumeric(value) || mxIsLogical(value))) return value;
    return mxMustBeFullDouble(value);
}

Value forceFullDoubleIfListedUnlessUint8(NameList names, std::string_view name, Value value) {
    // A uint8 array keeps its class even when its name is listed.
    if (value && mxGetClassID(value) == mxClassID::uint8) return value;
    return forceFullDoubleIfListed(names, name, std::move(value));
}

}  // namespace vqbuiltins::handle2struct
