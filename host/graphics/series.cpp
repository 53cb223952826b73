// Series indices. Series n of an axes has the n-th combination of its colours and line styles, in which the
// colours change faster.
#include <algorithm>

#include <corvana/linespec.h>
#include <corvana/machine.h>
#include <corvana/series.h>
#include <corvana/values.h>

#include "graphics/axes.h"
#include "graphics/data_types.h"

using namespace corvana;
using namespace zobj;
using graphics::datatype::LineMarkerStyle;
using graphics::datatype::NLineStyles;
using graphics::datatype::PositiveInteger;
using graphics::datatype::SeriesIndex;

namespace {

Parsed parseLineStyleOrder(const mxArray* array) {
    const std::optional<std::vector<std::string>> texts = textsOf(array);
    const auto isEntry = [](const std::string& text) { return LineMarkerStyle::parse(text).has_value(); };
    if (!texts || !std::ranges::all_of(*texts, isEntry)) return std::nullopt;
    if (mxIsChar(array)) return COSValue(array);
    return COSValue(textColumn(*texts));
}

COSDataTypePtr seriesIndexType() {
    const auto parser = [index = types::positiveInteger(),
                         none = types::oneOf({"none"})](const mxArray* array) -> Parsed {
        if (mxIsNumeric(array) && mxIsScalar(array) && mxGetNumber(array, 0) == 0.0) return COSValue(0);
        return mxIsNumeric(array) ? index->parse(array) : none->parse(array);
    };
    return types::define("corvana.graphics.datatype.SeriesIndex",
                         "a whole number that is not negative, or 'none'", parser);
}

/// An empty order counts as one entry.
std::size_t lengthOf(const COSInterface& axes, COSInternedBase order) {
    return std::max<std::size_t>(mxGetM(axes.stored(order)), 1);
}

std::size_t storedIndex(const COSInterface& axes, COSInternedBase name) {
    return PositiveInteger(axes.stored(name)).getValue();
}

std::size_t colorIndexOf(const COSInterface& axes, std::size_t series) {
    return (series - 1) % lengthOf(axes, "ColorOrder"_name) + 1;
}

std::size_t styleIndexOf(const COSInterface& axes, std::size_t series) {
    return (series - 1) / lengthOf(axes, "ColorOrder"_name) % lengthOf(axes, "LineStyleOrder"_name) + 1;
}

bool hasManualIndices(const COSInterface& axes) {
    return isManual(axes, "ColorOrderIndex"_name) || isManual(axes, "LineStyleOrderIndex"_name);
}

/// The series whose turn it is, going by the order indices where those were set.
std::size_t nextSeries(const COSInterface& axes) {
    const std::size_t counted = storedIndex(axes, "NextSeriesIndex"_name);
    if (!hasManualIndices(axes)) return counted;
    const auto position = [&](COSInternedBase index, std::size_t automatic, COSInternedBase order) {
        return ((isManual(axes, index) ? storedIndex(axes, index) : automatic) - 1) % lengthOf(axes, order);
    };
    const std::size_t color = position("ColorOrderIndex"_name, counted, "ColorOrder"_name);
    const std::size_t style =
        position("LineStyleOrderIndex"_name, styleIndexOf(axes, counted), "LineStyleOrder"_name);
    return style * lengthOf(axes, "ColorOrder"_name) + color + 1;
}

void setNextSeries(COSInterface& axes, std::size_t series) {
    axes.store("NextSeriesIndex"_name, COSValue(series));
    if (!hasManualIndices(axes)) return;
    axes.store("ColorOrderIndex"_name, COSValue(colorIndexOf(axes, series)));
    axes.store("LineStyleOrderIndex"_name, COSValue(styleIndexOf(axes, series)));
}

void storeUnlessManual(COSInterface& line, COSInternedBase name, const Value& value) {
    const COSPropInfo* property = line.findProperty(name);
    if (property && !isManual(line, name)) line.store(name, property->getDataType()->forward(value));
}

void styleAsSeries(COSInterface& line, const COSInterface& axes, std::size_t series) {
    const COSValue colors = axes.stored("ColorOrder"_name);
    if (const std::size_t count = mxGetM(colors); count > 0) {
        const std::span<const double> parts =
            mxElements<double>(colors).subspan(colorIndexOf(axes, series) - 1);
        storeUnlessManual(line, "Color"_name, row({parts[0], parts[count], parts[2 * count]}));
    }
    const NLineStyles order(axes.stored("LineStyleOrder"_name));
    if (order.getStyles().empty()) return;
    const LineMarkerStyle& style = order.getStyles()[styleIndexOf(axes, series) - 1];
    const auto orNone = [](const std::string& text) { return text.empty() ? "none" : text; };
    storeUnlessManual(line, "LineStyle"_name, orNone(style.getLineStyle()));
    storeUnlessManual(line, "Marker"_name, orNone(style.getMarkerStyle()));
}

void setSeriesIndex(COSInterface& line, const COSValue& index) {
    line.store("SeriesIndex"_name, index);
    const std::size_t series = SeriesIndex(index).getNumericValue().value_or(0);
    const GraphicsObject* axes = axesAround(asGraphics(&line));
    if (axes && series > 0) styleAsSeries(line, *axes, series);
}

const Module seriesClasses([] {
    defineClass(classes::colorOrderUser)
        .abstract()
        .property("SeriesIndex", seriesIndexType(), 0, withMode)
        .setter(setSeriesIndex);

    defineClass(classes::colorOrderOwner)
        .abstract()
        .property("ColorOrder", types::colorList(),
                  rows({{0.1, 0.35, 0.7},
                        {0.9, 0.45, 0.1},
                        {0.15, 0.6, 0.3},
                        {0.8, 0.15, 0.2},
                        {0.5, 0.3, 0.7},
                        {0.1, 0.65, 0.7},
                        {0.55, 0.4, 0.25}}),
                  withMode)
        .property("LineStyleOrder",
                  types::define("corvana.graphics.datatype.NLineStyles",
                                "texts that each give a line style, a marker or both", parseLineStyleOrder),
                  "-", withMode)
        .property("NextSeriesIndex", types::positiveInteger(), 1, hidden | noDefault)
        .property("ColorOrderIndex", types::positiveInteger(), 1, withMode)
        .getter([](COSInterface& axes) { return colorIndexOf(axes, nextSeries(axes)); })
        .property("LineStyleOrderIndex", types::positiveInteger(), 1, withMode)
        .getter([](COSInterface& axes) { return styleIndexOf(axes, nextSeries(axes)); });
});

}  // namespace

void corvana::restartSeries(COSInterface& axes) {
    for (const auto name : {"NextSeriesIndex"_name, "ColorOrderIndex"_name, "LineStyleOrderIndex"_name})
        axes.forget(name);
}

namespace graphics::datatype {

std::optional<std::size_t> SeriesIndex::getNumericValue() const {
    if (!value_ || !mxIsNumeric(value_)) return std::nullopt;
    return static_cast<std::size_t>(value_.number());
}

std::optional<LineMarkerStyle> LineMarkerStyle::parse(std::string text) {
    std::erase(text, ' ');
    LineMarkerStyle style;
    std::string color;
    const bool isLineSpec = gui_objects::convert_from_string_utils::stringToColorMarkerLineStyle(
        text, color, style.lineStyle_, style.marker_);
    return isLineSpec && color.empty() ? std::optional(style) : std::nullopt;
}

NLineStyles::NLineStyles(const COSValue& value) {
    if (!value) return;
    for (const std::string& text : textsOf(value).value_or(std::vector<std::string>()))
        styles_.push_back(LineMarkerStyle::parse(text).value_or(LineMarkerStyle()));
}

}  // namespace graphics::datatype

namespace graphics::mixin {

std::optional<ColorOrderUser> ColorOrderUser::of(const COSInterfacePtr& object) {
    if (!object || object->isDeleted() || !object->isA("corvana.graphics.mixin.ColorOrderUser"_name))
        return std::nullopt;
    return ColorOrderUser(object);
}

void ColorOrderUser::assignSeriesIndex() const {
    GraphicsObject* axes = axesAround(asGraphics(object_));
    if (!axes || isManual(*object_, "SeriesIndex"_name) || isManual(*object_, "Color"_name)) return;
    // A plotted line arrives in its colour and style.
    const bool isPlotted = object_->isA("corvana.graphics.chart.primitive.Line"_name);
    if (isPlotted && hasManualIndices(*axes)) return;

    const std::size_t series = nextSeries(*axes);
    object_->store("SeriesIndex"_name, COSValue(series));
    if (!isPlotted) styleAsSeries(*object_, *axes, series);
    setNextSeries(*axes, series + 1);
}

SeriesIndex ColorOrderUser::getSeriesIndex() const {
    return SeriesIndex(object_->stored("SeriesIndex"_name));
}

}  // namespace graphics::mixin
