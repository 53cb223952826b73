// Listeners as users hold them, on objects of both systems and of Java, and sending events by name.
#include <algorithm>
#include <vector>

#include <corvana/class_builder.h>
#include <corvana/datatypes.h>
#include <corvana/interaction.h>
#include <corvana/machine.h>
#include <corvana/string_array.h>
#include <corvana/values.h>
#include <corvana/yorr.h>

#include "graphics/graphics_object.h"
#include "graphics/property_access.h"
#include "graphics/types.h"
#include "interpreter/functions.h"
#include "zobj/objects.h"

using namespace corvana;
using namespace zobj;

namespace {

// The names without a prefix, as the class-object system has them. The older system writes
// "PropertyPostSet" for "PostSet"; see requirePropertyEvent().
constexpr std::string_view propertyEvents[] = {"PreSet", "PostSet", "PreGet", "PostGet"};

/// An object of the class "event.listener". Deleting it detaches it from all its sources.
class Listener final : public COSInterface {
public:
    using COSInterface::COSInterface;
    using Ptr = boost::intrusive_ptr<Listener>;

    static Ptr create(std::string_view event, const mxArray* callback) {
        const COSInterfacePtr listener = COSClass::getClass("event.listener"_name)->allocate();
        listener->set("EventName"_name, event);
        listener->set("Callback"_name, callback);
        // The cast relies on the definition of "event.listener" below, which names Listener as its
        // object type.
        return static_cast<Listener*>(listener.get());
    }

    /// The source keeps the listener alive.
    void attach(COSInterface& source, COSInternedBase event, COSInternedBase property) {
        // The handler owns a reference to the listener, and the source owns the handler. The
        // listener in turn holds its connections weakly, so the two do not keep each other alive
        // in a ring.
        const auto handler = [self = Ptr(this), property](const COSEvent& fired) {
            self->fire(COSInterfacePtr(&fired.source), property.text(), fired.data);
        };
        connections_.push_back(source.addListener(event, handler, property));
    }

    /// The source does not keep the listener alive; see keepWith().
    void attach(YRInterface& source, std::string event, const YRPropInfo* property) {
        // Captures a bare `this`, so the connection must be off before the listener is gone;
        // doDestroy() sees to that. `property` is captured as a pointer as well and is read when
        // the event fires.
        const auto handler = [this, property](YRInterface& sender, const mxArray* data) {
            fire(YRInterfaceType::toArray(&sender), property ? property->name : "", data);
        };
        olderConnections_.push_back(source.addListener({std::move(event), property, handler}));
    }

    void keepWith(YRInterface& source) {
        // The handler does nothing when called. It is there for the reference it captures, which
        // lasts as long as the source holds the connection.
        const auto keeper = [self = Ptr(this)](YRInterface&, const mxArray*) {};
        olderConnections_.push_back(source.addListener({"ObjectBeingDestroyed", nullptr, keeper}));
    }

private:
    /// The callback's event data: the sender's fields, "EventName" and "Source"; for a property its name, and
    /// "NewValue" where the sender gives it.
    void fire(const Value& source, std::string_view property, const mxArray* sent) {
        // The callback may delete the listener or its source and so drop the last other reference
        // while this method is still running.
        const Ptr keptAlive(this);
        // Fields are taken over only for plain events. For a property, whatever was sent goes into
        // "NewValue" whole, even if it is a structure.
        const bool hasFields = property.empty() && sent && mxHasFields(sent) && !mxIsEmpty(sent);
        ArrayPtr data = hasFields ? mxCreateSharedDataCopy(sent) : mxCreateStructMatrix(1, 1, {});
        // Set after the sender's fields, so these two win over fields of the same name. The name
        // is the one the listener was created with: if "Resize" was attached as "ResizeEvent", the
        // callback sees "Resize".
        mxSetField(data.get(), 0, "EventName", stored("EventName"_name));
        mxSetField(data.get(), 0, "Source", source);
        if (!property.empty()) mxSetField(data.get(), 0, "PropertyName", property);
        if (!property.empty() && sent) mxSetField(data.get(), 0, "NewValue", sent);
        // The callback is read at each firing, so one assigned after the listener was attached
        // takes effect.
        CrvCallback(stored("Callback"_name)).execute(source, data.get());
    }

    void doDestroy(Farewell) override {
        // A connection whose source has already let go of it can no longer be locked and is passed
        // over.
        for (const auto& weak : connections_) {
            if (const auto connection = weak.lock()) connection->disconnect();
        }
        for (const auto& weak : olderConnections_) {
            // Older connections are only marked as off here, not taken out of the source's list.
            if (const auto connection = weak.lock()) connection->connected = false;
        }
    }

    // Both lists are weak: the sources own the connections, and these entries serve only to cut
    // them.
    std::vector<std::weak_ptr<COSListener>> connections_;
    std::vector<std::weak_ptr<YRListener>> olderConnections_;
};

[[noreturn]] void failNoEvent(std::string_view className, std::string_view event) {
    fail("CORVANA:class:invalidEvent", className, " has no event '", event, "'.");
}

[[noreturn]] void failNoSource() {
    fail("CORVANA:class:InvalidHandle", "A listener needs one or more live objects as its source.");
}

void requirePropertyEvent(std::string_view event, std::string_view prefix) {
    // The prefix is tested before it is cut off, because substr() throws when the event is shorter
    // than the prefix. With "Property", "PropertyPostSet" is looked up as "PostSet"; with an empty
    // prefix the event is looked up as it is.
    if (!event.starts_with(prefix) || std::ranges::count(propertyEvents, event.substr(prefix.size())) == 0)
        failNoEvent("A property", event);
}

// ---- The class-object system -----------------------------------------------------------------------------

COSInternedBase requireEvent(const COSInterface& source, std::string_view event) {
    const COSInternedBase name = internal::findInterned(event);
    if (!source.getClass().hasEvent(name)) failNoEvent(source.getClass().getShortName(), event);
    return name;
}

std::vector<std::string> namesIn(const mxArray* names) {
    // A name by itself is treated as a list of one.
    if (!mxIsCell(names)) return {matrix::get_string(names)};
    std::vector<std::string> list;
    for (std::size_t k = 0; k < mxGetNumberOfElements(names); ++k)
        list.push_back(matrix::get_string(mxGetCell(names, k)));
    return list;
}

/// Runs `attach`, and leaves no half-attached listener behind when it fails.
void giveListener(const Call& call, const auto& attach) {
    call.expectInputs(3, 4);
    // The event and the callback are the last two inputs in both forms, so they are counted from
    // the end; with four inputs the properties come before them.
    const std::string event = matrix::get_string(call[call.size() - 2]);
    const Listener::Ptr listener = Listener::create(event, call[call.size() - 1]);
    try {
        attach(*listener, event);
    } catch (...) {
        // If the second of three sources lacks the event, the first already holds a connection.
        // Destroying the listener cuts it before the error goes on to the caller.
        listener->destroy();
        throw;
    }
    call.give(COSInterfacePtr(listener.get()));
}

/// addlistener(objects, event, callback) and addlistener(objects, properties, event, callback).
void addlistenerMethod(const Call& call) {
    giveListener(call, [&](Listener& listener, const std::string& event) {
        // An empty array would pass through the loop without an error and give a listener attached
        // to nothing.
        if (omGetArrayElements(call[0]).empty()) failNoSource();
        for (const COSInterfacePtr& source : omGetArrayElements(call[0])) {
            if (!source) failNoSource();
            if (call.size() == 3) {
                // Three inputs mean a plain event, for which the property is left empty; fire()
                // tells the two kinds apart by that.
                listener.attach(*source, requireEvent(*source, event), {});
                continue;
            }
            requirePropertyEvent(event, "");
            for (const std::string& name : namesIn(call[1])) {
                const COSPropInfo* property = matchProperty(*source, name);
                if (!property) failNoSuchProperty(source->getClass(), name);
                // Attaches under the property's own name as the class has it, not the text that
                // was given.
                listener.attach(*source, internal::makeInterned(event), property->getInternedName());
            }
        }
    });
}

// ---- The older object system and Java --------------------------------------------------------------------

/// The event's full name, since the suffix "Event" may be left out.
std::string requireEvent(const YRInterface& source, const std::string& event) {
    // The name as given is tried first, so an event that has exactly that name wins over one with
    // the suffix. The name found is what gets attached.
    for (const std::string& name : {event, event + "Event"}) {
        if (source.hasInternalEvent(name) || source.getDatabaseClass()->hasEvent(name)) return name;
    }
    failNoEvent(source.getDatabaseClass()->getName(), event);
}

std::vector<YRInterfaceRef> olderObjectsIn(const mxArray* array) {
    std::vector<YRInterfaceRef> objects = YRInterfaceVectorType::fromArray(array);
    // One null or deleted object fails the whole list, so callers can dereference what they get.
    if (!std::ranges::all_of(objects, [](const auto& object) { return object && object->isAlive(); }))
        failNoSource();
    return objects;
}

void attachToOlder(Listener& listener, const std::string& event, const Call& call) {
    for (const YRInterfaceRef& source : olderObjectsIn(call[0])) {
        if (call.size() == 3) {
            listener.attach(*source, requireEvent(*source, event), nullptr);
            continue;
        }
        requirePropertyEvent(event, "Property");
        for (const YRInterfaceRef& handle : olderObjectsIn(call[1])) {
            const std::string name = matrix::get_string(handle->get("Name"));
            // The handle serves only to give a name. The property is looked up again in each
            // source, so one handle can serve sources of different classes that share the name.
            const YRPropInfo* property = source->getProperty(name);
            if (!property) fail("CORVANA:class:InvalidProperty", "A source has no property '", name, "'.");
            // The event goes in with its prefix, as "PropertyPostSet", unlike in
            // addlistenerMethod().
            listener.attach(*source, event, property);
        }
    }
}

/// As addlistener, with handles of properties for their names and "Property" in front of their events.
void olderListener(const Call& call) {
    // The sources do not keep this listener alive, so the caller must hold on to it or pass it to
    // saveListener().
    giveListener(call,
                 [&](Listener& listener, const std::string& event) { attachToOlder(listener, event, call); });
}

void keepWithSources(Listener& listener, const mxArray* sources) {
    for (const YRInterfaceRef& source : olderObjectsIn(sources)) listener.keepWith(*source);
}

/// (sources, listener): lets the listener live as long as one of the sources does.
void saveListener(const Call& call) {
    call.expectInputs(2, 2);
    // The input may be an object of another class, or none, and both give null here.
    auto* listener = dynamic_cast<Listener*>(omGetArrayElement(call[1], 0).get());
    if (!listener) fail("CORVANA:class:NotAListener", "The second input must be a listener.");
    keepWithSources(*listener, call[0]);
}

/// (object, event, callback); with the object alone, prints its events.
void javaListener(const Call& call) {
    if (call.size() == 1) {
        for (const YRInterfaceRef& peer : olderObjectsIn(call[0])) {
            for (const std::string& event : peer->getInternalEvents()) utPrintf("%s\n", event.c_str());
        }
        return;
    }
    giveListener(call, [&](Listener& listener, const std::string& event) {
        attachToOlder(listener, event, call);
        // Done inside the guarded part, after attaching. If it fails for one source, destroying
        // the listener also cuts the keepers already added, since they are listed with the other
        // connections.
        keepWithSources(listener, call[0]);
    });
}

const Module listeners([] {
    // Listener::create() allocates through this class and depends on the object type given here.
    defineClass("event.listener", {"handle"})
        .objectType<Listener>()
        .property("EventName", types::text(), "", readOnly)
        .property("Callback", types::callback(), "")
        .method("delete", [](const Call& call) {
            for (const COSInterfacePtr& listener : omGetArrayElements(call[0])) {
                if (listener) listener->destroy();
            }
        });
    extendClass("handle").method("addlistener", addlistenerMethod);
    defineFunction("handle.listener", olderListener);
    defineFunction("uitools/uitools/private/save__listener__", saveListener);
    defineFunction("uitools/uitools/private/javaaddlistener", javaListener);
});

}  // namespace

void vq2Send(mxInputs inputs) {
    const Call call(0, nullptr, inputs);
    const std::string event = matrix::get_string(call[1]);
    const mxArray* data = call.size() > 2 ? call[2] : nullptr;

    // Delivery waits until every object has been looked at. If one of them lacks the event, the
    // error comes before anything has been sent.
    std::vector<std::function<void()>> deliveries;
    const auto sendTo = [&](const COSInterfacePtr& object) {
        // Null and deleted objects are left out without an error.
        if (!object || object->isDeleted()) return;
        // The event is looked up now, while the lambda is being made, and not at delivery. The
        // lambda holds its own reference to the object, so an earlier callback that drops the
        // object does not leave this one dangling. `data` is only a pointer into the inputs, which
        // last until the function returns.
        deliveries.emplace_back([=, name = requireEvent(*object, event)] { object->notify(name, data); });
    };
    const auto sendToOlder = [&](const YRInterfaceRef& object) {
        if (!object || !object->isAlive()) return;
        deliveries.emplace_back([=, name = requireEvent(*object, event)] { object->send(name, data); });
    };
    std::ranges::for_each(omGetArrayElements(call[0]), sendTo);
    std::ranges::for_each(yriGetArrayElements(call[0]), sendToOlder);
    // A number may be a handle in either system, so each is tried in both, and a lookup that gives
    // null is skipped by the functions above.
    for (const double handle : mxIsDouble(call[0]) ? toNumbers(call[0]) : std::vector<double>()) {
        sendTo(objectWithHandle(handle));
        sendToOlder(yriConvertHandleToYRInterface(handle));
    }
    for (const auto& deliver : deliveries) deliver();
}
