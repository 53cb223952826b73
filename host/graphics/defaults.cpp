// Default values, which objects pass on to those made below them.
#include <algorithm>
#include <vector>

#include <corvana/vqutils.h>

#include "graphics/graphics_object.h"

using namespace corvana;
using zobj::classNamed;
using zobj::COSClass;
using zobj::COSInternedBase;

namespace vqutils {
namespace {

constexpr std::string_view defaultPrefix = "default";

// The type's initial is raised only if it is an ASCII lower-case letter: type "line" and property
// "LineWidth" give "defaultLineLineWidth".
std::string compatibleName(COSInternedBase type, std::string_view property) {
    std::string name = concat(defaultPrefix, type.text(), property);
    char& initial = name[defaultPrefix.size()];
    if (initial >= 'a' && initial <= 'z') initial = static_cast<char>(initial - 'a' + 'A');
    return name;
}

std::string withoutDots(std::string text) {
    std::erase(text, '.');
    return text;
}

bool isFor(const GraphicsObject::Default& entry, const DefaultPropString& name) {
    return entry.type == name.type() && entry.property == name.property()->getInternedName();
}

}  // namespace

ClassNameLookupException::ClassNameLookupException(std::string_view name)
    : Cloneable(
          "CORVANA:vq:UnknownDefault",
          concat("'", name, "' names no default value. Write Default, a type and one of its properties.")) {}

bool DefaultPropString::isDefaultProp(std::string_view name) {
    // A bare "default" is refused, so the constructor can rely on at least one character after the
    // prefix.
    return name.size() > defaultPrefix.size() && utStartsWithIgnoringCase(name, defaultPrefix);
}

// Tries the dotted form with a full class name first, then a type joined to a property. A name
// that fits neither ends up without a property, which is what set(), get() and getAsCompatStr()
// test for.
DefaultPropString::DefaultPropString(std::string_view name) : text_(name) {
    if (!isDefaultProp(name)) return;
    const auto resolve = [this](const COSClass* objectClass, std::string_view propertyName) {
        const zobj::COSPropInfo* property =
            objectClass ? objectClass->findPropertyIgnoringCase(propertyName) : nullptr;
        // The members are set only once these checks have passed, so a failed try leaves nothing
        // behind for the next one.
        if (!property || !property->isDefaultAllowed() || !graphicsTypeOf(*objectClass)) return false;
        type_ = graphicsTypeOf(*objectClass);
        property_ = property;
        return true;
    };

    const std::string_view rest = name.substr(defaultPrefix.size());
    // In "default.corvana.ui.Figure.Color" the last dot parts the class corvana.ui.Figure from the
    // property Color. The test dot > 0 demands a second dot after the leading one.
    if (const std::size_t dot = rest.rfind('.'); rest.front() == '.' && dot > 0) {
        if (resolve(classNamed(rest.substr(1, dot - 1)), rest.substr(dot + 1))) return;
    }
    const std::string joined = withoutDots(std::string(rest));
    // One type's name may begin another's, so a matching prefix is not enough: the search goes on
    // until the remainder also names a property of that type's class.
    for (const auto& [type, className] : vqdatatypes::typemap::getMergedObjectAndUIComponentTypeMap()) {
        if (utStartsWithIgnoringCase(joined, type) &&
            resolve(classNamed(className), std::string_view(joined).substr(type.size()))) {
            return;
        }
    }
}

std::string DefaultPropString::getAsCompatStr() const {
    return property_ ? compatibleName(type_, property_->getName()) : withoutDots(text_);
}

void DefaultProp::set(const DefaultPropString& name, const mxArray* value) {
    GraphicsObject* object = asGraphics(object_);
    const zobj::COSPropInfo* property = name.property();
    if (!object || !property) throw ClassNameLookupException(name.text());

    // Works on a copy, so an error from forward() leaves the object's list as it was. Erasing the
    // old entry first keeps one entry for each type and property.
    std::vector<GraphicsObject::Default> defaults(object->defaults().begin(), object->defaults().end());
    std::erase_if(defaults, [&](const auto& entry) { return isFor(entry, name); });
    // The keyword "factory" does store an entry, which hides a default that a farther ancestor
    // holds for the same property; "remove" lets that one show again.
    if (const std::optional<std::string> keyword = mxArrayToString(value); keyword != "remove") {
        defaults.push_back({name.type(), property->getInternedName(),
                            keyword == "factory" ? property->getFactoryDefault()
                                                 : property->getDataType()->forward(value, property)});
    }
    object->setDefaults(std::move(defaults));
}

ArrayPtr DefaultProp::get(const DefaultPropString& name) const {
    if (!name.property()) return nullptr;
    const GraphicsObject* start = asGraphics(object_);
    // The holders come nearest first, so the first match is the one that wins.
    for (const GraphicsObject* holder :
         start ? start->defaultsHolders() : std::vector<const GraphicsObject*>()) {
        for (const GraphicsObject::Default& entry : holder->defaults()) {
            if (isFor(entry, name)) return entry.value.toArray();
        }
    }
    return nullptr;
}

// Covers only the object's own entries, not those of its ancestors.
ArrayPtr DefaultProp::getDefaults() const {
    const GraphicsObject* object = asGraphics(object_);
    if (!object || object->defaults().empty()) return nullptr;
    ArrayPtr all = mxCreateStructMatrix(1, 1, {});
    for (const GraphicsObject::Default& entry : object->defaults()) {
        mxSetField(all.get(), 0, compatibleName(entry.type, entry.property.text()), entry.value);
    }
    return all;
}

}  // namespace vqutils
