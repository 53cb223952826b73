// The primitives that draw lines and markers, and the filters that set them up.
#include <algorithm>
#include <cmath>

#include <corvana/machine.h>
#include <corvana/primitive_filters.h>
#include <corvana/values.h>

#include "graphics/axes.h"
#include "graphics/data_types.h"

using namespace corvana;
using namespace zobj;

namespace graphics::datatype {
namespace {

using Style = ColorBase::Style;

/// In the order of the codes of types::lineStyle().
constexpr std::string_view primitiveLineStyles[] = {"solid", "dashed", "dotted", "dashdot", "none"};

// Whatever is neither "none" nor "auto" counts as flat, so a colour name must have been turned
// into numbers before it gets here.
Style styleOfKeyword(std::string_view keyword) {
    return keyword == "none" ? Style::none : keyword == "auto" ? Style::automatic : Style::flat;
}

/// Adds a fourth number, the alpha, to what `plain` accepts. An empty array is no value.
void defineColorType(std::string_view name, std::string_view accepted, COSDataTypePtr plain) {
    types::define(name, accepted, [plain](const mxArray* array) -> Parsed {
        // An accepted value without content, which differs from the nullopt that refuses the
        // input.
        if (mxIsEmpty(array)) return COSValue();
        // Four numbers are tried first: [1 0 0 0.5] is taken with its alpha. [1 0 0] is not a
        // vector of four and goes on to the plain type, as does [1 0 0 2], whose last number is
        // out of range.
        const Parsed rgba = types::vectorOf(4)->parse(array);
        return rgba && std::ranges::all_of(mxElements<double>(*rgba), isFraction) ? rgba
                                                                                  : plain->parse(array);
    });
}

// The prefix "EdgeColor" gives EdgeColorData, EdgeColorType and EdgeColorBinding. Until a filter
// sets them, the data hold no colour and the binding is "none".
void addColor(ClassBuilder& primitive, std::string_view prefix) {
    primitive.property(concat(prefix, "Data"), types::realArray(), PrimitiveRGBAData(), withMode)
        .property(concat(prefix, "Type"), types::oneOf({"colormapped", "truecolor", "truecoloralpha"}),
                  "colormapped", withMode)
        .property(concat(prefix, "Binding"), types::oneOf({"none", "object"}), "none", withMode);
}

// Leaves alone what was set by hand. The mode is looked up under the plain name, but the value
// goes to the name with the suffix: ColorType is checked, ColorType_I is set.
void setUnlessManual(COSInterface& primitive, std::string_view property, const Value& value) {
    if (!isManual(primitive, internal::makeInterned(property)))
        primitive.set(internal::makeInterned(concat(property, "_I")), value);
}

const Module worldPrimitives([] {
    defineColorType("corvana.graphics.datatype.RGBAColor",
                    "a colour name, three or four numbers from 0 to 1, or 'none'", types::color({"none"}));
    defineColorType("corvana.graphics.datatype.MarkerColor",
                    "a colour name, three or four numbers from 0 to 1, 'none', 'auto' or 'flat'",
                    types::color({"none", "auto", "flat"}));

    // The prefix "Color" must stay, as filter_RGBAColorToGeometryPrimitive writes to ColorBinding,
    // ColorType and ColorData.
    ClassBuilder strip = defineClass("corvana.graphics.primitive.world.LineStrip", {classes::axesChild});
    strip.property("LineStyle", types::oneOf(primitiveLineStyles), "solid", withMode);
    addColor(strip, "Color");

    ClassBuilder marker = defineClass("corvana.graphics.primitive.world.Marker", {classes::axesChild});
    marker.property("Style", types::marker(), "none", withMode);
    addColor(marker, "EdgeColor");
    addColor(marker, "FaceColor");
});

}  // namespace

ColorBase::ColorBase(const COSValue& value)
    : style_(mxIsChar(value) ? styleOfKeyword(value.text()) : Style::rgba) {
    // For a keyword the numbers keep their initial values, and only the style has meaning.
    if (style_ != Style::rgba) return;
    const std::span<const double> parts = mxElements<double>(value);
    // Three numbers leave the alpha at its initial value, and surplus numbers are ignored.
    std::copy_n(parts.begin(), std::min(parts.size(), color_.size()), color_.begin());
}

// Four rows of channels and no column, so that having no colour still has the layout of a list of
// colours.
PrimitiveRGBAData::PrimitiveRGBAData() : COSValue(mxCreateNumericMatrix(4, 0, mxClassID::uint8)) {}

// Scales fractions to bytes in one column: 0 gives 0, 0.2 gives 51 and 1 gives 255.
PrimitiveRGBAData::PrimitiveRGBAData(const RGBA& color)
    : COSValue(mxMustBe(column({255 * color[0], 255 * color[1], 255 * color[2], 255 * color[3]}),
                        mxClassID::uint8)) {}

// Only "none" counts as not drawn. [0 0 1 0.2] gives the binding "object", the type
// "truecoloralpha" and the bytes 0, 0, 255, 51. For "none" the binding and data are reset, but the
// type stays as it was.
void filter_RGBAColorToGeometryPrimitive(COSInterface& primitive, const COSValue& value) {
    const ColorBase color(value);
    const RGBA& parts = color.getColorAsArray();
    const bool isDrawn = color.getStyle() != Style::none;
    setUnlessManual(primitive, "ColorBinding", isDrawn ? "object" : "none");
    if (isDrawn) setUnlessManual(primitive, "ColorType", parts[3] < 1 ? "truecoloralpha" : "truecolor");
    setUnlessManual(primitive, "ColorData", isDrawn ? PrimitiveRGBAData(parts) : PrimitiveRGBAData());
}

void filter_LineStyleToPrimLineStyle(COSInterface& primitive, const COSValue& style,
                                     std::string_view property) {
    // The style's code is the index into the table: "--" has code 1 and becomes "dashed".
    setUnlessManual(primitive, property, primitiveLineStyles[types::lineStyle()->forward(style).code()]);
}

// No translation is needed, because the primitive's Style has the type types::marker() itself.
void filter_MarkerStyleToPrimMarkerStyle(COSInterface& primitive, const COSValue& style) {
    setUnlessManual(primitive, "Style", style);
}

}  // namespace graphics::datatype
