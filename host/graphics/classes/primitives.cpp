// What the objects in axes have in common, and the simplest of them.
#include <algorithm>
#include <cmath>

#include <corvana/machine.h>
#include <corvana/values.h>

#include "graphics/axes.h"
#include "graphics/behaviors.h"
#include "graphics/data_types.h"

using namespace corvana;
using namespace zobj;

namespace {

// The classes defined here are abstract and carry the properties that concrete classes take over
// by naming them as bases. A default changed here changes in each class that uses it and does not
// set its own.
void defineMixins() {
    // This one derives from axesChild, so a class that lists drawable needs no axesChild of its
    // own. The light below lists axesChild alone and so goes without DisplayName and Clipping.
    ClassBuilder drawable = defineClass(classes::drawable, {classes::axesChild});
    drawable.abstract()
        .property("DisplayName", types::text(), "", withMode)
        .property("Clipping", types::onOff(), "on");
    // Each dimension names its own hidden on/off property, so the names stay in step with the
    // Dimension table.
    for (const Dimension& dimension : Dimension::all())
        drawable.property(dimension.limInclude.text(), types::onOff(), "on", hidden);
    addAnnotationProperties(drawable);

    // It has no base that ties it to axes, which lets objects outside them, such as annotation
    // shapes, use it too.
    defineClass(classes::stroked)
        .abstract()
        .property("LineStyle", types::lineStyle(), "-", withMode)
        .property("LineWidth", types::positiveNumber(), 0.5);

    defineClass(classes::marked)
        .abstract()
        .property("Marker", types::marker(), "none", withMode)
        .property("MarkerSize", types::positiveNumber(), 6)
        .property("MarkerEdgeColor", types::color({"none", "auto", "flat"}), "auto")
        .property("MarkerFaceColor", types::color({"none", "auto", "flat"}), "none");

    defineClass(classes::lettered)
        .abstract()
        .property("FontName", types::text(), "DejaVu Sans", withMode)
        .property("FontSize", types::positiveNumber(), 10, withMode)
        .property("FontWeight", types::oneOf({"normal", "bold"}), "normal", withMode)
        .property("FontAngle", types::oneOf({"normal", "italic"}), "normal", withMode);
}

Parsed parseTransformMatrix(const mxArray* array) {
    // The lists of sizes must match in length as well as in value, so a 4-by-4-by-2 array is
    // refused just like a 3-by-3 one. An empty result means that the value is not accepted.
    if (!mxIsNumeric(array) || mxIsComplex(array) ||
        !std::ranges::equal(mxGetDimensions(array), std::array{4U, 4U}))
        return std::nullopt;
    // The conversion comes before the test for finite numbers, since that reads the elements as
    // doubles. Other numeric classes are therefore accepted, and the property holds the converted
    // matrix.
    COSValue matrix(mxMustBeFullDouble(array));
    const bool isFinite =
        std::ranges::all_of(mxElements<double>(matrix), [](double x) { return std::isfinite(x); });
    // A single NaN or Inf refuses the whole matrix.
    return isFinite ? std::optional(matrix) : std::nullopt;
}

const Module primitiveClasses([] {
    defineMixins();

    defineGraphicsClass("corvana.graphics.primitive.Group", "vqgroup",
                        {classes::drawable, classes::worldGroup});

    // The default matrix is the identity, which leaves the children where their own data put them.
    defineGraphicsClass("corvana.graphics.primitive.Transform", "vqtransform",
                        {classes::drawable, classes::worldGroup})
        .property("Matrix",
                  types::define("corvana.graphics.datatype.TransformMatrix",
                                "a 4-by-4 matrix of finite numbers", parseTransformMatrix),
                  rows({{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}));

    defineGraphicsClass("corvana.graphics.primitive.Light", "light", {classes::axesChild})
        .property("Color", types::color(), "white", withMode)
        .property("Style", types::oneOf({"infinite", "local"}), "infinite")
        .property("Position", types::vectorOf(3), row({1, 0, 1}));

    // By default only the outline shows, since the face is "none" and the edge black.
    defineGraphicsClass("corvana.graphics.primitive.Rectangle", "rectangle",
                        {classes::drawable, classes::stroked})
        .property("Position", types::vectorOf(4), row({0, 0, 1, 1}))
        .property("Curvature", types::vectorOf(2), row({0, 0}))
        .property("FaceColor", types::color({"none"}), "none", withMode)
        .property("EdgeColor", types::color({"none"}), "black", withMode);
});

}  // namespace
