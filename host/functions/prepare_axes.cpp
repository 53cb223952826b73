// The functions that get an axes ready for a new plot.
#include <vector>

#include <corvana/coded_arrays.h>
#include <corvana/datatypes.h>
#include <corvana/errors.h>
#include <corvana/interpreter.h>
#include <corvana/machine.h>
#include <corvana/values.h>

#include "graphics/axes.h"
#include "interpreter/functions.h"

using namespace corvana;
using namespace zobj;
using graphics::datatype::NextPlot;

namespace {

/// The axes that is or holds the object, or the current axes for an empty array; else null.
COSInterfacePtr axesOf(const mxArray* target) {
    if (mxIsEmpty(target)) return axesAround(objectNamedBy(inCallForResult("gca", {}).get()));
    return axesAround(objectNamedBy(target));
}

COSInterfacePtr requireAxes(const mxArray* target) {
    COSInterfacePtr axes = axesOf(target);
    if (!axes) fail("CORVANA:newplot:InvalidAxes", "The target must be one live axes, or an object in one.");
    return axes;
}

COSInterfacePtr optionalAxesInput(const Call& call) {
    call.expectInputs(0, 1);
    return requireAxes(call.size() == 0 ? empty().get() : call[0]);
}

NextPlot nextPlotOf(const COSInterface& axes) {
    return static_cast<NextPlot>(axes.stored("NextPlot"_name).code());
}

/// What says where an axes is and whose it is, as opposed to how it shows its plot.
bool outlivesPlot(const COSInterface& axes, COSInternedBase property) {
    if (property == "Visible"_name || property == "ButtonDownFcn"_name) return false;
    const auto isIn = [property](std::string_view className) {
        return classNamed(className)->findProperty(property) != nullptr;
    };
    return !axes.getClass().findProperty(property) || isIn(classes::chart) || property == "NextPlot"_name ||
           property == "DisabledInteractions"_name;
}

/// Replacing only the children spares the title, the labels and the objects whose handles are hidden.
void clearByNextPlot(GraphicsObject& axes) {
    const NextPlot next = nextPlotOf(axes);
    if (next == NextPlot::add) return;
    const bool keepsLooks = next == NextPlot::replaceChildren;

    std::vector<COSInterfacePtr> doomed;
    for (GraphicsObject* child = axes.newestChild(); child; child = child->olderSibling()) {
        if (!keepsLooks || (!child->isComponent() && child->hasVisibleHandle())) doomed.emplace_back(child);
    }
    for (const COSInterfacePtr& child : doomed) child->destroy();
    axes.requireNotDeleted();
    keepsLooks ? restartSeries(axes) : axes.resetProperties(outlivesPlot);
}

void newplot(const Call& call) {
    const COSInterfacePtr axes = optionalAxesInput(call);
    clearByNextPlot(asGraphics(*axes));
    call.give(axes);
}

/// prepareAxes(hasParent, clears, parent)
void prepareAxes(const Call& call) {
    call.expectInputs(3, 3);
    const COSInterfacePtr axes = requireAxes(mxIsLogicalScalarTrue(call[0]) ? call[2] : empty().get());
    if (mxIsLogicalScalarTrue(call[1])) clearByNextPlot(asGraphics(*axes));
    call.give(axes);
}

/// hold([axes,] state) with "on" or "off"; without a state it toggles.
void hold(const Call& call) {
    std::span<const mxArray* const> inputs = call.inputs();
    const bool hasAxes = !inputs.empty() && (omIsZOBJ(inputs[0]) || mxIsNumeric(inputs[0]));
    call.expectInputs(0, hasAxes ? 2 : 1);
    if (hasAxes) inputs = inputs.subspan(1);
    const COSValue state = inputs.empty() ? COSValue() : types::onOff()->forward(inputs[0]);

    const COSInterfacePtr axes = requireAxes(hasAxes ? call[0] : empty().get());
    const bool holds = state ? state.isOn() : nextPlotOf(*axes) != NextPlot::add;
    axes->set("NextPlot"_name,
              holds ? Value("add") : axes->findProperty("NextPlot"_name)->getFactoryDefault());
}

/// configureAxes(target, x, y[, z]). Outside axes there is nothing to configure.
void configureAxes(const Call& call) {
    call.expectInputs(3, 4);
    const COSInterfacePtr axes = axesOf(call[0]);
    for (std::size_t k = 1; axes && k < call.size(); ++k)
        configureRuler(asGraphics(*axes), Dimension::all()[k - 1], call[k]);
}

/// [x, y, z] = makeNumeric(target, x, y[, z])
void makeNumeric(const Call& call) {
    call.expectInputs(3, 4);
    const COSInterfacePtr axes = axesOf(call[0]);
    for (std::size_t k = 1; k < call.size(); ++k) {
        const bool isCoded = codingOf(call[k]) != Coding::none;
        call.give(
            isCoded ? toCoordinates(asGraphics(axes), Dimension::all()[k - 1], call[k]) : Value(call[k]),
            static_cast<int>(k) - 1);
    }
}

/// [x, y, z] = getRulersForChild(target), each empty where there is none.
void getRulersForChild(const Call& call) {
    call.expectInputs(1, 1);
    const COSInterfacePtr axes = axesOf(call[0]);
    for (const Dimension& dimension : Dimension::all()) {
        const COSInterfacePtr ruler = axes ? rulerOf(*axes, dimension) : COSInterfacePtr();
        call.give(ruler ? Value(ruler) : empty(), static_cast<int>(dimension.index));
    }
}

const Module axesFunctions([] {
    defineFunction("newplot", newplot);
    defineFunction("hold", hold);
    defineFunction(
        "ishold", [](const Call& call) { call.give(nextPlotOf(*optionalAxesInput(call)) == NextPlot::add); });
    defineFunction("corvana.graphics.chart.internal.inputparsingutils.prepareAxes", prepareAxes);
    defineFunction("corvana.graphics.internal.newplotimagewrapper", newplot);
    defineFunction("corvana.graphics.internal.configureAxes", configureAxes);
    defineFunction("corvana.graphics.internal.makeNumeric", makeNumeric);
    defineFunction("corvana.graphics.internal.getRulersForChild", getRulersForChild);
    defineFunction("corvana.graphics.internal.setRulerLayerTop",
                   [](const Call& call) { requireAxes(call[0])->set("Layer"_name, "top"); });
    defineFunction("corvana.graphics.internal.addPolarAxesBehaviors", [](const Call& call) {
        // The axes' creation callback may have deleted it.
        if (GraphicsObject* axes = objectNamedBy(call[0]))
            axes->set("DisabledInteractions"_name, cell({"pan", "rotate"}));
    });
});

}  // namespace
