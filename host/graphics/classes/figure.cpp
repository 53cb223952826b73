#include <algorithm>
#include <cmath>
#include <vector>

#include <corvana/errors.h>
#include <corvana/figure_interface.h>
#include <corvana/figure_state.h>
#include <corvana/machine.h>
#include <corvana/values.h>

#include "graphics/graphics_object.h"
#include "graphics/types.h"
#include "graphics/units.h"
#include "interpreter/machine_state.h"

using namespace corvana;
using namespace zobj;

namespace {

using GraphicsState::FigureState;

struct Desktop {
    bool isLoaded = false;
};

struct Focus {
    COSInterfacePtr owner;
};

bool isNumbered(GraphicsObject& figure) { return std::floor(figure.handleNumber()) == figure.handleNumber(); }

void claimFirstFreeNumber(GraphicsObject& figure) {
    if (isNumbered(figure)) return;
    for (int number = 1; !figure.claimHandleNumber(number);) ++number;
}

void openFigure(COSInterface& object) {
    GraphicsObject& figure = asGraphics(object);
    if (!figure.findSlot("FigureType"_name)) {
        figure.set("FigureType"_name, static_cast<int>(FigureState::instance().getDefaultFigureType()));
    }
    if (!figure.parent()) figure.attachTo(graphicsRoot());
    if (figure.stored("IntegerHandle"_name).isOn()) claimFirstFreeNumber(figure);
    if (figure.parent() && figure.hasVisibleHandle())
        figure.parent()->set("CurrentFigure"_name, COSInterfacePtr(&figure));
}

void setIntegerHandle(COSInterface& figure, const COSValue& value) {
    figure.store("IntegerHandle"_name, value);
    value.isOn() ? claimFirstFreeNumber(asGraphics(figure)) : asGraphics(figure).dropHandleNumber();
}

Value figureNumber(COSInterface& object) {
    GraphicsObject& figure = asGraphics(object);
    return isNumbered(figure) ? figure.handleNumber() : empty();
}

bool isWithin(const GraphicsObject* object, const COSInterface& container) {
    while (object && object != &container) object = object->parent();
    return object != nullptr;
}

/// Null when no axes or chart with a visible handle is below the container. Depth first, newest first.
GraphicsObject* frontmostAxes(const GraphicsObject& container) {
    std::vector<GraphicsObject*> pending;
    const auto addChildrenOf = [&pending](const GraphicsObject& parent) {
        const std::size_t newest = pending.size();
        for (GraphicsObject* child = parent.newestChild(); child; child = child->olderSibling()) {
            if (!child->isComponent() && child->hasVisibleHandle()) pending.push_back(child);
        }
        std::reverse(pending.begin() + static_cast<std::ptrdiff_t>(newest), pending.end());
    };
    for (addChildrenOf(container); !pending.empty();) {
        GraphicsObject* object = pending.back();
        pending.pop_back();
        if (object->isA("corvana.graphics.axis.AbstractAxes"_name) ||
            object->isA("corvana.graphics.chart.Chart"_name))
            return object;
        addChildrenOf(*object);
    }
    return nullptr;
}

/// While no axes was chosen, and when the chosen one is gone, the one in front takes over.
Value currentAxes(COSInterface& container) {
    if (container.findSlot("CurrentAxes"_name)) {
        COSValue chosen = container.stored("CurrentAxes"_name);
        const GraphicsObject* axes = asGraphics(chosen.object());
        if (!axes || (isWithin(axes, container) && axes->hasVisibleHandle())) return chosen;
    }
    return types::objectOrEmpty(frontmostAxes(asGraphics(container)));
}

Value currentObject(COSInterface& figure) {
    COSValue chosen = figure.stored("CurrentObject"_name);
    return isWithin(asGraphics(chosen.object()), figure) ? chosen : types::objectOrEmpty({});
}

COSDataTypePtr colormap() {
    const auto parser = [](const mxArray* array) -> Parsed {
        const bool isValid = mxIsPlainDouble(array) && mxGetDimensions(array).size() == 2 &&
                             mxGetN(array) == 3 && std::ranges::all_of(mxElements<double>(array), isFraction);
        return isValid ? std::optional(COSValue(array)) : std::nullopt;
    };
    return types::define("corvana.ui.datatype.Colormap", "a matrix with three columns of numbers from 0 to 1",
                         parser);
}

const Module figureClass([] {
    defineClass(classes::canvasHost)
        .abstract()
        .property("CurrentAxes", types::objectOf({classes::abstractAxes, "corvana.graphics.chart.Chart"}),
                  empty(), transient | noDefault)
        .getter(currentAxes);

    defineGraphicsClass(classes::figure, "figure",
                        {classes::treeNode, classes::canvasHost, classes::defaultsHolder, classes::positioned,
                         classes::resizable})
        .changeDefault("Position", row({680, 558, 560, 420}))
        .changeType("Parent", types::objectOf({classes::root}))
        .whenCreated(openFigure)
        .property("IntegerHandle", types::onOff(), "on")
        .setter(setIntegerHandle)
        .property("Number", types::any(), empty(), computed)
        .getter(figureNumber)
        .property("Name", types::text(), "")
        .property("Color", types::color({"none"}), row({0.94, 0.94, 0.94}), withMode)
        .property("Colormap", colormap(), rows({{0, 0, 0.5}, {0, 0.5, 1}, {0.5, 1, 0.5}, {1, 1, 0}}),
                  withMode)
        .property("PointerShapeCData", types::any(), empty())
        .property("WindowStyle", types::oneOf({"normal", "modal", "docked"}), "normal")
        .property("CloseRequestFcn", types::callback(), "")
        .property("FigureType", types::number(), static_cast<int>(FigureState::FigureTypeEnum::standard),
                  hidden | transient | noDefault)
        .property("CurrentObject", types::objectOf({classes::graphics}), empty(), transient | noDefault)
        .getter(currentObject);
});

}  // namespace

FigureState& FigureState::instance() { return machineState<FigureState>(); }

void UIFigureInterface::ensureDesktopLoaded() { machineState<Desktop>().isLoaded = true; }

bool UIFigureInterface::isDesktopLoaded() { return machineState<Desktop>().isLoaded; }

ArrayPtr UIFigureInterface::createWebFigure(int nrhs, const mxArray* const* prhs) {
    const Value presets = structure({{"Parent", COSInterfacePtr(graphicsRoot())},
                                     {"FigureType", static_cast<int>(FigureState::FigureTypeEnum::ui)},
                                     {"IntegerHandle", "off"},
                                     {"HandleVisibility", "off"}});
    std::vector<const mxArray*> arguments(prhs, prhs + nrhs);
    arguments.insert(arguments.begin(), presets);
    return omConstructObjectWithClient("corvana.ui.Figure"_name, arguments, COSGetPublicClient());
}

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
