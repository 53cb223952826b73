#include "yorr/classes.h"

#include <algorithm>

#include "interpreter/machine_state.h"

using namespace corvana;

namespace {

using Classes = std::map<std::string, YRClass, std::less<>>;

const YRPropInfo* matchProperty(const std::vector<const YRPropInfo*>& properties, std::string_view name) {
    std::vector<const YRPropInfo*> abbreviated;
    for (const YRPropInfo* property : properties) {
        if (utStrmatchi(property->name, name)) return property;
        if (!name.empty() && utStartsWithIgnoringCase(property->name, name)) abbreviated.push_back(property);
    }
    if (abbreviated.size() > 1) {
        throw yorr::AmbiguousPropertyException(
            "CORVANA:class:AmbiguousProperty",
            concat("'", name, "' abbreviates several properties. Give more of the name."));
    }
    return abbreviated.empty() ? nullptr : abbreviated.front();
}

}  // namespace

const YRClass* YRApplication::getClassFromFullName(std::string_view fullName) {
    const Classes& classes = processWide<Classes>();
    const auto found = classes.find(fullName);
    return found == classes.end() ? nullptr : &found->second;
}

std::string_view YRClass::getPackageName() const {
    const std::size_t dot = fullName_.rfind('.');
    return std::string_view(fullName_).substr(0, dot == std::string::npos ? 0 : dot);
}

std::string_view YRClass::getName() const {
    return std::string_view(fullName_).substr(fullName_.rfind('.') + 1);
}

const YRClass* YRClass::getSuperClass() const { return YRApplication::getClassFromFullName(baseName_); }

bool YRClass::isa(const YRClass* candidate, const YRClass* base) {
    while (candidate && candidate != base) candidate = candidate->getSuperClass();
    return candidate != nullptr;
}

std::vector<const YRPropInfo*> YRClass::getProperties() const {
    std::vector<const YRPropInfo*> all;
    for (const YRClass* ancestor = this; ancestor; ancestor = ancestor->getSuperClass()) {
        for (const YRPropInfo& property : ancestor->properties_) {
            if (std::ranges::count(all, property.name, &YRPropInfo::name) == 0) all.push_back(&property);
        }
    }
    return all;
}

const YRPropInfo* YRClass::findProperty(std::string_view name) const {
    return matchProperty(getProperties(), name);
}

const YRPropInfo* YRInterface::getProperty(std::string_view name) const {
    return matchProperty(getProperties(), name);
}

bool YRClass::hasEvent(std::string_view name) const {
    return std::ranges::count(events_, name) != 0 || (getSuperClass() && getSuperClass()->hasEvent(name));
}

const Method* YRClass::findMethod(zobj::COSInternedBase name) const {
    const auto found = std::ranges::find(methods_, name, &Method::getName);
    if (found != methods_.end()) return &*found;
    return getSuperClass() ? getSuperClass()->findMethod(name) : nullptr;
}

namespace yorr {

void failWith(std::string_view identifier, std::string text) {
    throw ErrorIdException(std::string(identifier), std::move(text));
}

YRDataType typeFrom(zobj::COSDataTypePtr type) {
    return YRDataType([type](const mxArray* array) -> Value {
        try {
            // This system knows no property without a value, so that becomes an empty array.
            return type->backward(type->forward(array));
        } catch (const Error& error) {
            failWith(error.errorIdentifier(), error.what());
        }
    });
}

ClassBuilder::ClassBuilder(std::string_view fullName)
    : class_(processWide<Classes>().try_emplace(std::string(fullName), fullName).first->second) {}

ClassBuilder& ClassBuilder::base(std::string_view fullName) {
    class_.baseName_ = fullName;
    return *this;
}

ClassBuilder& ClassBuilder::property(YRPropInfo property) {
    class_.properties_.push_back(std::move(property));
    return *this;
}

ClassBuilder& ClassBuilder::property(std::string_view name, zobj::COSDataTypePtr type, Value factoryDefault) {
    return property({std::string(name), typeFrom(type), std::move(factoryDefault)});
}

ClassBuilder& ClassBuilder::event(std::string_view name) {
    class_.events_.emplace_back(name);
    return *this;
}

ClassBuilder& ClassBuilder::method(std::string_view name, Function body) {
    class_.methods_.emplace_back(zobj::internal::makeInterned(name), std::move(body));
    return *this;
}

Value createObject(std::string_view fullClassName, NamedValues properties) {
    const YRClass* objectClass = YRApplication::getClassFromFullName(fullClassName);
    if (!objectClass)
        failWith("CORVANA:class:UnknownClass", concat("There is no class '", fullClassName, "'."));
    const YRInterfaceRef object = YRInterface::create(*objectClass);
    for (const auto& [name, value] : properties) object->set(name, value);
    return YRInterfaceType::toArray(object);
}

}  // namespace yorr
