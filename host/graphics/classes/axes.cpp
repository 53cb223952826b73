#include <corvana/machine.h>
#include <corvana/values.h>

#include "graphics/graphics_object.h"
#include "graphics/types.h"
#include "graphics/units.h"

using namespace corvana;
using namespace zobj;

namespace {

const Module axesClasses([] {
    defineClass("corvana.graphics.mixin.CurrentAxes").abstract();
    defineClass(classes::abstractAxes, {classes::treeNode, classes::worldGroup, classes::defaultsHolder,
                                        "corvana.graphics.mixin.CurrentAxes", classes::positionedWithInsets})
        .abstract()
        .changeType("Parent", types::objectOf({classes::canvasHost}))
        .property("Color", types::color({"none"}), "white", withMode)
        .property("NextPlot", types::oneOf({"add", "replace", "replacechildren", "replaceall"}), "replace");
    defineGraphicsClass("corvana.graphics.axis.Axes", "axes", {classes::abstractAxes});
});

}  // namespace
