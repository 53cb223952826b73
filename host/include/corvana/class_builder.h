// Defining classes, packages and property types.
//
//     defineClass("corvana.graphics.primitive.Light", {"corvana.graphics.primitive.Data"})
//         .property("Color", types::color(), row({1, 1, 1}), withMode)
//         .property("Style", types::oneOf({"infinite", "local"}), "infinite");
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <corvana/zobj.h>

namespace zobj {

/// Fills in a class. Bases are resolved when the class is first looked up, so they may be defined later; from
/// then on only methods can be added.
class ClassBuilder {
public:
    using Allocator = COSInterface* (*)(const COSClass&);
    using Constructor = std::function<void(COSInterface&, mxInputs)>;
    using Action = std::function<void(COSInterface&)>;

    explicit ClassBuilder(COSClass& target) : class_(target) {}

    /// The first base is the primary one: mixed arrays take their class from the line of primary bases.
    ClassBuilder& base(std::string_view className);
    /// The class has no objects of its own. Not inherited.
    ClassBuilder& abstract();

    /// Adds a property, or replaces an inherited one. A null default means "no value".
    ClassBuilder& property(std::string_view name, COSDataTypePtr type, const corvana::Value& factoryDefault,
                           PropertyFlags flags = noFlags);
    /// Computes the last property's value on each read; for one with a mode, only while that is automatic.
    ClassBuilder& getter(COSPropInfo::Getter getter);
    /// Replaces the storing of the last property's value.
    ClassBuilder& setter(COSPropInfo::Setter setter);
    /// These change one aspect of an inherited property.
    ClassBuilder& changeDefault(std::string_view name, corvana::Value factoryDefault);
    ClassBuilder& changeType(std::string_view name, COSDataTypePtr type);

    ClassBuilder& method(std::string_view name, corvana::Function body);
    ClassBuilder& staticMethod(std::string_view name, corvana::Function body);
    ClassBuilder& event(std::string_view name);

    /// The C++ type of the objects, for state that is no property. Inherited.
    template <class Object>
    ClassBuilder& objectType() {
        return allocator(
            [](const COSClass& objectClass) -> COSInterface* { return new Object(objectClass); });
    }
    /// Reads the constructor arguments. Inherited; without one, they are pairs of exact names and values.
    ClassBuilder& constructor(Constructor constructor);
    /// Adds to what COSClass::announceCreation does.
    ClassBuilder& whenCreated(Action action);

private:
    friend class COSPackage;
    friend ClassBuilder defineClass(std::string_view, corvana::ListView<std::string_view>);

    COSClass::Definition& definition();
    ClassBuilder& allocator(Allocator allocator);

    COSClass& class_;
};

/// Starts a class, and its package if that is new. Defining a class twice is a programming error.
ClassBuilder defineClass(std::string_view qualifiedName, corvana::ListView<std::string_view> bases);
inline ClassBuilder defineClass(std::string_view qualifiedName) { return defineClass(qualifiedName, {}); }

/// For adding methods to a class that is defined elsewhere, earlier or later.
ClassBuilder extendClass(std::string_view qualifiedName);

/// Describes a class on behalf of a library.
class COSClassInfo {
public:
    virtual ~COSClassInfo() = default;

    /// The name within the package.
    virtual std::string_view getName() const = 0;
    virtual std::string_view getDescription() const { return {}; }
    virtual void define(ClassBuilder& builder) const = 0;
    virtual bool isAbstract() const { return false; }
    virtual bool isHidden() const { return false; }
    virtual bool isSealed() const { return false; }
    virtual bool isHandleCompatible() const { return false; }
};

/// The description of a class that has no objects of its own.
class AbstractClassInfo : public COSClassInfo {
public:
    bool isAbstract() const override { return true; }
};

struct COSNamespaceInfo {
    std::string name;
    std::string description;
};

class COSPackage {
public:
    /// Null when there is no such package.
    static COSPackage* getNamespace(COSInternedBase name);
    /// A package of that name that exists already is kept as it is.
    static COSPackage& addNamespace(COSNamespaceInfo info);

    explicit COSPackage(COSNamespaceInfo info) : info_(std::move(info)) {}

    /// Null when the package has no class of that short name.
    const COSClass* findClass(std::string_view shortName) const;

    /// Defines the class unless it exists. The description is read at once and destroyed, so that the host
    /// keeps no code of a library that may be unloaded, beyond the functions given to the builder.
    void registerClass(std::unique_ptr<COSClassInfo> description);

private:
    COSNamespaceInfo info_;
};

}  // namespace zobj

/// Property types that know nothing of graphics. Asking for the same type again gives the same one.
namespace corvana::types {

/// Registers a type unless one has that name. `accepted` completes the sentence "The value must be ...".
zobj::COSDataTypePtr define(std::string_view name, std::string_view accepted,
                            zobj::COSDataType::Parser parser,
                            zobj::COSDataType::Kind kind = zobj::COSDataType::Kind::plain);

/// One of the texts, in any case or abbreviated without doubt. Its position is its code.
zobj::COSDataTypePtr oneOf(ListView<std::string_view> choices);
/// The same under a name of its own.
zobj::COSDataTypePtr enumeration(std::string_view name, ListView<std::string_view> choices);

zobj::COSDataTypePtr any();
/// "off" or "on", codes 0 and 1; logical values and the numbers 0 and 1 are accepted too.
zobj::COSDataTypePtr onOff();
/// "auto" or "manual", codes 0 and 1.
zobj::COSDataTypePtr mode();
/// A character row, from scalar text or an empty array.
zobj::COSDataTypePtr text();
/// A real double scalar, from any real numeric or logical scalar.
zobj::COSDataTypePtr number();
/// The same, if `test` accepts it.
zobj::COSDataTypePtr numberWhere(std::string_view name, std::string_view accepted, bool (*test)(double));
zobj::COSDataTypePtr logical();
/// A structure; an empty array means no value.
zobj::COSDataTypePtr structure();

}  // namespace corvana::types
