// From the values of user-level properties to the settings of the primitives that draw them.
#pragma once

#include <array>

#include <corvana/zobj.h>

namespace graphics::datatype {

/// Red, green, blue and alpha, from 0 to 1.
using RGBA = std::array<double, 4>;

/// A value of the type "corvana.graphics.datatype.RGBAColor" or "corvana.graphics.datatype.MarkerColor".
class ColorBase {
public:
    enum class Style { none = 0, rgba, automatic, flat };

    explicit ColorBase(const zobj::COSValue& value);

    Style getStyle() const { return style_; }
    void setAlpha(double alpha) { color_[3] = alpha; }
    /// Black for a style without a colour of its own.
    const RGBA& getColorAsArray() const { return color_; }

private:
    Style style_;
    RGBA color_{0, 0, 0, 1};
};

using MarkerColor = ColorBase;

/// A primitive's colour data: a column of four bytes, or none.
class PrimitiveRGBAData : public zobj::COSValue {
public:
    PrimitiveRGBAData();
    explicit PrimitiveRGBAData(const RGBA& color);
};

/// These leave alone what was set by hand, and raise when the primitive lacks a property.
void filter_RGBAColorToGeometryPrimitive(zobj::COSInterface& primitive, const zobj::COSValue& color);
void filter_LineStyleToPrimLineStyle(zobj::COSInterface& primitive, const zobj::COSValue& style,
                                     std::string_view property);
void filter_MarkerStyleToPrimMarkerStyle(zobj::COSInterface& primitive, const zobj::COSValue& style);

}  // namespace graphics::datatype
