#include <corvana/errors.h>
#include <corvana/figure_interface.h>
#include <corvana/machine.h>
#include <corvana/values.h>

#include "graphics/graphics_object.h"
#include "graphics/types.h"
#include "interpreter/machine_state.h"

using namespace corvana;
using namespace zobj;

namespace {

struct Focus {
    COSInterfacePtr owner;
};

void claimFirstFreeNumber(GraphicsObject& figure) {
    for (int number = 1; !figure.claimHandleNumber(number);) ++number;
}

void openFigure(COSInterface& object) {
    GraphicsObject& figure = asGraphics(object);
    if (!figure.parent()) figure.attachTo(graphicsRoot());
    if (figure.stored("IntegerHandle"_name).isOn()) claimFirstFreeNumber(figure);
    if (figure.parent() && figure.hasVisibleHandle())
        figure.parent()->set("CurrentFigure"_name, COSInterfacePtr(&figure));
}

const Module figureClass([] {
    defineClass(classes::canvasHost)
        .abstract()
        .property("CurrentAxes", types::objectOf({classes::abstractAxes}), empty(), transient | noDefault);

    defineGraphicsClass(classes::figure, "figure",
                        {classes::treeNode, classes::canvasHost, classes::defaultsHolder})
        .changeType("Parent", types::objectOf({classes::root}))
        .whenCreated(openFigure)
        .property("IntegerHandle", types::onOff(), "on")
        .property("Name", types::text(), "")
        .property("Color", types::color({"none"}), row({0.94, 0.94, 0.94}), withMode)
        .property("CurrentObject", types::objectOf({classes::graphics}), empty(), transient | noDefault);
});

}  // namespace

void UIFigureInterface::toFront(const COSInterfacePtr& figure) {
    if (GraphicsObject* object = asGraphics(figure)) object->moveToFront();
}

COSInterfacePtr UIFigureInterface::getParentFigure(const COSInterfacePtr& object) {
    return enclosing(asGraphics(object), "corvana.ui.Figure"_name);
}

void UIFigureInterface::assignNumber(const COSInterfacePtr& figure, int number) {
    GraphicsObject* object = asGraphics(figure);
    if (!object || number < 1 || !object->claimHandleNumber(number)) {
        fail("CORVANA:figure:NumberInUse", "The figure cannot take the number ", std::to_string(number), ".");
    }
}

bool UIFigureInterface::isNumberAssigned(int number) { return getFigureByNumber(number) != nullptr; }

COSInterfacePtr UIFigureInterface::getFigureByNumber(int number) {
    return number > 0 ? objectWithHandle(number) : nullptr;
}

void UIClientComponentInterface::requestFocus(const COSInterfacePtr& object) {
    machineState<Focus>().owner = object;
}

COSInterfacePtr UIClientComponentInterface::focusOwner() {
    const COSInterfacePtr& owner = machineState<Focus>().owner;
    return owner && !owner->isDeleted() ? owner : COSInterfacePtr();
}
