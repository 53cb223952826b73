/*
 * Sets and reads object properties for the builtins, by two routes. Values from a user end in
 * setObjectProperty, which matches the typed name, converts the value to the property's type and
 * raises an error for an unknown property or a type without a conversion; lists and structures are
 * split into single pairs that go the same way. Code that has an exact interned name and a
 * finished value uses readProperty and writeProperty instead, which do no matching or conversion
 * and pass silently over a missing object or property.
 */
#include "bridge/properties.h"

#include <string>
#include <vector>

#include <corvana/datatypes.h>
#include <corvana/string_array.h>
#include <corvana/vqutils.h>

#include "bridge/external_call_adapter.h"

namespace vqbuiltins {
namespace {

using NoDefaultPropertyAvailable =
    Message<"CORVANA:vqbuiltins:object_creation", "NoDefaultPropertyAvailable", Text, Text>;
using PropertyDoesNotExist =
    Message<"CORVANA:vqbuiltins:object_creation", "PropertyDoesNotExist", Text, Text>;
using NoTypeConversion = Message<"CORVANA:vqbuiltins", "NoTypeConversion", Text, Text>;
using BadPropertyList = Message<"CORVANA:vqbuiltins", "VQObjectFactory">;

void setDefaultValue(zobj::COSInterface& object, std::string_view name, const mxArray* value) {
    try {
        vqutils::DefaultProp(&object).set(vqutils::DefaultPropString(name), value);
    } catch (const vqutils::ClassNameLookupException&) {
        raiseError<NoDefaultPropertyAvailable>(name, object.getClass().getName());
    }
}

bool isDefaultKeyword(std::u16string_view text) {
    return text == u"default" || text == u"remove" || text == u"factory";
}

zobj::COSValue convertValue(const zobj::COSPropInfo& property, const mxArray* value) {
    const zobj::COSInternedBase type = property.getDataType()->getID();
    // Looked up before the keywords are tested, so a type without a conversion is refused even for
    // "default".
    const zobj::COSTypeConversion* conversion = zobj::COSTypeRepository::getConversion("any"_name, type);
    if (!conversion) raiseError<NoTypeConversion>(property.getName(), type.text());

    // A value that is not text becomes an empty view, which matches no keyword and falls through
    // to the plain conversion.
    const std::u16string_view text = mxIsChar(value) ? getTextView(value, false) : u"";
    if (isDefaultKeyword(text)) return property.getFactoryDefault();
    // The backslash is dropped only in front of a keyword: '\default' is converted as the text
    // "default", while '\alpha' keeps its backslash.
    if (text.starts_with(u'\\') && isDefaultKeyword(text.substr(1))) {
        return conversion->forward(createCharArray(text.substr(1)).get(), &property);
    }
    return conversion->forward(value, &property);
}

void setPair(zobj::COSInterface* object, std::string_view name, const mxArray* value) {
    if (utStrmatchi(name, "parent")) return;
    if (Talvenor::String::isString(value)) {
        setObjectProperty(object, name, graphics::datatype::utils::qzStringToMxArray(value).get());
    } else {
        setObjectProperty(object, name, value);
    }
}

void setFields(zobj::COSInterface* object, const mxArray* structure) {
    if (mxIsEmpty(structure)) return;
    const std::span<const std::string> names = mxGetFieldNames(structure);
    for (std::size_t field = 0; field < names.size(); ++field) {
        setPair(object, names[field], mxGetFieldByNumber(structure, 0, field));
    }
}

}  // namespace

void setObjectProperty(zobj::COSInterface* object, std::string_view name, const mxArray* value,
                       const zobj::COSClient* client) {
    if (!value) return;
    // Default names branch off before the property search; their value is passed on without
    // convertValue, and the client plays no part.
    if (vqutils::DefaultPropString::isDefaultProp(name)) return setDefaultValue(*object, name, value);

    const zobj::COSClass& objectClass = object->getClass();
    const zobj::COSPropInfo* property = vqutils::getAmbiguousMatchingPropInfo(&objectClass, name);
    if (!property) raiseError<PropertyDoesNotExist>(name, objectClass.getName());
    object->setValue(*property, convertValue(*property, value), client ? client : COSGetPublicClient());
}

void setPropertyValuePairs(zobj::COSInterface* object, Arguments list) {
    // Holds a reference through the loop, so the object survives even if setting a property drops
    // the last other one.
    const zobj::COSInterfacePtr keptAlive(object);
    while (!list.empty()) {
        const mxArray* entry = list.front();
        // Pairs take effect as they are reached, so an error at a later entry leaves the earlier
        // ones set. For ("Tag", "a", S) the loop takes two entries, then one.
        if (entry && mxIsStruct(entry)) {
            setFields(object, entry);
            list = list.subspan(1);
        } else if (entry && list.size() > 1 && (mxIsChar(entry) || Talvenor::String::isString(entry))) {
            setPair(object, nameText(entry), list[1]);
            list = list.subspan(2);
        } else {
            raiseError<BadPropertyList>();
        }
    }
}

void runCreateFcn(const zobj::COSInterfacePtr& object) {
    const CrvCallback callback(readProperty(object, "CreateFcn"_name));
    if (callback.isExecutable())
        callback.execute(omCreateZOBJScalar(object).get(), mxCreateDoubleMatrix(0, 0).get());
}

void setCurrentObjectAndFocus(const zobj::COSInterfacePtr& figure, const zobj::COSInterfacePtr& object) {
    writeProperty(figure, "CurrentObject"_name, graphics::datatype::HandleOrEmpty(object).value());
    // Tested after the write, so an object that is deleted by then gets no focus. The figure may
    // be null, but the object may not, as it is dereferenced here.
    if (!object->isDeleted()) getExternalCallAdapter().requestFocus(object);
}

zobj::COSValue readProperty(const zobj::COSInterfacePtr& object, zobj::COSInternedBase name) {
    const zobj::COSPropInfo* property = object ? object->findProperty(name) : nullptr;
    return property ? object->getValue(*property, COSGetPublicClient()) : zobj::COSValue();
}

void writeProperty(const zobj::COSInterfacePtr& object, zobj::COSInternedBase name,
                   const zobj::COSValue& value) {
    const zobj::COSPropInfo* property = object ? object->findProperty(name) : nullptr;
    if (property) object->setValue(*property, value, COSGetPublicClient());
}

}  // namespace vqbuiltins
