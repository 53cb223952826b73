#include <algorithm>
#include <list>
#include <memory>
#include <utility>
#include <vector>

#include <corvana/errors.h>
#include <corvana/values.h>
#include <corvana/zobj.h>

#include "array/contents.h"
#include "interpreter/machine_state.h"
#include "zobj/objects.h"

using namespace corvana;

const zobj::COSClient* COSGetPublicClient() {
    static constexpr zobj::COSClient client{.isPublic = true};
    return &client;
}

namespace zobj {
namespace {

constexpr COSClient hostClient{.isPublic = false};

/// The head of the list of all objects that are not deleted.
COSInterface* newestLive = nullptr;

/// Objects that lost their last reference, deleted already, that wait to let go of what they held.
COSInterface* newestReleased = nullptr;
bool isReleasing = false;

/// Something that a deleted object held. Letting go of it runs code, and may delete other objects.
struct Remains {
    std::shared_ptr<void> held;
    std::vector<COSInterface::Slot> values;
    std::vector<std::shared_ptr<COSListener>> listeners;

    void letGo() noexcept {
        held.reset();
        listeners.clear();
        values.clear();
    }
};

/// While an object that lost its last reference is deleted, what that lets go of goes here instead.
std::vector<Remains>* collecting = nullptr;

/// Enough for a typical line, so that setting it up allocates once.
constexpr std::size_t initialSlots = 8;

}  // namespace

/// What few objects need.
struct COSInterface::Extras {
    std::list<COSPropInfo> dynamicProperties;
    std::vector<std::shared_ptr<COSListener>> listeners;
    /// What the deletion that followed the last reference let go of, while the object waits in line.
    std::vector<Remains> remains;
};

COSInterface::COSInterface(const COSClass& objectClass) : class_(objectClass), olderLive_(newestLive) {
    if (olderLive_) olderLive_->newerLive_ = this;
    newestLive = this;
}

COSInterface::~COSInterface() {
    if (!isDeleted()) unlist();
}

void COSInterface::unlist() noexcept {
    if (olderLive_) olderLive_->newerLive_ = newerLive_;
    (newerLive_ ? newerLive_->olderLive_ : newestLive) = olderLive_;
}

void COSInterface::releaseLast() noexcept {
    // Nobody holds the object, so it is deleted at once, before any code could find it again by its number or
    // through its parts; the count keeps destroy() from coming back here. What it and its parts held is let
    // go of afterwards, since that runs code.
    references_ = 1;
    const bool isOutermost = !std::exchange(isReleasing, true);
    if (!isInvalid()) collectRemains();
    // Letting go may release the last reference to another object, whose values may hold the last to a third,
    // and so on: they wait in a list rather than on the stack, which no chain can exhaust.
    nextReleased_ = std::exchange(newestReleased, this);
    if (!isOutermost) return;
    while (COSInterface* released = newestReleased) {
        newestReleased = std::exchange(released->nextReleased_, nullptr);
        // Even within the release of an array, what the object lets go of goes in turn, before the next
        // object.
        const ReleasesAtOnce arrays;
        if (released->extras_) {
            for (Remains& each : std::exchange(released->extras_->remains, {})) each.letGo();
        }
        // Nothing can have found the object meanwhile; should anything hold it all the same, it is freed by
        // the last release of that reference instead.
        if (--released->references_ == 0) delete released;
    }
    isReleasing = false;
}

void COSInterface::collectRemains() noexcept {
    std::vector<Remains> remains;
    {
        const ScopedValue collectingHere(collecting, &remains);
        destroy(Farewell::silent);
    }
    if (remains.empty()) return;
    if (!extras_) extras_ = std::make_unique<Extras>();
    extras_->remains = std::move(remains);
}

void COSInterface::requireNotDeleted() const {
    if (isDeleted())
        fail("CORVANA:class:InvalidHandle", "This ", class_.getShortName(), " has been deleted.");
}

void COSInterface::destroy(Farewell farewell) {
    if (isInvalid()) return;
    // Parts are deleted before their whole in a walk of its own rather than by recursion, so that no depth of
    // nesting can exhaust the stack. Each entry is a whole that has begun, with the part that it gave last.
    std::vector<std::pair<COSInterfacePtr, COSInterfacePtr>> wholes;
    wholes.emplace_back(this, nullptr);
    beginDestroy(farewell);
    while (!wholes.empty()) {
        COSInterfacePtr& part = wholes.back().second;
        part = wholes.back().first->doNextPart(part.get());
        if (!part) {
            const COSInterfacePtr whole = std::move(wholes.back().first);
            wholes.pop_back();
            whole->finishDestroy();
        } else if (!part->isInvalid()) {
            const COSInterfacePtr next = part;
            wholes.emplace_back(next, nullptr);
            next->beginDestroy(farewell);
        }
    }
}

void COSInterface::beginDestroy(Farewell farewell) {
    state_ = State::beingDeleted;
    if (extras_ && farewell == Farewell::withCallbacks) {
        try {
            notify("ObjectBeingDestroyed"_name);
        } catch (const std::exception& error) {
            warnOfFailedFarewell(error);
        }
    }
    doDestroy(farewell);
}

void COSInterface::finishDestroy() {
    // What the class retires waits too, since letting go of it runs code, which could otherwise still change
    // the object or attach it to a parent.
    std::vector<Remains> retired;
    {
        const ScopedValue retiring(collecting, collecting ? collecting : &retired);
        doFinishDestroy();
    }
    state_ = State::deleted;
    unlist();
    // Letting go of these may delete further objects, which must find this one in its final state. What the
    // class retired goes first, then the listeners.
    auto values = std::exchange(slots_, {});
    auto listeners = extras_ ? std::exchange(extras_->listeners, {}) : decltype(extras_->listeners)();
    if (collecting && !(values.empty() && listeners.empty()))
        collecting->push_back({.values = std::move(values), .listeners = std::move(listeners)});
    for (Remains& each : retired) each.letGo();
}

void COSInterface::retire(std::shared_ptr<void> held) {
    if (collecting && held) collecting->push_back({.held = std::move(held)});
}

void COSInterface::doAnnounceCreation() {}

void COSInterface::doDestroy(Farewell) {}

COSInterfacePtr COSInterface::doNextPart(COSInterface*) { return nullptr; }

void COSInterface::doFinishDestroy() {}

const COSPropInfo* COSInterface::findProperty(COSInternedBase name) const {
    if (const COSPropInfo* property = class_.findProperty(name); property || !extras_) return property;
    const auto found = std::ranges::find(extras_->dynamicProperties, name, &COSPropInfo::getInternedName);
    return found == extras_->dynamicProperties.end() ? nullptr : &*found;
}

const COSPropInfo& COSInterface::requireProperty(COSInternedBase name) const {
    const COSPropInfo* property = findProperty(name);
    if (!property) failNoSuchProperty(class_, name.text());
    return *property;
}

COSValue COSInterface::getValue(const COSPropInfo& property, const COSClient*) {
    requireNotDeleted();
    if (!extras_) return read(property);

    const COSInterfacePtr keptAlive(this);
    notify("PreGet"_name, nullptr, &property);
    requireNotDeleted();
    COSValue value = read(property);
    notify("PostGet"_name, nullptr, &property);
    return value;
}

void COSInterface::setValue(const COSPropInfo& property, const COSValue& value, const COSClient* client) {
    requireNotDeleted();
    if (client->isPublic && property.getMemberSetAccess() != COSPropInfo::Access::everyone) {
        fail("CORVANA:class:SetProhibited", "The property '", property.getName(), "' of ",
             class_.getShortName(), " is read-only.");
    }
    const COSInterfacePtr keptAlive(this);
    if (extras_) {
        notify("PreSet"_name, nullptr, &property);
        requireNotDeleted();
    }
    write(property, value);
    if (extras_) notify("PostSet"_name, nullptr, &property);
}

COSValue COSInterface::read(const COSPropInfo& property) {
    const COSPropInfo& subject = property.subject();
    const Slot* own = findSlot(subject.name_);
    const bool manual = own && own->manual;
    if (property.role_ == COSPropInfo::Role::mode) return property.type_->choices()[manual];

    if (subject.getter_ && !manual) {
        const COSInterfacePtr keptAlive(this);
        Value value = subject.getter_(*this);
        // Only an enumeration needs converting, for its code.
        return subject.type_->choices().empty() ? COSValue(std::move(value)) : subject.type_->forward(value);
    }
    return own && own->value ? own->value : subject.factoryDefault_;
}

void COSInterface::write(const COSPropInfo& property, const COSValue& value) {
    const COSPropInfo& subject = property.subject();
    if (property.role_ == COSPropInfo::Role::mode) {
        const bool manual = value.code() != 0;
        // Leaving the automatic mode keeps the value that it gave last.
        if (manual && subject.getter_) store(subject.name_, read(subject));
        if (manual || findSlot(subject.name_)) slot(subject.name_).manual = manual;
        return;
    }

    if (subject.setter_) {
        subject.setter_(*this, value);
    } else {
        store(subject.name_, value);
    }
    if ((property.flags_ & withMode) != 0 && !isDeleted()) slot(subject.name_).manual = true;
}

COSValue COSPropInfo::getRawValue(COSInterface& object) const {
    object.requireNotDeleted();
    return object.read(*this);
}

void COSPropInfo::setRawValue(COSInterface& object, const COSValue& value) const {
    object.requireNotDeleted();
    const COSInterfacePtr keptAlive(&object);
    object.write(*this, value);
}

COSValue COSInterface::get(COSInternedBase name) { return getValue(requireProperty(name), &hostClient); }

void COSInterface::set(COSInternedBase name, const Value& value) {
    const COSPropInfo& property = requireProperty(name);
    setValue(property, property.type_->forward(value, &property), &hostClient);
}

std::vector<const COSPropInfo*> COSInterface::dynamicProperties() const {
    std::vector<const COSPropInfo*> properties;
    if (!extras_) return properties;
    for (const COSPropInfo& property : extras_->dynamicProperties) properties.push_back(&property);
    return properties;
}

const COSPropInfo& COSInterface::addDynamicProperty(COSPropInfo property) {
    requireNotDeleted();
    if (findProperty(property.name_)) {
        fail("CORVANA:class:PropertyInUse", class_.getShortName(), " already has a property '",
             property.getName(), "'.");
    }
    if (!extras_) extras_ = std::make_unique<Extras>();
    return extras_->dynamicProperties.emplace_back(std::move(property));
}

std::shared_ptr<COSListener> COSInterface::addListener(COSInternedBase event, COSListener::Handler handler,
                                                       COSInternedBase property) {
    requireNotDeleted();
    if (!extras_) extras_ = std::make_unique<Extras>();
    std::erase_if(extras_->listeners, [](const auto& listener) { return !listener->connected_; });
    return extras_->listeners.emplace_back(
        std::make_shared<COSListener>(event, property, std::move(handler)));
}

void COSInterface::notify(COSInternedBase event, const mxArray* data, const COSPropInfo* property) {
    if (!extras_) return;
    const COSInternedBase propertyName = property ? property->name_ : COSInternedBase();
    // Handlers may add and remove listeners, so the ones to run are chosen first.
    std::vector<std::shared_ptr<COSListener>> chosen;
    for (const auto& listener : extras_->listeners) {
        if (listener->event_ == event && listener->property_ == propertyName) chosen.push_back(listener);
    }

    const COSInterfacePtr keptAlive(this);
    for (const auto& listener : chosen) {
        if (!listener->connected_ || listener->running_ || isDeleted()) continue;
        const ScopedValue running(listener->running_, true);
        listener->handler_({event, *this, property, data});
    }
}

const COSInterface::Slot* COSInterface::findSlot(COSInternedBase name) const {
    for (const Slot& candidate : slots_) {
        if (candidate.name == name) return &candidate;
    }
    return nullptr;
}

COSInterface::Slot& COSInterface::slot(COSInternedBase name) {
    // A deleted object must stay empty: nothing would break a cycle through its values.
    requireNotDeleted();
    if (const Slot* existing = findSlot(name)) return const_cast<Slot&>(*existing);
    if (slots_.empty()) slots_.reserve(initialSlots);
    return slots_.emplace_back(Slot{name});
}

COSValue COSInterface::stored(COSInternedBase name) const {
    const Slot* own = findSlot(name);
    return own && own->value ? own->value : requireProperty(name).factoryDefault_;
}

// In these three the old value is released last, since that may delete objects that refer to this one.

void COSInterface::store(COSInternedBase name, COSValue value) { std::swap(slot(name).value, value); }

void COSInterface::store(Slot given) { std::swap(slot(given.name), given); }

void COSInterface::forget(COSInternedBase name) {
    const auto found = std::ranges::find(slots_, name, &Slot::name);
    if (found == slots_.end()) return;
    const Slot old = std::move(*found);
    slots_.erase(found);
}

COSPropInfo COSGenericProp::createNewDynamicProp(std::string_view name, COSInternedBase type,
                                                 PropertyFlags flags) {
    const COSDataTypePtr dataType = COSTypeRepository::getType(type);
    if (!dataType) fail("CORVANA:class:UnknownType", "There is no property type '", type.text(), "'.");
    return {internal::makeInterned(name), dataType, COSValue(empty()), flags | noDefault};
}

void destroyAllObjects() {
    while (newestLive) newestLive->destroy(COSInterface::Farewell::silent);
}

void warnOfFailedFarewell(const std::exception& error) {
    mxWarningMsgIdAndTxt("CORVANA:class:DestructorError",
                         "A callback failed while an object was being deleted: %s", error.what());
}

void failNoSuchProperty(const COSClass& objectClass, std::string_view name) {
    fail("CORVANA:vq:InvalidProperty", objectClass.getShortName(), " has no property '", name, "'.");
}

}  // namespace zobj
