// The methods "reset" of graphics objects and "vqclose" of figures.
#include <algorithm>
#include <array>

#include <corvana/errors.h>
#include <corvana/machine.h>

#include "graphics/axes.h"
#include "interpreter/machine_state.h"

using namespace corvana;
using namespace zobj;

namespace {

/// An object keeps its place, its number and its application data, and whatever takes no default.
bool outlivesReset(const COSInterface& object, COSInternedBase name) {
    static const std::array placement{"Units"_name, "Position"_name, "OuterPosition"_name, "LooseInset"_name,
                                      "ActivePositionProperty"_name};
    static const std::array identity{"IntegerHandle"_name, "WindowStyle"_name, "ApplicationData"_name};
    const COSPropInfo* property = object.findProperty(name);
    return !property || !property->isDefaultAllowed() || std::ranges::count(identity, name) != 0 ||
           (std::ranges::count(placement, name) != 0 && object.findProperty("Units"_name));
}

void reset(GraphicsObject& object) {
    object.setDefaults({});
    if (object.isA("corvana.graphics.mixin.ColorOrderOwner"_name)) restartSeries(object);
    object.resetProperties(outlivesReset);
}

void resetMethod(const Call& call) {
    call.expectInputs(1, 1);
    for (const COSInterfacePtr& element : omGetArrayElements(call[0])) {
        if (GraphicsObject* object = asGraphics(element)) reset(*object);
    }
}

/// The close-request callbacks that are running, innermost first. One figure's may close another.
struct CloseRequest {
    const COSInterface* figure;
    const CloseRequest* outer;
};

struct CloseRequests {
    const CloseRequest* innermost = nullptr;
};

bool isBeingAsked(const COSInterface& figure, const CloseRequest* request) {
    while (request && request->figure != &figure) request = request->outer;
    return request != nullptr;
}

/// The close-request callback decides; without one, and from within it, the figure is deleted. Gives whether
/// the figure is gone.
void closeMethod(const Call& call) {
    call.expectInputs(1, 1);
    const COSInterfacePtr figure = objectNamedBy(call[0]);
    if (!figure) fail("CORVANA:class:InvalidHandle", "Only one live figure can be closed at a time.");
    const CloseRequest*& innermost = machineState<CloseRequests>().innermost;
    if (isBeingAsked(*figure, innermost) || mxIsEmpty(figure->stored("CloseRequestFcn"_name))) {
        figure->destroy();
    } else {
        const CloseRequest request{figure.get(), innermost};
        const ScopedValue<const CloseRequest*> asking(innermost, &request);
        asGraphics(*figure).runCallback("CloseRequestFcn"_name);
    }
    call.give(figure->isInvalid());
}

const Module resetAndClose([] {
    extendClass(classes::graphics).method("reset", resetMethod);
    extendClass(classes::figure).method("vqclose", closeMethod);
});

}  // namespace
