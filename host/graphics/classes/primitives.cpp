#include <corvana/machine.h>
#include <corvana/values.h>

#include "graphics/graphics_object.h"
#include "graphics/types.h"

using namespace corvana;
using namespace zobj;

namespace {

const Module primitiveClasses([] {
    defineGraphicsClass("corvana.graphics.primitive.Group", "vqgroup",
                        {classes::axesChild, classes::worldGroup});

    defineGraphicsClass("corvana.graphics.primitive.Rectangle", "rectangle", {classes::axesChild})
        .property("Position", types::vectorOf(4), row({0, 0, 1, 1}))
        .property("Curvature", types::vectorOf(2), row({0, 0}))
        .property("FaceColor", types::color({"none"}), "none", withMode)
        .property("EdgeColor", types::color({"none"}), "black", withMode)
        .property("LineStyle", types::oneOf({"-", "--", ":", "-.", "none"}), "-", withMode)
        .property("LineWidth", types::positiveNumber(), 0.5);
});

}  // namespace
