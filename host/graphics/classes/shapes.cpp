// Annotation shapes, the pane of a figure that holds them, and the legacy objects that stand in while
// loading.
#include <algorithm>

#include <corvana/machine.h>
#include <corvana/values.h>

#include "graphics/axes.h"
#include "graphics/types.h"

using namespace corvana;
using namespace zobj;

namespace {

constexpr std::string_view layer = "corvana.graphics.shape.internal.Layer";
// findPane recognises the pane by this exact class name, so the lookup and the definition have to
// share it.
constexpr std::string_view pane = "corvana.graphics.shape.internal.AnnotationPane";
constexpr std::string_view shape = "corvana.graphics.shape.internal.ScribeObject";
constexpr std::string_view connector = "corvana.graphics.shape.internal.OneDimensional";
constexpr std::string_view box = "corvana.graphics.shape.internal.TwoDimensional";
constexpr std::string_view arrow = "corvana.graphics.shape.Arrow";

// Layers have HandleVisibility "off" by default, so the functions below ask for the full listing
// of children.
constexpr auto all = GraphicsObject::Listing::all;

// Gives the first pane in the container's listing, or null when it has none.
COSInterfacePtr findPane(const GraphicsObject& container) {
    const std::vector<COSInterfacePtr> children = container.children(all);
    const auto found = std::ranges::find_if(
        children, [](const COSInterfacePtr& child) { return child->getClass().getName() == pane; });
    return found == children.end() ? nullptr : *found;
}

/// A pane with the overlay's values, right after it among its siblings.
COSInterfacePtr makePaneLike(GraphicsObject& overlay) {
    COSInterfacePtr made = classNamed(pane)->allocate();
    // Only values whose property the pane also has are copied; the overlay's other slots are left
    // out.
    for (const COSInterface::Slot& slot : overlay.slots()) {
        if (made->findProperty(slot.name)) made->store(slot);
    }
    // An overlay without a parent gets a pane that is not attached to anything.
    GraphicsObject* container = overlay.parent();
    if (!container) return made;
    // Listed before the new pane is attached, so the pane is not among the siblings that are
    // moved.
    const std::vector<COSInterfacePtr> siblings = container->children(all);
    asGraphics(*made).attachTo(container);
    // The listing runs from newest to oldest, and the pane has just become the newest. With C, B,
    // overlay, A, first B and then C move to the front, which gives C, B, pane, overlay, A.
    // Starting with C would swap the two.
    for (auto newer = std::ranges::find(siblings, COSInterfacePtr(&overlay)); newer != siblings.begin();)
        asGraphics(**--newer).moveToFront();
    return made;
}

/// loadobj(overlay) hands the shapes to the pane of the overlay's parent, and gives that in its place.
void dissolveOverlay(const Call& call) {
    // This pointer keeps the overlay alive until the function ends, even after destroy.
    const COSInterfacePtr held = objectNamedBy(call[0]);
    if (!held) return call.give(graphicsColumn({}));
    GraphicsObject& overlay = asGraphics(*held);
    // A pane that the parent already has is used again, so shapes from several overlays gather in
    // one.
    COSInterfacePtr target = overlay.parent() ? findPane(*overlay.parent()) : nullptr;
    if (!target) target = makePaneLike(overlay);

    // The loop works on this copy, since attaching a shape elsewhere changes the overlay's
    // children. Going from oldest to newest puts each shape in front of the one before it, so
    // their stacking is kept.
    const std::vector<COSInterfacePtr> shapes = overlay.children(all);
    for (auto oldest = shapes.rbegin(); oldest != shapes.rend(); ++oldest)
        asGraphics(**oldest).attachTo(asGraphics(target));
    // Destroyed only after its shapes have moved out, so they do not go with it.
    overlay.destroy(COSInterface::Farewell::silent);
    call.give(target);
}

/// loadobj(pin): shapes cannot be pinned to axes here, so nothing takes its place.
void discardPin(const Call& call) {
    // An input that names no object is passed over, and the answer is the same empty column.
    if (GraphicsObject* pin = objectNamedBy(call[0])) pin->destroy(COSInterface::Farewell::silent);
    call.give(graphicsColumn({}));
}

void defineLayers() {
    defineClass(layer, {classes::treeNode})
        .abstract()
        .changeType("Parent", types::objectOf({classes::canvasHost}))
        .changeDefault("HandleVisibility", "off");
    defineGraphicsClass(pane, "annotationpane", {layer});
    // FakeOverlay derives from layer, which the Parent of a shape accepts, so shapes can sit in it
    // until loadobj moves them to a pane.
    defineClass("corvana.graphics.shape.internal.FakeOverlay", {layer}).method("loadobj", dissolveOverlay);
    defineClass("corvana.graphics.shape.internal.FakePin", {classes::treeNode}).method("loadobj", discardPin);
}

void defineShapes() {
    // A connector runs from its corner by its width and height, which may be negative.
    defineClass(shape, {classes::treeNode, classes::stroked})
        .abstract()
        .changeType("Parent", types::objectOf({layer, classes::canvasHost}))
        .property("Position", types::vectorOf(4), row({0.3, 0.3, 0.1, 0.1}))
        .property("Color", types::color({"none"}), "black");
    defineClass(connector, {shape}).abstract();
    // Only the two-dimensional shapes have a face to fill; connectors add nothing to the common
    // base.
    defineClass(box, {shape}).abstract().property("FaceColor", types::color({"none"}), "none");

    defineGraphicsClass("corvana.graphics.shape.Line", "lineshape", {connector});
    defineGraphicsClass(arrow, "arrowshape", {connector});
    // It adds nothing to the arrow, so it takes all its properties and defaults from there.
    defineClass("corvana.graphics.shape.internal.FakeArrow", {arrow});
    defineGraphicsClass("corvana.graphics.shape.DoubleEndArrow", "doubleendarrowshape", {arrow});
    // The font properties come from lettered, and String takes a value of any type.
    defineGraphicsClass("corvana.graphics.shape.TextArrow", "textarrowshape", {arrow, classes::lettered})
        .property("String", types::any(), "")
        .property("TextEdgeColor", types::color({"none"}), "none", withMode);
    defineGraphicsClass("corvana.graphics.shape.Rectangle", "rectangleshape", {box});
    defineGraphicsClass("corvana.graphics.shape.Ellipse", "ellipseshape", {box});
    defineGraphicsClass("corvana.graphics.shape.TextBox", "textboxshape", {box, classes::lettered})
        .property("String", types::any(), "");
}

const Module shapeClasses([] {
    defineLayers();
    defineShapes();
});

}  // namespace
