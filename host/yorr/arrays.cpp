// Arrays of handles, Java objects, and the function "handle" that turns other things into handles.
#include <algorithm>

#include <corvana/class_builder.h>
#include <corvana/machine.h>
#include <corvana/string_array.h>
#include <corvana/values.h>

#include "array/contents.h"
#include "graphics/graphics_object.h"
#include "graphics/types.h"
#include "interpreter/functions.h"
#include "yorr/classes.h"

using namespace corvana;
using YRApplication::getClassFromFullName;

namespace {

/// Null when there are no objects or they share no class.
const YRClass* commonClass(std::span<const YRInterfaceRef> objects) {
    // Starts with the class of the first object and climbs to a superclass until each further
    // object fits. If B and C both derive from A, the objects B and C give A. Null elements are
    // skipped.
    const YRClass* common = nullptr;
    for (const YRInterfaceRef& object : objects) {
        if (!object) continue;
        if (!common) common = object->getDatabaseClass();
        while (common && !YRClass::isa(object->getDatabaseClass(), common)) common = common->getSuperClass();
        // Without this stop, the next object would start the search afresh, and its class would
        // pass for the common one.
        if (!common) break;
    }
    return common;
}

// The contents of an array of handles. The common class is worked out once, at construction, and
// decides the array's class name and methods.
struct HandleContents final : Contents {
    explicit HandleContents(std::vector<YRInterfaceRef> given)
        : elements(std::move(given)), elementClass(commonClass(elements)) {}

    Contents* clone() const override { return new HandleContents(*this); }
    // Compares which objects are held, in order, not their properties. The cast requires `other`
    // to be a HandleContents too.
    bool equals(const Contents& other, bool) const override {
        return elements == static_cast<const HandleContents&>(other).elements;
    }
    std::string_view className() const override {
        // Without a common class, as in an array with no objects, the name falls back to "handle".
        // Classes of the package "vq" go by their short name, others by the full one.
        if (!elementClass) return subclass();
        return elementClass->getPackageName() == "vq" ? elementClass->getName()
                                                      : std::string_view(elementClass->getFullName());
    }
    std::string_view subclass() const override { return "handle"; }
    bool isA(std::string_view name) const override {
        // Only an array of more than one element is a "handle vector".
        return name == subclass() || (name == "handle vector" && elements.size() > 1) ||
               YRClass::isa(elementClass, getClassFromFullName(name));
    }
    const Method* findMethod(zobj::COSInternedBase name) const override {
        return elementClass ? elementClass->findMethod(name) : nullptr;
    }

    // Must stay declared before elementClass, whose initializer reads it.
    std::vector<YRInterfaceRef> elements;
    const YRClass* elementClass;
};

// A Java object is a class name plus a peer that holds its properties and events. Two of them are
// equal when they share the peer; the name is not compared.
struct JavaContents final : Contents {
    JavaContents(std::string_view givenName, YRInterfaceRef givenPeer)
        : name(givenName), peer(std::move(givenPeer)) {}

    Contents* clone() const override { return new JavaContents(*this); }
    bool equals(const Contents& other, bool) const override {
        return peer == static_cast<const JavaContents&>(other).peer;
    }
    std::string_view className() const override { return name; }
    std::string_view subclass() const override { return "java"; }
    bool isA(std::string_view other) const override { return other == subclass() || other == name; }
    const Method* findMethod(zobj::COSInternedBase method) const override {
        // Methods come from one class shared by all Java objects, not from the class of the peer.
        return getClassFromFullName(yorr::classes::java)->findMethod(method);
    }

    std::string name;
    YRInterfaceRef peer;
};

[[noreturn]] void failNoHandle(const mxArray* array) {
    yorr::failWith("CORVANA:class:CannotConvertToHandle",
                   concat("The ", array ? mxGetClassName(array) : "unset", " value is no valid handle."));
}

/// Gives the peer a callback property for each of its events.
void exposeCallbacks(YRInterface& peer) {
    for (const std::string& event : peer.getInternalEvents()) {
        const std::string name = concat(event, "Callback");
        // An event "Action" gives the property "ActionCallback". An existing property is kept, so
        // a second call does not wipe a callback that was set.
        if (!peer.getProperty(name)) peer.addProperty({name, yorr::typeFrom(types::callback()), ""});
    }
}

/// handle(x) and handle(javaObject, "callbackProperties").
void toHandle(const Call& call) {
    call.expectInputs(1, 2);
    const mxArray* given = call[0];
    if (omIsZOBJ(given)) return call.give(given);
    // Numbers are tried as graphics objects first. If they do not parse as such, they go on to the
    // last line, which looks for older objects.
    if (const auto objects = mxIsPlainDouble(given) ? types::objectList()->parse(given) : std::nullopt) {
        return call.give(reshaped(*objects, mxGetDimensions(given)));
    }
    if (const auto* java = contentsIf<JavaContents>(given)) {
        // Checked before anything is added to the peer.
        if (!java->peer->isAlive()) failNoHandle(given);
        if (call.size() == 2 && utStrmatchi(matrix::get_string(call[1]), "callbackProperties")) {
            exposeCallbacks(*java->peer);
        }
    }
    // Older handles and numbers keep their shape, and a Java object becomes a handle to its peer.
    // Values of other kinds fail in fromArray unless they are empty.
    call.give(yriCreateArray(mxGetDimensions(given), YRInterfaceVectorType::fromArray(given)));
}

const Module handleFunction([] { defineFunction("handle", toHandle); });

}  // namespace

std::span<const YRInterfaceRef> yriGetArrayElements(const mxArray* array) {
    // The result is a view into the array's own contents and must not outlive them. Anything but
    // an array of handles gives an empty view.
    const auto* contents = contentsIf<HandleContents>(array);
    return contents ? contents->elements : std::span<const YRInterfaceRef>();
}

ArrayPtr yriCreateArray(mxDimensions dimensions, std::vector<YRInterfaceRef> elements) {
    // Dimensions of 2 by 3 need exactly six elements, null ones included.
    if (checkedProduct(dimensions) != elements.size()) {
        fail("CORVANA:array:ElementCount", "The handles do not fit the dimensions.");
    }
    return makeArray(mxClassID::opaque, dimensions, new HandleContents(std::move(elements)));
}

std::vector<YRInterfaceRef> YRInterfaceVectorType::fromArray(const mxArray* array) {
    if (const auto* handles = contentsIf<HandleContents>(array)) return handles->elements;
    if (const auto* java = contentsIf<JavaContents>(array)) return {java->peer};
    // Null and empty arrays of any class mean "no objects", so this comes before the test for
    // numbers.
    if (!array || mxIsEmpty(array)) return {};
    if (!mxIsPlainDouble(array)) failNoHandle(array);

    std::vector<YRInterfaceRef> objects;
    for (const double number : mxElements<double>(array)) {
        // The test looks at the element just added: a single number without an object fails the
        // whole conversion.
        if (!objects.emplace_back(yriConvertHandleToYRInterface(number))) failNoHandle(array);
    }
    return objects;
}

ArrayPtr YRInterfaceVectorType::toArray(std::vector<YRInterfaceRef> objects) {
    // Read before the move below, which may empty the vector before the dimensions are built.
    const std::size_t count = objects.size();
    return yriCreateArray({count, 1}, std::move(objects));
}

YRInterfaceRef YRInterfaceType::fromArray(const mxArray* array) {
    const std::vector<YRInterfaceRef> objects = YRInterfaceVectorType::fromArray(array);
    // Several objects are an error, but none gives null, which callers have to test for.
    if (objects.size() > 1) failNoHandle(array);
    return objects.empty() ? nullptr : objects.front();
}

ArrayPtr YRInterfaceType::toArray(const YRInterfaceRef& object) {
    // Null becomes a 0-by-0 double, which fromArray turns back into null.
    return object ? yriCreateArray({1, 1}, {object}) : mxCreateDoubleMatrix(0, 0);
}

Value yorr::createJavaObject(std::string_view className, NamedValues properties,
                             ListView<std::string_view> events) {
    const YRInterfaceRef peer = YRInterface::create(*getClassFromFullName(classes::javaPeer));
    for (const auto& [name, value] : properties) {
        // The type accepts any value, so the real one can be set right after.
        peer->addProperty({std::string(name), typeFrom(types::any()), empty()});
        peer->set(name, value);
    }
    // exposeCallbacks later reads these events from the peer to add the callback properties.
    for (const std::string_view event : events) peer->addInternalEvent(event);
    return makeArray(mxClassID::opaque, {1, 1}, new JavaContents(className, peer));
}
