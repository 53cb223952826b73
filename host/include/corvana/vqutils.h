// The graphics library's services for the object tree, property names and default values.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include <corvana/errors.h>
#include <corvana/zobj.h>

/// Starts the graphics library: gives the current virtual machine its root, unless it has one.
extern "C" void CRVInitialize_vq_with_vqrc();

namespace vqutils {

namespace RootInstance {

/// Null until the graphics library is started.
zobj::COSInterfacePtr getRootInstance();

}  // namespace RootInstance

/// A property by exact name, with the public client. Reading gives null when there is no such property or it
/// has no value; setting an unknown property raises.
ArrayPtr crxGet(const zobj::COSInterfacePtr& object, zobj::COSInternedBase name);
void crxSet(const zobj::COSInterfacePtr& object, zobj::COSInternedBase name, const mxArray* value);

/// The nearest object of the class among the ancestors, and the object itself if asked; null without one.
zobj::COSInterfacePtr getAncestor(const zobj::COSInterfacePtr& object, const zobj::COSClass* ancestorClass,
                                  bool includeSelf);

class AmbiguousPropInfoException final
    : public foundation::core::except::Cloneable<AmbiguousPropInfoException, corvana::Error> {
public:
    AmbiguousPropInfoException(const zobj::COSClass& objectClass, std::string_view name);
};

/// The property that a user's name means, or null. Case is ignored. An exact match wins; else, among the
/// visible properties that begin with the text, the one that is a prefix of all the others. Without such a
/// one, AmbiguousPropInfoException is thrown. A null class has no properties.
const zobj::COSPropInfo* getAmbiguousMatchingPropInfo(const zobj::COSClass* objectClass,
                                                      std::string_view name);

/// A default-value name whose type or property does not exist.
class ClassNameLookupException final
    : public foundation::core::except::Cloneable<ClassNameLookupException, corvana::Error> {
public:
    explicit ClassNameLookupException(std::string_view name);
};

/// The name of a default value: "DefaultLineColor", or "Default.line.Color" with a type or class name in the
/// middle. Case is ignored.
class DefaultPropString {
public:
    /// Whether the name has the form; what it names need not exist.
    static bool isDefaultProp(std::string_view name);

    explicit DefaultPropString(std::string_view name);

    const std::string& text() const { return text_; }
    /// As in "defaultLineColor", where the name can be resolved; else the name without its dots.
    std::string getAsCompatStr() const;

    /// Null where the name cannot be resolved.
    const zobj::COSPropInfo* property() const { return property_; }
    zobj::COSInternedBase type() const { return type_; }

private:
    std::string text_;
    zobj::COSInternedBase type_;
    const zobj::COSPropInfo* property_ = nullptr;
};

/// The default values that one object passes on to the objects made below it.
class DefaultProp {
public:
    explicit DefaultProp(zobj::COSInterfacePtr object) : object_(std::move(object)) {}

    /// The text "remove" takes the default away. Throws ClassNameLookupException for an unresolved name.
    void set(const DefaultPropString& name, const mxArray* value);
    /// The nearest default on the object or its ancestors; null when none defines it.
    ArrayPtr get(const DefaultPropString& name) const;
    /// The object's own defaults as a structure with compatible names; null when it has none.
    ArrayPtr getDefaults() const;

private:
    zobj::COSInterfacePtr object_;
};

}  // namespace vqutils

namespace vqdatatypes::typemap {

/// Shorter texts first, then by their bytes.
struct SizeOrder {
    using is_transparent = void;
    bool operator()(std::string_view left, std::string_view right) const {
        return left.size() != right.size() ? left.size() < right.size() : left < right;
    }
};

using TypeMap = std::multimap<std::string, std::string, SizeOrder>;

/// From the lower-case value of "Type" to the qualified names of the classes that have it.
const TypeMap& getMergedObjectAndUIComponentTypeMap();

using ClassNameMap = std::map<std::string, std::string, SizeOrder>;

/// From a type to the one class that an object of that type is made of.
const ClassNameMap& getClassNameMap();

}  // namespace vqdatatypes::typemap
