// Defining classes of the older object system, and making its objects and Java objects.
//
//     yorr::defineClass("vq.figure", yorr::classes::graphics)
//         .property("Name", types::text(), "")
//         .event("ResizeEvent");
#pragma once

#include <string_view>
#include <utility>

#include <corvana/yorr.h>

namespace yorr {

namespace classes {

/// Has the methods "get", "set" and "double", and the event "ObjectBeingDestroyed".
inline constexpr std::string_view object = "yorr.Object";
/// Adds "Parent", "Children", "Tag" and "UserData".
inline constexpr std::string_view node = "yorr.Node";
/// Adds "Type" and "Visible". Its subclasses are "vq.figure", "vq.axes", "vq.line" and "vq.uicontrol".
inline constexpr std::string_view graphics = "vq.GObject";
/// The class of the object that holds a Java object's properties and events.
inline constexpr std::string_view javaPeer = "javahandle.Object";
/// Has no objects: its methods are those of Java arrays.
inline constexpr std::string_view java = "java.Object";

}  // namespace classes

/// A type that accepts what the class-object system's type accepts.
YRDataType typeFrom(zobj::COSDataTypePtr type);

/// Use it from a Module.
class ClassBuilder {
public:
    explicit ClassBuilder(std::string_view fullName);

    ClassBuilder& base(std::string_view fullName);
    /// Adds a property, or replaces an inherited one.
    ClassBuilder& property(YRPropInfo property);
    ClassBuilder& property(std::string_view name, zobj::COSDataTypePtr type, corvana::Value factoryDefault);
    ClassBuilder& event(std::string_view name);
    ClassBuilder& method(std::string_view name, corvana::Function body);

private:
    YRClass& class_;
};

/// For adding to a class that is defined elsewhere, earlier or later.
inline ClassBuilder extendClass(std::string_view fullName) { return ClassBuilder(fullName); }
inline ClassBuilder defineClass(std::string_view fullName, std::string_view base) {
    return ClassBuilder(fullName).base(base);
}

using NamedValues = corvana::ListView<std::pair<std::string_view, corvana::Value>>;

/// A new object in a 1-by-1 array of handles. An unknown class throws.
corvana::Value createObject(std::string_view fullClassName, NamedValues properties = {});

/// A Java object: an opaque array of the subclass "java". There is no Java machine; its properties and events
/// belong to a peer, which the function "handle" and YRInterfaceType::fromArray give.
corvana::Value createJavaObject(std::string_view className, NamedValues properties = {},
                                corvana::ListView<std::string_view> events = {});

/// The numeric handles of an array of handles; NaN for a null element.
corvana::Value handleNumbers(const mxArray* handles);

/// Throws an ErrorIdException.
[[noreturn]] void failWith(std::string_view identifier, std::string text);

/// Throws for a parent that has been destroyed or is being destroyed; null is no parent.
void requireLiveParent(const YRInterface* parent);

}  // namespace yorr
