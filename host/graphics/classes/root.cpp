/*
 * Defines the class of the graphics root and keeps its one instance in the machine state.
 * CRVInitialize_vq_with_vqrc creates that instance, and graphicsRoot and getRootInstance read it
 * from there, so it has to run before they have a root to give. Reading CurrentFigure or
 * CallbackObject works out the answer at that moment.
 */
#include <corvana/machine.h>
#include <corvana/values.h>
#include <corvana/vqutils.h>

#include "graphics/callbacks.h"
#include "graphics/graphics_object.h"
#include "graphics/types.h"
#include "graphics/units.h"
#include "interpreter/machine_state.h"

using namespace corvana;
using namespace zobj;

namespace {

struct GraphicsLibrary {
    COSInterfacePtr root;
};

/// When the current figure is gone, the one in front takes over.
Value currentFigure(COSInterface& root) {
    // An empty choice is returned as it is. Only a chosen figure that is deleted or has a hidden
    // handle starts the search.
    COSValue chosen = root.stored("CurrentFigure"_name);
    const GraphicsObject* figure = asGraphics(chosen.object());
    if (!figure || (!figure->isDeleted() && figure->hasVisibleHandle())) return chosen;
    // The search goes from the newest child to older ones and gives empty when no handle is
    // visible.
    GraphicsObject* front = asGraphics(root).newestChild();
    while (front && !front->hasVisibleHandle()) front = front->olderSibling();
    return types::objectOrEmpty(front);
}

const Module rootClass([] {
    defineGraphicsClass(classes::root, "root", {classes::treeNode, classes::defaultsHolder, classes::screen})
        .changeType("Parent", types::objectOf({}))
        .constructor(
            [](COSInterface&, mxInputs) { fail("CORVANA:vq:SecondRoot", "There is only one root."); })
        .property("ShowHiddenHandles", types::onOff(), "off", transient | noDefault)
        .property("CurrentFigure", types::objectOf({classes::figure}), empty(), transient | noDefault)
        .getter(currentFigure)
        .property("CallbackObject", types::objectOf({classes::graphics}), empty(),
                  readOnly | transient | noDefault)
        .getter([](COSInterface&) { return types::objectOrEmpty(callbackObject()); });
});

}  // namespace

GraphicsObject* corvana::graphicsRoot() { return asGraphics(machineState<GraphicsLibrary>().root); }

COSInterfacePtr vqutils::RootInstance::getRootInstance() { return machineState<GraphicsLibrary>().root; }

void CRVInitialize_vq_with_vqrc() {
    // A repeated call keeps the root that is there.
    if (graphicsRoot()) return;
    // The class's constructor refuses every call, so the root is allocated without it.
    COSInterfacePtr root = classNamed(classes::root)->allocate();
    asGraphics(*root).claimHandleNumber(0);
    machineState<GraphicsLibrary>().root = std::move(root);
}
