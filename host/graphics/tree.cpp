// Ancestors, true children and canvases.
#include <algorithm>

#include <corvana/datatypes.h>
#include <corvana/machine.h>
#include <corvana/tree.h>

#include "graphics/graphics_object.h"

using namespace corvana;
using namespace zobj;

namespace {

constexpr std::string_view canvasClassName = "corvana.graphics.primitive.canvas.Canvas";

// The lookup is dereferenced without a test, so the class must already be defined by the module
// further down.
const COSClass& canvasClass() { return *classNamed(canvasClassName); }

/// A component that is made on first use. It has no "Type", so searches and copies pass it over.
COSInterfacePtr canvasOf(GraphicsObject& container) {
    const COSClass& wanted = canvasClass();
    for (GraphicsObject* child = container.newestChild(); child; child = child->olderSibling()) {
        // Compares the class itself, so an object of a derived class does not count as the canvas.
        // Returning the first match keeps repeated calls from adding a second one.
        if (&child->getClass() == &wanted) return child;
    }
    // An invalid container still gives a canvas that it already has, but no new one is made for
    // it.
    if (container.isInvalid()) return {};
    COSInterfacePtr canvas = wanted.allocate();
    asGraphics(*canvas).markAsComponent();
    asGraphics(*canvas).attachTo(&container);
    return canvas;
}

/// Axes and charts.
bool isDrawnOnCanvas(const GraphicsObject& object) {
    return object.isA("corvana.graphics.mixin.PositionedWithInsets"_name);
}

// With nearest the walk stops at the first match, which may be the starting object. With topLevel
// it goes on to the root and keeps the last match.
enum class Reach { nearest, topLevel };

COSInterfacePtr findAncestor(const COSInterfacePtr& start, const vqutils::ClassList& classes, bool nodes,
                             Reach reach) {
    const auto isWanted = [&](const COSClass& candidate) {
        return std::ranges::any_of(classes, [&](const COSClass* wanted) { return candidate.isA(wanted); });
    };
    // The test follows inheritance, so asking for the canvas's base class, the tree node, also
    // asks for canvases.
    const bool wantsCanvas = nodes && isWanted(canvasClass());
    COSInterfacePtr found;
    for (GraphicsObject* object = asGraphics(start); object; object = object->parent()) {
        if (isWanted(object->getClass())) found = object;
        if (found && reach == Reach::nearest) break;
        // A canvas is a sibling of the axes and not their parent, so following parents would miss
        // it. It is treated here as a step between the object and its container, and the lookup
        // may create it.
        if (wantsCanvas && object->parent() && isDrawnOnCanvas(*object)) {
            found = canvasOf(*object->parent());
            if (found && reach == Reach::nearest) break;
        }
    }
    return found;
}

const Module canvases([] {
    defineClass(canvasClassName, {classes::treeNode})
        .property("NeedPreUpdateEvent", types::logical(), false, hidden | transient | noDefault);
    extendClass(classes::canvasHost).method("getCanvas", [](const Call& call) {
        call.expectInputs(1, 1);
        GraphicsObject* container = objectNamedBy(call[0]);
        call.give(container ? canvasOf(*container) : COSInterfacePtr());
    });
});

}  // namespace

COSInterfacePtr vqutils::getAncestor(const COSInterfacePtr& object, const ClassList& classes, bool nodes) {
    return findAncestor(object, classes, nodes, Reach::nearest);
}

COSInterfacePtr vqutils::getTopLevelAncestor(const COSInterfacePtr& object, const ClassList& classes,
                                             bool nodes) {
    return findAncestor(object, classes, nodes, Reach::topLevel);
}

// Lists direct children from newest to oldest, without filtering out components such as the
// canvas. An object that is not a graphics object gives an empty list.
std::vector<COSInterfacePtr> vqutils::getTrueChildren(const COSInterfacePtr& object) {
    std::vector<COSInterfacePtr> children;
    const GraphicsObject* parent = asGraphics(object);
    for (auto* child = parent ? parent->newestChild() : nullptr; child; child = child->olderSibling()) {
        children.emplace_back(child);
    }
    return children;
}

double graphics::datatype::convertCOSInterfaceToHandle(const COSInterfacePtr& object) {
    GraphicsObject* graphicsObject = asGraphics(object);
    // The cast result is tested first, so isDeleted is not called when there is no graphics
    // object.
    return graphicsObject && !object->isDeleted() ? graphicsObject->handleNumber() : noHandle;
}

COSInterfacePtr graphics::datatype::convertPondrelHandleToCOSInterface(double handle) {
    GraphicsObject* object = objectWithHandle(handle);
    // The test function is supplied through its setter. Until that has happened, each handle gives
    // null.
    const PondrelObjectTest isPondrelObject = getIsCOSIDerivedFromPondrelObjectFcn();
    return object && isPondrelObject && isPondrelObject(object) ? object : nullptr;
}
