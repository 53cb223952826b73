// vqfilter: writes the settings that a user-level value stands for onto a primitive.
#include <algorithm>

#include <corvana/datatypes.h>
#include <corvana/primitive_filters.h>

#include "bridge/frame.h"

using namespace vqbuiltins;
using namespace graphics::datatype;
using corvana::concat;
using zobj::COSInterface;
using zobj::COSValue;

namespace {

using InvalidFirstInput = Message<"CORVANA:vqfilter", "InvalidFirstInput">;
using InvalidSecondInput = Message<"CORVANA:vqfilter", "InvalidSecondInput">;
using ChildModePropNotFound = Message<"CORVANA:vq", "ChildModePropNotFound", Text>;

constexpr std::uint8_t trueColorType = 1;
constexpr std::uint8_t objectBinding = 1;

bool isModeAuto(COSInterface& object, std::string_view name) {
    const zobj::COSPropInfo* property = object.findProperty(internNameIfNotEmpty(name));
    if (!property) raiseError<ChildModePropNotFound>(name);
    return static_cast<Mode>(property->getRawValue(object).code()) == Mode::automatic;
}

const zobj::COSPropInfo& requireProperty(const COSInterface& object, std::string_view name) {
    const zobj::COSPropInfo* property = object.findProperty(internName(name));
    if (!property) raiseError<InvalidProperty>(name, object.getClass().getName());
    return *property;
}

void setCode(COSInterface& object, std::string_view name, std::uint8_t code) {
    const zobj::COSPropInfo& property = requireProperty(object, name);
    const zobj::COSDataType& type = *property.getDataType();
    const bool isEnumerated = code < type.choices().size();
    property.setRawValue(object,
                         isEnumerated ? type.choices()[code] : type.forward(corvana::Value(code), &property));
}

void filterMarkerColor(COSInterface& marker, MarkerColor color, std::string_view prefix) {
    for (const std::string_view mode : {"DataMode", "TypeMode", "BindingMode"}) {
        if (!isModeAuto(marker, concat(prefix, mode))) return;
    }
    const zobj::COSPropInfo& data = requireProperty(marker, concat(prefix, "Data_I"));
    if (color.getStyle() == MarkerColor::Style::none) return data.setRawValue(marker, PrimitiveRGBAData());
    color.setAlpha(1.0);
    setCode(marker, concat(prefix, "Type_I"), trueColorType);
    setCode(marker, concat(prefix, "Binding_I"), objectBinding);
    data.setRawValue(marker, PrimitiveRGBAData(color.getColorAsArray()));
}

struct Filter {
    std::string_view name;
    std::string_view type;
    void (*apply)(COSInterface& primitive, const COSValue& value);
};

constexpr Filter filters[] = {
    {"RGBAColorToGeometryPrimitive", "corvana.graphics.datatype.RGBAColor",
     filter_RGBAColorToGeometryPrimitive},
    {"FaceColorToMarkerPrimitive", "corvana.graphics.datatype.MarkerColor",
     [](COSInterface& marker, const COSValue& color) {
         filterMarkerColor(marker, MarkerColor(color), "FaceColor");
     }},
    {"EdgeColorToMarkerPrimitive", "corvana.graphics.datatype.MarkerColor",
     [](COSInterface& marker, const COSValue& color) {
         filterMarkerColor(marker, MarkerColor(color), "EdgeColor");
     }},
    {"LineStyleToPrimLineStyle", "corvana.graphics.datatype.LineStyle",
     [](COSInterface& strip, const COSValue& style) {
         filter_LineStyleToPrimLineStyle(strip, style, "LineStyle");
     }},
    {"MarkerStyleToPrimMarkerStyle", "corvana.graphics.datatype.MarkerStyle",
     filter_MarkerStyleToPrimMarkerStyle},
};

}  // namespace

void vqfilterWrapper(int nlhs, mxArray*[], int nrhs, const mxArray* prhs[]) {
    checkArgumentCounts(nlhs, 0, nrhs, 3, 3);
    const zobj::COSInterfacePtr primitive = omGetArrayElement(prhs[1], 0);
    if (!mxIsScalar(prhs[1]) || !primitive) raiseError<InvalidSecondInput>();
    const Filter* filter = std::ranges::find(filters, nameText(prhs[0]), &Filter::name);
    if (filter == std::end(filters)) raiseError<InvalidFirstInput>();

    const auto* conversion = zobj::COSTypeRepository::getConversion("any"_name, internName(filter->type));
    if (const COSValue value = conversion ? conversion->forward(prhs[2]) : COSValue())
        filter->apply(*primitive, value);
}
