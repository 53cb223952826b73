// The class-object system: objects, classes, properties, types and arrays of objects.
//
// Classes, packages, types and the properties of classes live to the end of the process, so they are passed
// as plain pointers. Objects are counted. Any property access may run listeners, and those may delete
// anything.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include <corvana/array.h>
#include <corvana/call.h>
#include <corvana/names.h>

namespace zobj {

class ClassBuilder;
class COSClass;
class COSInterface;
class COSPropInfo;

/// Who accesses a property. The public client may not write read-only ones; the host's own may.
struct COSClient {
    bool isPublic;
};

}  // namespace zobj

const zobj::COSClient* COSGetPublicClient();

namespace zobj {

/// A counted reference to an object; may be null. It keeps a deleted object safe to ask.
class COSInterfacePtr : public boost::intrusive_ptr<COSInterface> {
public:
    COSInterfacePtr() = default;
    COSInterfacePtr(COSInterface* object) : intrusive_ptr(object) {}

    bool isNULL() const { return get() == nullptr; }
};

// ---- Values and types ------------------------------------------------------------------------------------

/// A value in the canonical form of its type; null stands for "no value".
class COSValue : public corvana::Value {
public:
    COSValue() = default;
    explicit COSValue(corvana::Value value, int code = 0) : Value(std::move(value)), code_(code) {}

    /// The position of an enumeration's value among its choices; 0 for other types.
    int code() const { return code_; }
    /// For the on/off type.
    bool isOn() const { return code_ != 0; }
    double number() const { return mxGetScalar(get()); }
    std::string text() const { return mxArrayToStdString(get()); }
    /// The first object of an object array; null for any other value.
    COSInterfacePtr object() const;

private:
    int code_ = 0;
};

/// A conversion between two named types, usable in both directions.
class COSTypeConversion {
public:
    virtual ~COSTypeConversion() = default;

    /// Validates an array and gives its canonical form; null counts as an empty array. A value that the type
    /// rejects raises a user error, which names `property` when one is given.
    virtual COSValue forward(const mxArray* array, const COSPropInfo* property = nullptr) const = 0;

    /// The array for a value; an empty one for no value.
    ArrayPtr backward(const COSValue& value) const;

    /// Only for the conversion from "double" to "corvana.graphics.datatype.COSInterface": the object that a
    /// numeric handle names, or null.
    virtual COSInterface* objectFor(double handle) const;
};

/// A property's type. It is its own conversion from and to "any".
class COSDataType final : public COSTypeConversion {
public:
    enum class Kind {
        plain,          ///< Never holds objects.
        container,      ///< May hold objects anywhere inside.
        reference = 7,  ///< One object, or no value when the array names none.
    };
    /// The canonical form of an array, or nothing to reject it.
    using Parser = std::function<std::optional<COSValue>(const mxArray*)>;

    COSDataType(COSInternedBase id, std::string accepted, Parser parser, Kind kind,
                std::vector<COSValue> choices);

    COSInternedBase getID() const { return id_; }
    Kind kind() const { return kind_; }
    /// An enumeration's values in the order of their codes; empty for other types.
    std::span<const COSValue> choices() const { return choices_; }

    std::optional<COSValue> parse(const mxArray* array) const { return parser_(array); }
    COSValue forward(const mxArray* array, const COSPropInfo* property = nullptr) const override;
    /// NaN equals NaN here.
    bool equal(const COSValue& left, const COSValue& right) const;

private:
    COSInternedBase id_;
    std::string accepted_;
    Parser parser_;
    Kind kind_;
    std::vector<COSValue> choices_;
};

using COSDataTypePtr = const COSDataType*;

namespace COSTypeRepository {

/// Each gives null when there is no such type or conversion.
COSDataTypePtr getType(COSInternedBase name);
const COSTypeConversion* getConversion(COSInternedBase from, COSInternedBase to);

}  // namespace COSTypeRepository

// ---- Properties and classes ------------------------------------------------------------------------------

enum PropertyFlags : unsigned {
    noFlags = 0,
    /// X gets two companions: setting X makes XMode manual; setting the hidden X_I leaves the mode alone.
    withMode = 1U << 0,
    /// Not listed, and matched only by its whole name.
    hidden = 1U << 1,
    readOnly = 1U << 2,
    /// Neither saved nor copied.
    transient = 1U << 3,
    /// Derived from other state.
    dependent = 1U << 4,
    /// Takes no inherited default.
    noDefault = 1U << 5,
};

constexpr PropertyFlags operator|(PropertyFlags left, PropertyFlags right) {
    return static_cast<PropertyFlags>(static_cast<unsigned>(left) | static_cast<unsigned>(right));
}

/// The flags of a property that only presents other state.
inline constexpr PropertyFlags computed = readOnly | transient | dependent | noDefault;

class COSPropInfo {
public:
    enum class Access { everyone = 0, host };
    enum class Role { plain, mode, internal };
    using Getter = std::function<corvana::Value(COSInterface&)>;
    using Setter = std::function<void(COSInterface&, const COSValue&)>;

    COSPropInfo(COSInternedBase name, COSDataTypePtr type, COSValue factoryDefault, PropertyFlags flags)
        : name_(name), type_(type), factoryDefault_(std::move(factoryDefault)), flags_(flags) {}

    std::string_view getName() const { return name_.text(); }
    COSInternedBase getInternedName() const { return name_; }
    COSDataTypePtr getDataType() const { return type_; }
    const COSValue& getFactoryDefault() const { return factoryDefault_; }

    bool isHidden() const { return (flags_ & hidden) != 0; }
    bool isTransient() const { return (flags_ & transient) != 0; }
    bool isDependent() const { return (flags_ & dependent) != 0; }
    bool isDefaultAllowed() const { return (flags_ & noDefault) == 0; }
    bool canContainInterfaces() const { return type_->kind() != COSDataType::Kind::plain; }
    Access getMemberGetAccess() const { return Access::everyone; }
    Access getMemberSetAccess() const { return (flags_ & readOnly) != 0 ? Access::host : Access::everyone; }

    Role role() const { return role_; }
    /// X for XMode and X_I; otherwise the property itself.
    const COSPropInfo& subject() const { return subject_ ? *subject_ : *this; }

    /// The object's value of this property, read and written as COSInterface::getValue and setValue do but
    /// without access checks and without running any listener; a getter or setter of the property still
    /// runs. Both raise for a deleted object. `value` must be of the property's type.
    COSValue getRawValue(COSInterface& object) const;
    void setRawValue(COSInterface& object, const COSValue& value) const;

private:
    friend class ClassBuilder;
    friend class COSClass;
    friend class COSInterface;

    COSInternedBase name_;
    COSDataTypePtr type_;
    COSValue factoryDefault_;
    PropertyFlags flags_;
    Role role_ = Role::plain;
    const COSPropInfo* subject_ = nullptr;
    Getter getter_;
    Setter setter_;
};

class COSClass {
public:
    /// Null when no class has that qualified name.
    static const COSClass* getClass(COSInternedBase name);

    explicit COSClass(COSInternedBase name);
    ~COSClass();

    /// As in "corvana.ui.Figure".
    std::string_view getName() const { return name_.text(); }
    COSInternedBase getInternedName() const { return name_; }
    /// As in "Figure".
    std::string_view getShortName() const;
    bool isHidden() const;
    bool isHandleCompatible() const;

    /// Whether this is the named class or derives from it.
    bool isA(COSInternedBase className) const;
    bool isA(const COSClass* other) const { return other && isA(other->name_); }
    /// The first of the direct bases, or null.
    const COSClass* primaryBase() const;

    /// Inherited properties first, each followed by its companions.
    std::span<const COSPropInfo> properties() const;
    /// These three give null when there is none.
    const COSPropInfo* findProperty(COSInternedBase name) const;
    const COSPropInfo* findPropertyIgnoringCase(std::string_view name) const;
    const corvana::Method* findMethod(COSInternedBase name) const;
    bool hasEvent(COSInternedBase name) const;

    /// Builds an object from constructor arguments; null for an abstract class. When the constructor raises,
    /// the object is deleted again.
    COSInterfacePtr construct(mxInputs arguments) const;
    /// An object on which no constructor has run; null for an abstract class.
    COSInterfacePtr allocate() const;
    /// The last step of construct(): the creation actions of the bases, then the class's own, then a graphics
    /// object's creation callback.
    void announceCreation(COSInterface& object) const;

    struct Definition;

private:
    friend class ClassBuilder;

    void complete();

    COSInternedBase name_;
    std::unique_ptr<Definition> definition_;
};

/// COSClass::getClass for a name that is at hand as text.
inline const COSClass* classNamed(std::string_view name) {
    return COSClass::getClass(internal::findInterned(name));
}

// ---- Objects ---------------------------------------------------------------------------------------------

struct COSEvent {
    COSInternedBase name;
    COSInterface& source;
    const COSPropInfo* property;  ///< For "PreSet", "PostSet", "PreGet" and "PostGet"; else null.
    const mxArray* data;          ///< May be null.
};

/// Stays attached until it is disconnected or its source is deleted. It is not re-entered while it runs.
class COSListener {
public:
    using Handler = std::function<void(const COSEvent&)>;

    COSListener(COSInternedBase event, COSInternedBase property, Handler handler)
        : event_(event), property_(property), handler_(std::move(handler)) {}

    void disconnect() { connected_ = false; }

private:
    friend class COSInterface;

    COSInternedBase event_;
    COSInternedBase property_;
    Handler handler_;
    bool connected_ = true;
    bool running_ = false;
};

/// An object. It stores only the values that differ from its class's defaults.
class COSInterface {
public:
    explicit COSInterface(const COSClass& objectClass);
    COSInterface(const COSInterface&) = delete;
    COSInterface& operator=(const COSInterface&) = delete;
    virtual ~COSInterface();

    const COSClass& getClass() const { return class_; }
    bool isA(COSInternedBase className) const { return class_.isA(className); }

    bool isDeleted() const { return state_ == State::deleted; }
    /// Deletion has begun, but the properties can still be used.
    bool isBeingDeleted() const { return state_ == State::beingDeleted; }
    /// Deleted or being deleted.
    bool isInvalid() const { return state_ != State::alive; }
    /// Raises "CORVANA:class:InvalidHandle" for a deleted object.
    void requireNotDeleted() const;

    enum class Farewell : bool { silent, withCallbacks };
    /// Deletes the object and its children. This always finishes: an error in a callback becomes a warning.
    void destroy(Farewell farewell = Farewell::withCallbacks);

    /// A property of the class or a dynamic one; null when there is none.
    const COSPropInfo* findProperty(COSInternedBase name) const;
    /// Both raise for a deleted object. `value` must be of the property's type.
    COSValue getValue(const COSPropInfo& property, const COSClient* client = COSGetPublicClient());
    void setValue(const COSPropInfo& property, const COSValue& value,
                  const COSClient* client = COSGetPublicClient());

    /// The same by exact name, converting the value and with the host's own access. An unknown name raises.
    COSValue get(COSInternedBase name);
    void set(COSInternedBase name, const corvana::Value& value);

    /// In the order of their creation. They live as long as a reference to the object does.
    std::vector<const COSPropInfo*> dynamicProperties() const;
    /// Raises when the object has a property of that name already.
    const COSPropInfo& addDynamicProperty(COSPropInfo property);

    /// With a property name, the event is one of the four property events.
    std::shared_ptr<COSListener> addListener(COSInternedBase event, COSListener::Handler handler,
                                             COSInternedBase property = {});
    void notify(COSInternedBase event, const mxArray* data = nullptr, const COSPropInfo* property = nullptr);

    /// What the object itself stores for a property. Getters, setters, copying and resetting work on these;
    /// nothing is converted and no listener runs.
    struct Slot {
        COSInternedBase name;
        COSValue value;  ///< Null while the factory default holds.
        bool manual = false;
    };
    std::span<const Slot> slots() const { return slots_; }
    const Slot* findSlot(COSInternedBase name) const;
    /// The stored value, else the factory default.
    COSValue stored(COSInternedBase name) const;
    void store(COSInternedBase name, COSValue value);
    void store(Slot slot);
    /// Back to the factory default and the automatic mode.
    void forget(COSInternedBase name);

protected:
    /// Runs last in COSClass::announceCreation.
    virtual void doAnnounceCreation();
    /// Runs while the object is being deleted, after the event "ObjectBeingDestroyed" and before its parts
    /// are deleted. It must not raise.
    virtual void doDestroy(Farewell farewell);
    /// The next part, such as a child, to delete before the object itself; null once there is none. `deleted`
    /// is the part given last, or null at first. A part that is being deleted already is passed over. It must
    /// not raise.
    virtual COSInterfacePtr doNextPart(COSInterface* deleted);
    /// Runs once the parts are deleted, before the object counts as deleted. It must not raise.
    virtual void doFinishDestroy();
    /// For doFinishDestroy(): lets go of something that the object held, such as values, once the object
    /// counts as deleted, so that no code runs before it does. When the deletion follows the last reference,
    /// that waits until the object and its parts are deleted.
    void retire(std::shared_ptr<void> held);

private:
    enum class State : std::uint8_t { alive, beingDeleted, deleted };
    struct Extras;

    friend void intrusive_ptr_add_ref(COSInterface* object) noexcept { ++object->references_; }
    friend void intrusive_ptr_release(COSInterface* object) noexcept {
        if (--object->references_ == 0) object->releaseLast();
    }
    friend void destroyAllObjects();
    friend class COSClass;
    friend class COSPropInfo;

    void releaseLast() noexcept;
    /// Deletes the object without letting go of what it and its parts held, which it keeps for later.
    void collectRemains() noexcept;
    void beginDestroy(Farewell farewell);
    void finishDestroy();
    void unlist() noexcept;
    const COSPropInfo& requireProperty(COSInternedBase name) const;
    Slot& slot(COSInternedBase name);
    COSValue read(const COSPropInfo& property);
    void write(const COSPropInfo& property, const COSValue& value);

    const COSClass& class_;
    std::uint32_t references_ = 0;
    State state_ = State::alive;
    std::vector<Slot> slots_;
    std::unique_ptr<Extras> extras_;
    COSInterface* olderLive_ = nullptr;
    COSInterface* newerLive_ = nullptr;
    /// The next object whose last reference went, and that waits to let go of what it held.
    COSInterface* nextReleased_ = nullptr;
};

namespace COSGenericProp {

/// A property for COSInterface::addDynamicProperty; its value starts as an empty array.
COSPropInfo createNewDynamicProp(std::string_view name, COSInternedBase type, PropertyFlags flags = noFlags);

}  // namespace COSGenericProp

namespace array {

/// omCreateZOBJScalar by another name.
ArrayPtr create(const COSInterfacePtr& object);

}  // namespace array
}  // namespace zobj

// ---- Arrays of objects -----------------------------------------------------------------------------------
// They are opaque arrays of the subclass "zobj". An element may be null.

/// Accepts null.
bool omIsZOBJ(const mxArray* array);
/// The class name of an object array; the null name for any other array.
zobj::COSInternedBase omGetCOSClassID(const mxArray* array);
/// Null when the array is null, holds no objects or has no such element.
zobj::COSInterfacePtr omGetArrayElement(const mxArray* array, std::size_t index);
/// All elements, valid while the array is unchanged; none when the array is null or holds no objects.
std::span<const zobj::COSInterfacePtr> omGetArrayElements(const mxArray* array);
void omSetArrayElement(mxArray* array, std::size_t index, zobj::COSInterfacePtr object);

/// A 1-by-1 array of the object's class; an empty array of the class "handle" for null.
ArrayPtr omCreateZOBJScalar(const zobj::COSInterfacePtr& object);
/// These raise for an unknown class.
ArrayPtr omCreateZOBJMatrix(std::size_t rows, std::size_t columns, zobj::COSInternedBase className);
ArrayPtr omCreateZOBJEmpty(zobj::COSInternedBase className);
/// Gives the array the nearest class that its elements share. Without elements it keeps its class.
void omSetClassOfHeterogeneousArray(mxArray* array);
/// A column of the objects, of the class that they share, else of `emptyClassName`.
ArrayPtr omCreateZOBJColumn(std::span<const zobj::COSInterfacePtr> objects,
                            zobj::COSInternedBase emptyClassName);

/// This host keeps and hands out arrays in the same form, so both are shared copies.
inline ArrayPtr zobjConvertArrayToExternal(const mxArray* array) { return mxCreateSharedDataCopy(array); }
inline ArrayPtr zobjConvertArrayToInternal(const mxArray* array) { return mxCreateSharedDataCopy(array); }

/// A new object in a 1-by-1 array; null when the class is unknown or abstract.
ArrayPtr omConstructObjectWithClient(zobj::COSInternedBase className, mxInputs arguments,
                                     const zobj::COSClient* client);

/// False when the class has no such method that can be called. The caller owns what the method stores in
/// `plhs`, also when it then raises.
bool omCallMethod(zobj::COSInternedBase className, zobj::COSInternedBase method,
                  const zobj::COSClient* client, int nlhs, mxArray** plhs, mxInputs inputs);

/// A property of one element, by exact name; null when there is no such element or property.
ArrayPtr mxGetProperty(const mxArray* array, std::size_t index, std::string_view name);
void mxSetProperty(const mxArray* array, std::size_t index, std::string_view name, const mxArray* value);
