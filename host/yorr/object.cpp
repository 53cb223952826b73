// The objects of the older system: their lives, properties, tree and events.
#include <algorithm>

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
        for (const YRInterfaceRef& object : objects) object->dissolve();
    }

    /// Oldest first.
    std::vector<YRInterfaceRef> objects;
};

YRInterface::YRInterface(const YRClass& objectClass)
    : HandleOwner(Kind::olderObject), class_(objectClass), handle_(new_handle(this)) {}

YRInterfaceRef YRInterface::create(const YRClass& objectClass) {
    return machineState<Database>().objects.emplace_back(new YRInterface(objectClass));
}

YRInterface* yriConvertHandleToYRInterface(double handle) {
    graphics_util::HandleOwner* owner = handle2pointer(handle);
    const bool isOlder = owner && owner->handleKind() == graphics_util::HandleOwner::Kind::olderObject;
    return isOlder ? static_cast<YRInterface*>(owner) : nullptr;
}

// ---- Destruction -----------------------------------------------------------------------------------------

void YRInterface::destroy() {
    if (!isAlive()) return;
    const YRInterfaceRef keptAlive(this);
    state_ = State::beingDestroyed;
    try {
        send("ObjectBeingDestroyed");
    } catch (const std::exception& error) {
        zobj::warnOfFailedFarewell(error);
    }
    for (const YRInterfaceRef& child : getChildren()) child->destroy();
    std::erase(machineState<Database>().objects, keptAlive);
    dissolve();
}

/// Letting go of values and listeners breaks the cycles of references through them.
void YRInterface::dissolve() {
    state_ = State::destroyed;
    destroy_handle(handle_);
    values_.clear();
    listeners_.clear();
}

void YRInterface::requireNotDestroyed() const {
    if (!isDestroyed()) return;
    failWith("CORVANA:class:InvalidHandle", concat("This ", class_.getName(), " has been deleted."));
}

// ---- Properties ------------------------------------------------------------------------------------------

YRInterfaceRef YRPropInfo::createHandle() const {
    return YRInterfaceType::fromArray(yorr::createObject("schema.prop", {{"Name", name}}));
}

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
    if (property.name == parentProperty) requireNoCycle(converted);
    values_[property.name] = converted;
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

// ---- The tree --------------------------------------------------------------------------------------------

YRInterfaceRef YRInterface::getParent() const {
    const auto stored = values_.find(parentProperty);
    const auto parents = yriGetArrayElements(stored == values_.end() ? nullptr : stored->second.get());
    return parents.empty() ? nullptr : parents.front();
}

std::vector<YRInterfaceRef> YRInterface::getChildren() const {
    const std::vector<YRInterfaceRef>& objects = machineState<Database>().objects;
    std::vector<YRInterfaceRef> children;
    std::copy_if(objects.rbegin(), objects.rend(), std::back_inserter(children),
                 [this](const YRInterfaceRef& object) { return object->getParent().get() == this; });
    return children;
}

void YRInterface::requireNoCycle(const mxArray* parent) const {
    for (YRInterfaceRef ancestor : yriGetArrayElements(parent)) {
        while (ancestor && ancestor.get() != this) ancestor = ancestor->getParent();
        if (ancestor) failWith("CORVANA:vq:ParentCycle", "An object cannot be placed below itself.");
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
