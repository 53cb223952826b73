// The classes that the older object system comes with, and their methods.
#include <cmath>

#include <corvana/class_builder.h>
#include <corvana/machine.h>
#include <corvana/string_array.h>
#include <corvana/values.h>

#include "yorr/classes.h"

using corvana::Call;
using corvana::empty;
using corvana::Value;
namespace types = corvana::types;

namespace yorr {
namespace {

YRInterface& requireObject(const YRInterfaceRef& object) {
    if (!object) failWith("CORVANA:class:InvalidHandle", "The array has an element that holds no object.");
    return *object;
}

Value readAll(YRInterface& object) {
    ArrayPtr all = mxCreateStructMatrix(1, 1, {});
    for (const YRPropInfo* property : object.getProperties()) {
        mxSetField(all.get(), 0, property->name, object.get(*property));
    }
    return all;
}

/// get(objects) and get(objects, name); several objects give a column of cells.
void getMethod(const Call& call) {
    const std::span<const YRInterfaceRef> objects = yriGetArrayElements(call[0]);
    call.expectInputs(1, 2);
    std::vector<Value> values;
    for (const YRInterfaceRef& element : objects) {
        YRInterface& object = requireObject(element);
        values.push_back(call.size() == 1 ? readAll(object) : object.get(matrix::get_string(call[1])));
    }
    call.give(values.size() == 1 ? values.front()
                                 : corvana::reshaped(corvana::cell(values), {values.size(), 1}));
}

/// set(objects, name, value, ...).
void setMethod(const Call& call) {
    const std::span<const YRInterfaceRef> objects = yriGetArrayElements(call[0]);
    if (call.outputCount() > 0) matrix::detail::error_maxlhs();
    if (call.size() % 2 == 0)
        failWith("CORVANA:set:BadPVPair1", "Each property name must be followed by a value.");
    for (const YRInterfaceRef& object : objects) {
        for (std::size_t k = 1; k < call.size(); k += 2) {
            requireObject(object).set(matrix::get_string(call[k]), call[k + 1]);
        }
    }
}

Value toParent(const mxArray* array) {
    const YRInterfaceRef parent = YRInterfaceType::fromArray(array);
    requireLiveParent(parent.get());
    return YRInterfaceType::toArray(parent);
}

Value childrenOf(YRInterface& object) { return YRInterfaceVectorType::toArray(object.getChildren()); }
Value typeOf(YRInterface& object) { return object.getDatabaseClass()->getName(); }

const corvana::Module standardClasses([] {
    extendClass(classes::object)
        .event("ObjectBeingDestroyed")
        .method("get", getMethod)
        .method("set", setMethod)
        .method("double", [](const Call& call) { call.give(handleNumbers(call[0])); });
    defineClass("schema.prop", classes::object).property("Name", types::text(), "");
    defineClass(classes::javaPeer, classes::object);
    extendClass(classes::java);

    defineClass(classes::node, classes::object)
        .property({"Parent", YRDataType(toParent), empty()})
        .property({.name = "Children", .getter = childrenOf})
        .property("Tag", types::text(), "")
        .property("UserData", types::any(), empty());
    defineClass(classes::graphics, classes::node)
        .property({.name = "Type", .type = YRDataType(nullptr), .getter = typeOf})
        .property("Visible", types::onOff(), "on");

    defineClass("vq.figure", classes::graphics)
        .property("Name", types::text(), "")
        .event("WindowButtonUpEvent")
        .event("WindowButtonDownEvent")
        .event("WindowButtonMotionEvent")
        .event("ResizeEvent")
        .event("FigureUpdateEvent");
    defineClass("vq.axes", classes::graphics);
    defineClass("vq.line", classes::graphics).property("LineWidth", types::number(), 0.5);
    defineClass("vq.uicontrol", classes::graphics).property("Value", types::number(), 0).event("ActionEvent");
});

}  // namespace

Value handleNumbers(const mxArray* handles) {
    std::vector<double> numbers;
    for (const YRInterfaceRef& object : yriGetArrayElements(handles)) {
        numbers.push_back(object ? object->getHandleNumber() : std::nan(""));
    }
    return matrix::create<double>(mxGetDimensions(handles), numbers);
}

}  // namespace yorr
