// The objects of the older system: their lives, properties, tree and events.
#include <algorithm>
#include <ranges>
#include <utility>

#include "interpreter/machine_state.h"
#include "yorr/classes.h"
#include "zobj/objects.h"

using namespace corvana;
using yorr::failWith;

namespace {

constexpr std::string_view parentProperty = "Parent";

}  // namespace

/// Keeps every object until it is destroyed or the machine ends.
struct YRInterface::Database {
    ~Database() {
        for (const YRInterfaceRef& object : objects | std::views::values) object->dissolve();
    }

    /// By serial, so oldest first.
    std::map<std::uint64_t, YRInterfaceRef> objects;
    std::uint64_t created = 0;
    /// What YRInterface::getExternalReference() gave for properties of classes, which outlive every machine.
    std::map<const YRPropInfo*, YRInterfaceRef> propertyObjects;
};

YRInterface::YRInterface(const YRClass& objectClass, std::uint64_t serial)
    : HandleOwner(Kind::olderObject), class_(objectClass), serial_(serial), handle_(new_handle(this)) {}

YRInterfaceRef YRInterface::create(const YRClass& objectClass) {
    Database& database = machineState<Database>();
    const YRInterfaceRef object(new YRInterface(objectClass, database.created++));
    database.objects.emplace(object->serial_, object);
    return object;
}

std::size_t YRApplication::getObjectCount() { return machineState<YRInterface::Database>().objects.size(); }

YRInterface* yriConvertHandleToYRInterface(double handle) {
    graphics_util::HandleOwner* owner = handle2pointer(handle);
    const bool isOlder = owner && owner->handleKind() == graphics_util::HandleOwner::Kind::olderObject;
    return isOlder ? static_cast<YRInterface*>(owner) : nullptr;
}

// ---- Destruction -----------------------------------------------------------------------------------------

namespace {

/// An object that has been told, and the children that it had then, of which those before `next` are done.
struct Farewell {
    YRInterfaceRef object;
    std::vector<YRInterfaceRef> children;
    std::size_t next = 0;
};

}  // namespace

// The pending objects are kept on a stack of their own rather than by recursion, so that no depth of tree
// can overflow the machine's. Listeners may destroy any object meanwhile: one that is no longer alive when
// its turn comes is passed over.
void YRInterface::destroy() {
    if (!isAlive()) return;
    std::vector<Farewell> pending;
    const auto tell = [&pending](YRInterface& object) {
        YRInterfaceRef told(&object);
        object.bidFarewell();
        pending.push_back({std::move(told), object.getChildren()});
    };
    tell(*this);
    while (!pending.empty()) {
        Farewell& last = pending.back();
        if (last.next < last.children.size()) {
            YRInterface& child = *last.children[last.next++];
            if (child.isAlive()) tell(child);
            continue;
        }
        const YRInterfaceRef done = std::move(last.object);
        pending.pop_back();
        machineState<Database>().objects.erase(done->serial_);
        done->dissolve();
        // Those that stood for the object's own properties go with them.
        const auto ownPropertyObjects = std::exchange(done->ownPropertyObjects_, {});
        for (const YRInterfaceRef& standIn : ownPropertyObjects | std::views::values) standIn->destroy();
    }
}

void YRInterface::bidFarewell() {
    state_ = State::beingDestroyed;
    try {
        send("ObjectBeingDestroyed");
    } catch (const std::exception& error) {
        zobj::warnOfFailedFarewell(error);
    }
}

/// Letting go of values and listeners breaks the cycles of references through them.
void YRInterface::dissolve() {
    state_ = State::destroyed;
    destroy_handle(handle_);
    if (const YRInterfaceRef parent = getParent()) parent->children_.erase(serial_);
    values_.clear();
    listeners_.clear();
}

void YRInterface::requireNotDestroyed() const {
    if (!isDestroyed()) return;
    failWith("CORVANA:class:InvalidHandle", concat("This ", class_.getName(), " has been deleted."));
}

// ---- Properties ------------------------------------------------------------------------------------------

std::vector<const YRPropInfo*> YRInterface::getProperties() const {
    std::vector<const YRPropInfo*> all = class_.getProperties();
    for (const YRPropInfo& property : ownProperties_) all.insert(all.begin(), &property);
    return all;
}

const YRPropInfo& YRInterface::requireProperty(std::string_view name) const {
    const YRPropInfo* property = getProperty(name);
    if (!property)
        failWith("CORVANA:class:InvalidProperty", concat(class_.getName(), " has no property '", name, "'."));
    return *property;
}

Value YRInterface::get(const YRPropInfo& property) {
    const YRInterfaceRef keptAlive(this);
    send("PropertyPreGet", nullptr, &property);
    requireNotDestroyed();
    const auto stored = values_.find(property.name);
    Value value = stored != values_.end() ? stored->second
                  : property.getter       ? property.getter(*this)
                                          : property.factoryDefault;
    send("PropertyPostGet", nullptr, &property);
    return value;
}

void YRInterface::set(const YRPropInfo& property, const mxArray* value) {
    const YRInterfaceRef keptAlive(this);
    const YRDataType::Converter* convert = property.getConverter();
    if (!convert)
        failWith("CORVANA:class:SetProhibited", concat("The property '", property.name, "' is read-only."));
    Value converted = (*convert)(value);
    send("PropertyPreSet", converted, &property);
    requireNotDestroyed();
    // The listeners may have destroyed the new parent or moved it below this object.
    if (property.name == parentProperty) requireFitParent(converted);
    store(property.name, converted);
    send("PropertyPostSet", converted, &property);
}

Value YRInterface::get(std::string_view name) { return get(requireProperty(name)); }

void YRInterface::set(std::string_view name, const mxArray* value) { set(requireProperty(name), value); }

Value YRInterface::getE(const YRPropInfo& property, YRErrorStatus& status) {
    try {
        return get(property);
    } catch (const yorr::Exception& error) {
        status.add(error);
        return {};
    }
}

YRInterfaceRef YRInterface::getExternalReference(const YRPropInfo& property) {
    requireNotDestroyed();
    const bool isOwn =
        std::ranges::any_of(ownProperties_, [&](const YRPropInfo& own) { return &own == &property; });
    if (!isOwn && std::ranges::count(class_.getProperties(), &property) == 0) {
        failWith("CORVANA:class:InvalidProperty",
                 concat("The property '", property.name, "' is not one of this ", class_.getName(), "'s."));
    }
    YRInterfaceRef& standIn =
        (isOwn ? ownPropertyObjects_ : machineState<Database>().propertyObjects)[&property];
    // Someone may have destroyed the one given before.
    if (!standIn || !standIn->isAlive()) {
        standIn = create(*YRApplication::getClassFromFullName("schema.prop"));
        standIn->store("Name", property.name);
    }
    return standIn;
}

// ---- The tree --------------------------------------------------------------------------------------------

YRInterfaceRef YRInterface::getParent() const {
    const auto stored = values_.find(parentProperty);
    const auto parents = yriGetArrayElements(stored == values_.end() ? nullptr : stored->second.get());
    return parents.empty() ? nullptr : parents.front();
}

std::vector<YRInterfaceRef> YRInterface::getChildren() const {
    std::vector<YRInterfaceRef> children;
    children.reserve(children_.size());
    for (YRInterface* child : children_ | std::views::reverse | std::views::values)
        children.emplace_back(child);
    return children;
}

/// Keeps the parent's list of children in step with "Parent".
void YRInterface::store(const std::string& name, Value value) {
    if (name != parentProperty) {
        values_[name] = std::move(value);
        return;
    }
    const YRInterfaceRef before = getParent();
    values_[name] = std::move(value);
    const YRInterfaceRef after = getParent();
    if (before == after) return;
    if (before) before->children_.erase(serial_);
    if (after) after->children_.emplace(serial_, this);
}

void yorr::requireLiveParent(const YRInterface* parent) {
    if (parent && !parent->isAlive()) failWith("CORVANA:vq:InvalidParent", "The parent has been deleted.");
}

void YRInterface::requireFitParent(const mxArray* parent) const {
    for (YRInterfaceRef ancestor : yriGetArrayElements(parent)) {
        yorr::requireLiveParent(ancestor.get());
        // An object without children can be placed below anything but itself, without a walk up the tree.
        while (ancestor && ancestor.get() != this && !children_.empty()) ancestor = ancestor->getParent();
        if (ancestor.get() == this)
            failWith("CORVANA:vq:ParentCycle", "An object cannot be placed below itself.");
    }
}

// ---- Events ----------------------------------------------------------------------------------------------

bool YRInterface::hasInternalEvent(std::string_view name) const {
    return std::ranges::count(ownEvents_, name) != 0;
}

std::shared_ptr<YRListener> YRInterface::addListener(YRListener listener) {
    requireNotDestroyed();
    std::erase_if(listeners_, [](const auto& attached) { return !attached->connected; });
    return listeners_.emplace_back(std::make_shared<YRListener>(std::move(listener)));
}

void YRInterface::send(std::string_view event, const mxArray* eventData, const YRPropInfo* property) {
    const YRInterfaceRef keptAlive(this);
    // Handlers may add and remove listeners, so a copy of the list is walked.
    for (const auto& listener : std::vector(listeners_)) {
        if (listener->event != event || listener->property != property) continue;
        if (!listener->connected || listener->running || isDestroyed()) continue;
        const ScopedValue running(listener->running, true);
        listener->handler(*this, eventData);
    }
}
