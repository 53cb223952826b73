#include "handle2struct/converter_factory.h"

#include <unordered_map>

#include "handle2struct/converters/annotation_converters.h"
#include "handle2struct/converters/axes_converter.h"
#include "handle2struct/converters/figure_converter.h"
#include "handle2struct/converters/primitive_converters.h"
#include "handle2struct/services.h"

namespace vqbuiltins::handle2struct {
namespace {

using Factory = ConverterPtr (*)(const COSInterfacePtr&);

template <class Converter>
ConverterPtr make(const COSInterfacePtr& object) {
    return std::make_shared<Converter>(object);
}

/// A row serves exactly its class, not those derived from it.
const std::unordered_map<std::string_view, Factory>& factories() {
    static const std::unordered_map<std::string_view, Factory> table{
        {"corvana.ui.Root", make<RootStructConverter>},
        {"corvana.ui.Figure", make<FigureStructConverter>},
        {"corvana.graphics.axis.Axes", make<AxesStructConverter>},
        {"corvana.graphics.primitive.Patch", make<PatchStructConverter>},
        {"corvana.graphics.primitive.Surface", make<SurfaceStructConverter>},
        {"corvana.graphics.chart.primitive.Surface", make<SurfaceStructConverter>},
        {"corvana.graphics.primitive.Text", make<TextStructConverter>},
        {"corvana.graphics.primitive.Transform", make<VQTransformStructConverter>},
        {"corvana.graphics.shape.internal.AnnotationPane", make<AnnotationPaneStructConverter>},
        {"corvana.graphics.shape.Rectangle", make<AnnotationStructConverter>},
        {"corvana.graphics.shape.TextBox", make<AnnotationStructConverter>},
        {"corvana.graphics.shape.Arrow", make<AnnotationStructConverter>},
        {"corvana.graphics.shape.DoubleEndArrow", make<AnnotationStructConverter>},
        {"corvana.graphics.shape.Line", make<AnnotationStructConverter>},
        {"corvana.graphics.shape.Ellipse", make<AnnotationStructConverter>},
        {"corvana.graphics.shape.TextArrow", make<TextArrowStructConverter>},
    };
    return table;
}

bool hasNoLegacyForm(const zobj::COSClass& objectClass) {
    return objectClass.isA("corvana.graphics.chart.Chart"_name) ||
           objectClass.isA("corvana.graphics.datatip.DataTip"_name) ||
           objectClass.isA("corvana.graphics.layout.Layout"_name);
}

}  // namespace

ConverterPtr createStructConverter(const zobj::COSClass* objectClass, const COSInterfacePtr& object) {
    if (!objectClass) return make<VQStructConverter>(object);
    if (const auto row = factories().find(objectClass->getName()); row != factories().end())
        return row->second(object);
    return hasNoLegacyForm(*objectClass) ? make<EmptyStructConverter>(object)
                                         : make<VQStructConverter>(object);
}

ConverterPtr createConverterForObject(const COSInterfacePtr& object) {
    return createStructConverter(object ? &object->getClass() : nullptr, object);
}

ConverterPtr createConverterByTypeName(std::string_view typeName) {
    return createStructConverter(classForTypeName(typeName), {});
}

const zobj::COSClass* classForTypeName(std::string_view typeName) {
    const auto* found = zobj::COSClass::getClass(zobj::internal::findInterned(mapLegacyClassName(typeName)));
    return found && found->isA("corvana.graphics.Graphics"_name) ? found : nullptr;
}

}  // namespace vqbuiltins::handle2struct
