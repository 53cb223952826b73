/*
 * Pairs a class with the converter that saves and restores its objects. A live object enters
 * through createConverterForObject with its own class, and a saved element enters through
 * createConverterByTypeName with only a type name; both end in createStructConverter. That
 * function looks for an exact row in the table, then tests three base classes whose objects get
 * EmptyStructConverter, and otherwise falls back to VQStructConverter. The path by name passes no
 * object, so such a converter starts empty and gets its object later, when the tree is created.
 */
#include "handle2struct/converter_factory.h"

#include <unordered_map>

#include "handle2struct/converters/annotation_converters.h"
#include "handle2struct/converters/axes_converter.h"
#include "handle2struct/converters/chart_group_converters.h"
#include "handle2struct/converters/datatip_converter.h"
#include "handle2struct/converters/figure_converter.h"
#include "handle2struct/converters/illustration_converters.h"
#include "handle2struct/converters/primitive_converters.h"
#include "handle2struct/converters/series_converters.h"
#include "handle2struct/converters/ui_converters.h"
#include "handle2struct/services.h"

namespace vqbuiltins::handle2struct {
namespace {

using Factory = ConverterPtr (*)(const COSInterfacePtr&);

// Gives each converter type the same plain function signature, so that the table can hold it as a
// function pointer.
template <class Converter>
ConverterPtr make(const COSInterfacePtr& object) {
    return boost::make_shared<Converter>(object);
}

/// A row serves exactly its class, not those derived from it.
const std::unordered_map<std::string_view, Factory>& factories() {
    // Built on the first call and kept for the life of the program. The keys are views of string
    // literals, which stay valid that long; a key made from a temporary string would dangle.
    // Several classes may share one converter, as the two Surface classes do.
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
        {"corvana.graphics.shape.internal.PointDataTip", make<PointDataTipStructConverter>},
        {"corvana.graphics.illustration.ColorBar", make<ColorBarStructConverter>},
        {"corvana.graphics.illustration.Legend", make<LegendStructConverter>},
        {"corvana.graphics.chart.primitive.Area", make<AreaStructConverter>},
        {"corvana.graphics.chart.primitive.Bar", make<BarStructConverter>},
        {"corvana.graphics.chart.primitive.Stair", make<StairStructConverter>},
        {"corvana.graphics.chart.primitive.Stem", make<StemStructConverter>},
        {"corvana.graphics.chart.primitive.ErrorBar", make<ErrorBarStructConverter>},
        {"corvana.graphics.chart.primitive.ConstantLine", make<ConstantLineStructConverter>},
        {"corvana.graphics.chart.primitive.Contour", make<ContourStructConverter>},
        {"corvana.graphics.chart.primitive.Quiver", make<QuiverStructConverter>},
        {"corvana.graphics.chart.primitive.Scatter", make<ScatterStructConverter>},
        {"corvana.graphics.axis.decorator.Baseline", make<BaseLineStructConverter>},
        {"corvana.ui.control.UIControl", make<UIControlStructConverter>},
        {"corvana.ui.container.ContextMenu", make<UIContextMenuStructConverter>},
        {"corvana.ui.container.ButtonGroup", make<UIButtonGroupStructConverter>},
        {"corvana.ui.container.TabGroup", make<UITabGroupStructConverter>},
        {"corvana.ui.container.Tab", make<UITabStructConverter>},
        {"corvana.ui.container.internal.UIGridContainer", make<UIGridContainerStructConverter>},
        {"corvana.ui.container.toolbar.PushTool", make<UIToolStructConverter>},
        {"corvana.ui.container.toolbar.ToggleTool", make<UIToolStructConverter>},
        {"corvana.ui.container.toolbar.SplitTool", make<UIToolStructConverter>},
    };
    return table;
}

// Here isA also accepts derived classes, so three names cover whole families. It is asked only
// after the table, so a derived class that has its own row keeps that row's converter.
bool hasNoLegacyForm(const zobj::COSClass& objectClass) {
    return objectClass.isA("corvana.graphics.chart.Chart"_name) ||
           objectClass.isA("corvana.graphics.datatip.DataTip"_name) ||
           objectClass.isA("corvana.graphics.layout.Layout"_name);
}

}  // namespace

ConverterPtr createStructConverter(const zobj::COSClass* objectClass, const COSInterfacePtr& object) {
    // No class means a null object or a type name that was not recognised. The caller still gets a
    // converter, and the problem shows later: isSerializable refuses a null object on writing, and
    // createObject issues a warning on reading.
    if (!objectClass) return make<VQStructConverter>(object);
    if (const auto row = factories().find(objectClass->getName()); row != factories().end())
        return row->second(object);
    return hasNoLegacyForm(*objectClass) ? make<EmptyStructConverter>(object)
                                         : make<VQStructConverter>(object);
}

ConverterPtr createConverterForObject(const COSInterfacePtr& object) {
    return createStructConverter(object ? &object->getClass() : nullptr, object);
}

// Resolves the name through the same function as VQStructConverter::createObject, so the base
// createObject constructs the very class that the converter was chosen for.
ConverterPtr createConverterByTypeName(std::string_view typeName) {
    return createStructConverter(classForTypeName(typeName), {});
}

const zobj::COSClass* classForTypeName(std::string_view typeName) {
    // Old class names are translated first, so the table needs rows for current names only.
    const auto* found = zobj::COSClass::getClass(zobj::internal::findInterned(mapLegacyClassName(typeName)));
    // A class that exists but does not derive from corvana.graphics.Graphics counts as unknown, so
    // a type name in a saved structure leads only to graphics objects.
    return found && found->isA("corvana.graphics.Graphics"_name) ? found : nullptr;
}

}  // namespace vqbuiltins::handle2struct
