// Contours, quivers and scatters.
#include <sstream>

#include <corvana/image_data.h>
#include <corvana/machine.h>
#include <corvana/values.h>

#include "graphics/charts.h"
#include "graphics/data_types.h"

using namespace corvana;
using namespace zobj;

namespace {

constexpr std::string_view contourLabel = "corvana.graphics.primitive.world.Text";

Value automaticLevels(COSInterface& contour) {
    const Value heights = coordinatesOf(asGraphics(contour), Dimension::all()[2]);
    const gui_objects::DataExtents range = vq::Limits::computeExtents(heights);
    return row(roundNumbersWithin({range.getMinValue(), range.getMaxValue()}));
}

/// A new label for each line, at its middle point.
Value labelsOf(COSInterface& contour) {
    if (!contour.stored("ShowText"_name).isOn()) return graphicsColumn({});
    std::vector<COSInterfacePtr> labels;
    for (const ContourLine& line : contourLinesOf(contour)) {
        const Value place = column(line.points[line.points.size() / 2]);
        labels.push_back(
            makeDetached(contourLabel, {{"String"_name, (std::ostringstream() << line.level).str()},
                                        {"VertexData"_name, mxMustBe(place, mxClassID::float32)}}));
    }
    return graphicsColumn(labels);
}

void defineContour() {
    defineClass(contourLabel, {classes::graphics})
        .property("String", types::text(), "")
        .property("VertexData", types::realArray(), empty())
        .property("HorizontalAlignment", types::oneOf({"left", "center", "right"}), "center")
        .property("Rotation", types::number(), 0);

    const COSDataTypePtr lineColor = types::color({"none", "flat", "auto"});
    ClassBuilder contour = defineGraphicsClass(
        classes::contour, "contour", {classes::formerGroup, classes::stroked, classes::annotatable});
    contour.property("XData", types::dataMatrix(), empty(), withMode)
        .getter([](COSInterface& self) { return countingRow(mxGetN(self.stored("ZData"_name))); })
        .property("YData", types::dataMatrix(), empty(), withMode)
        .getter([](COSInterface& self) { return countingRow(mxGetM(self.stored("ZData"_name))); })
        .property("ZData", types::dataMatrix(), empty())
        .property("LevelList", types::realArray(), empty(), withMode)
        .getter(automaticLevels)
        .property("LineColor", lineColor, "flat")
        .setter([](COSInterface& self, const COSValue& color) {
            // "auto" is what old files call "flat".
            self.store("LineColor"_name, mxArrayToString(color) == "auto" ? COSValue("flat") : color);
        })
        .property("ShowText", types::onOff(), "off")
        .property("TextPrims", types::objectList(), empty(), computed | hidden)
        .getter(labelsOf);
    addAlias(contour, "Color", "LineColor"_name, lineColor, "flat");
    addAlias(contour, "EdgeColor", "LineColor"_name, lineColor, "flat");
}

ClassBuilder definePointChart(std::string_view className, std::string_view type) {
    return defineGraphicsClass(className, type, {classes::formerGroup, classes::annotatable})
        .property("XData", types::dataVector(), empty())
        .property("YData", types::dataVector(), empty());
}

const Module fieldClasses([] {
    defineContour();
    definePointChart(classes::quiver, "quiver")
        .base(classes::stroked)
        .property("UData", types::dataVector(), empty())
        .property("VData", types::dataVector(), empty())
        .property("Color", types::color({"none"}), "black", withMode);
    definePointChart(classes::scatter, "scatter")
        .property("SizeData", types::realArray(), 36)
        .property("CData", types::realArray(), row({0, 0, 0}))
        .property("Marker", types::marker(), "o")
        .property("MarkerEdgeColor", types::color({"none", "flat"}), "flat")
        .property("MarkerFaceColor", types::color({"none", "flat"}), "none");
});

}  // namespace
