// The older object system: objects, classes, properties, events and arrays of handles.
//
// Classes and their properties live to the end of the process. An object lives until it is destroyed; a
// counted reference keeps it safe to ask after that. Any property access may run listeners, and those may
// destroy anything.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <boost/smart_ptr/intrusive_ptr.hpp>
#include <boost/smart_ptr/intrusive_ref_counter.hpp>

#include <corvana/errors.h>
#include <corvana/handle_table.h>
#include <corvana/zobj.h>

class YRInterface;

/// A counted reference; may be null.
using YRInterfaceRef = boost::intrusive_ptr<YRInterface>;

namespace yorr {

/// The base of this system's errors.
class Exception : public foundation::core::except::Cloneable<Exception, corvana::Error> {
public:
    Exception(std::string identifier, std::string text) : Cloneable(std::move(identifier), std::move(text)) {}

    const char* getTempStaticMessage() const { return what(); }
};

/// A value that cannot be converted, an unknown property or a destroyed object.
class ErrorIdException final : public foundation::core::except::Cloneable<ErrorIdException, Exception> {
public:
    using Cloneable::Cloneable;
};

class AmbiguousPropertyException final
    : public foundation::core::except::Cloneable<AmbiguousPropertyException, Exception> {
public:
    using Cloneable::Cloneable;
};

class ClassBuilder;

}  // namespace yorr

/// Collects errors in place of throwing them.
class YRErrorStatus {
public:
    void add(const yorr::Exception& error) { errors_.push_back(error); }
    std::size_t getNumberOfErrors() const { return errors_.size(); }
    /// There must be one.
    const yorr::Exception& getLastError() const { return errors_.back(); }

private:
    std::vector<yorr::Exception> errors_;
};

/// A property's type. Values are arrays in their canonical form.
class YRDataType {
public:
    /// Gives the canonical form of an array, or throws yorr::ErrorIdException.
    using Converter = std::function<corvana::Value(const mxArray*)>;

    explicit YRDataType(Converter converter) : converter_(std::move(converter)) {}

    /// Null for a type whose values cannot be made from arrays.
    const Converter* getConverter() const { return converter_ ? &converter_ : nullptr; }
    /// NaN equals NaN here.
    bool equal(const mxArray* left, const mxArray* right) const {
        return mxAreMatricesEqualNanOptional(left, right, true);
    }

private:
    Converter converter_;
};

/// A property. Only one whose type has a converter can be set.
struct YRPropInfo {
    const std::string& getName() const { return name; }
    /// Null for a property without a type.
    const YRDataType* getDataType() const { return type ? &*type : nullptr; }
    /// Null for a property that cannot be set.
    const YRDataType::Converter* getConverter() const { return type ? type->getConverter() : nullptr; }

    std::string name;
    std::optional<YRDataType> type;
    corvana::Value factoryDefault;
    /// When there is one, it computes the value on each read.
    std::function<corvana::Value(YRInterface&)> getter;
};

class YRClass {
public:
    explicit YRClass(std::string_view fullName) : fullName_(fullName) {}

    /// As in "vq.figure", "vq" and "figure".
    const std::string& getFullName() const { return fullName_; }
    std::string_view getPackageName() const;
    std::string_view getName() const;

    /// Null for a class without a base.
    const YRClass* getSuperClass() const;
    /// Whether `candidate` is `base` or derives from it; false when either is null.
    static bool isa(const YRClass* candidate, const YRClass* base);

    /// Those of the bases included; the class's own come first.
    std::vector<const YRPropInfo*> getProperties() const;
    /// Matches names as YRInterface::getProperty does.
    const YRPropInfo* findProperty(std::string_view name) const;
    bool hasEvent(std::string_view name) const;
    /// Null when there is none.
    const corvana::Method* findMethod(zobj::COSInternedBase name) const;

private:
    friend class yorr::ClassBuilder;

    std::string fullName_;
    std::string baseName_;
    std::list<YRPropInfo> properties_;
    std::vector<std::string> events_;
    std::list<corvana::Method> methods_;
};

namespace YRApplication {

/// Null when no class has that name.
const YRClass* getClassFromFullName(std::string_view fullName);
/// The objects of the machine that are not destroyed.
std::size_t getObjectCount();

}  // namespace YRApplication

/// Stays attached until it is disconnected or its source is destroyed. It is not re-entered while it runs.
struct YRListener {
    /// "PropertyPreSet", "PropertyPostSet", "PropertyPreGet" or "PropertyPostGet" when there is a property.
    std::string event;
    const YRPropInfo* property = nullptr;
    /// The event data may be null.
    std::function<void(YRInterface& source, const mxArray* eventData)> handler;
    bool connected = true;
    bool running = false;
};

class YRInterface : public graphics_util::HandleOwner,
                    public boost::intrusive_ref_counter<YRInterface, boost::thread_unsafe_counter> {
public:
    /// A new object with the class's default values.
    static YRInterfaceRef create(const YRClass& objectClass);

    const YRClass* getDatabaseClass() const { return &class_; }
    /// Neither destroyed nor being destroyed.
    bool isAlive() const { return state_ == State::alive; }
    bool isDestroyed() const { return state_ == State::destroyed; }
    /// The numeric handle. It still reads the same after destruction, but names nothing then.
    double getHandleNumber() const { return handle_; }

    /// Sends "ObjectBeingDestroyed", then destroys the children that the object has after that, newest first,
    /// each with all of its own before the next, and then the object. A tree of any depth may go. This always
    /// finishes: an error in a listener becomes a warning.
    void destroy();

    /// The property of that name in any case, else the only one that the name abbreviates, else null. Throws
    /// yorr::AmbiguousPropertyException when it abbreviates several.
    const YRPropInfo* getProperty(std::string_view name) const;
    /// The object's own, then its class's.
    std::vector<const YRPropInfo*> getProperties() const;
    /// Gives this one object a property. It lives as long as a reference to the object does.
    void addProperty(YRPropInfo property) { ownProperties_.push_back(std::move(property)); }
    /// The object of the class "schema.prop" that stands for one of the object's properties, and has its
    /// "Name". Each call gives the same one while it lives: for a property of the class, as long as the
    /// machine runs; for one of the object's own, until the object is destroyed. Throws
    /// yorr::ErrorIdException for a destroyed object and for a property that is not the object's.
    YRInterfaceRef getExternalReference(const YRPropInfo& property);

    /// Both throw yorr::ErrorIdException for a destroyed object. A new "Parent" must still be alive and not
    /// below the object once the PreSet listeners have run.
    corvana::Value get(const YRPropInfo& property);
    void set(const YRPropInfo& property, const mxArray* value);
    /// The same by name; an unknown name throws too.
    corvana::Value get(std::string_view name);
    void set(std::string_view name, const mxArray* value);
    /// As get(), but an error of this system goes into `status` and gives null.
    corvana::Value getE(const YRPropInfo& property, YRErrorStatus& status);

    /// The object that the property "Parent" holds; null without one.
    YRInterfaceRef getParent() const;
    /// Newest first by creation. It costs as much as there are children.
    std::vector<YRInterfaceRef> getChildren() const;

    /// The events of this one object, beyond those of its class.
    std::span<const std::string> getInternalEvents() const { return ownEvents_; }
    bool hasInternalEvent(std::string_view name) const;
    void addInternalEvent(std::string_view name) { ownEvents_.emplace_back(name); }

    std::shared_ptr<YRListener> addListener(YRListener listener);
    void send(std::string_view event, const mxArray* eventData = nullptr,
              const YRPropInfo* property = nullptr);

private:
    friend std::size_t YRApplication::getObjectCount();
    enum class State { alive, beingDestroyed, destroyed };
    struct Database;

    YRInterface(const YRClass& objectClass, std::uint64_t serial);

    void requireNotDestroyed() const;
    const YRPropInfo& requireProperty(std::string_view name) const;
    void requireFitParent(const mxArray* parent) const;
    void store(const std::string& name, corvana::Value value);
    void bidFarewell();
    void dissolve();

    const YRClass& class_;
    /// Counts the objects of the machine in the order of their creation.
    const std::uint64_t serial_;
    State state_ = State::alive;
    double handle_;
    /// Those whose "Parent" names this object, by serial. An object leaves its parent's list before it
    /// dissolves, and holds its parent meanwhile, so the pointers stay valid.
    std::map<std::uint64_t, YRInterface*> children_;
    std::list<YRPropInfo> ownProperties_;
    /// What getExternalReference() gave for the object's own properties.
    std::map<const YRPropInfo*, YRInterfaceRef> ownPropertyObjects_;
    std::vector<std::string> ownEvents_;
    std::map<std::string, corvana::Value, std::less<>> values_;
    std::vector<std::shared_ptr<YRListener>> listeners_;
};

/// Null when the number names no object of this system.
YRInterface* yriConvertHandleToYRInterface(double handle);

// ---- Arrays of handles -----------------------------------------------------------------------------------
// They are opaque arrays of the subclass "handle" and count as that class; with several elements also as
// "handle vector". Their class name is that of the nearest class their objects share, without a leading
// "vq.". An element may be null.

/// The elements, valid while the array lives; none for null and for an array of any other kind.
std::span<const YRInterfaceRef> yriGetArrayElements(const mxArray* array);
/// There must be as many elements as the dimensions ask for.
ArrayPtr yriCreateArray(mxDimensions dimensions, std::vector<YRInterfaceRef> elements);

/// These convert from handles, Java objects and numeric handles. For anything else they throw
/// yorr::ErrorIdException.
namespace YRInterfaceType {

/// Null for an empty array.
YRInterfaceRef fromArray(const mxArray* array);
/// A 1-by-1 array; an empty double array for null.
ArrayPtr toArray(const YRInterfaceRef& object);

}  // namespace YRInterfaceType

namespace YRInterfaceVectorType {

std::vector<YRInterfaceRef> fromArray(const mxArray* array);
/// A column.
ArrayPtr toArray(std::vector<YRInterfaceRef> objects);

}  // namespace YRInterfaceVectorType
