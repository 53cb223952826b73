/*
 * Places an annotation that would be written directly under a figure in that figure's annotation
 * pane instead, or leaves it with the proposed parent when that is no figure or yields no pane.
 */
#include "handle2struct/converters/annotation_converters.h"

#include "handle2struct/converters/figure_converter.h"

namespace vqbuiltins::handle2struct {

VQStructConverter& AnnotationStructConverter::resolveParentConverter(VQStructConverter& proposed) {
    auto* figure = dynamic_cast<FigureStructConverter*>(&proposed);
    VQStructConverter* pane = figure ? figure->getAnnotationPaneConverter(object) : nullptr;
    return pane ? *pane : proposed;
}

Value TextArrowStructConverter::getPropertyIfMode(const COSPropInfo& mode, const Value& value) {
    // Reported as manual whatever value comes in.
    if (mode.getName() == "TextEdgeColorMode") return "manual";
    return AnnotationStructConverter::getPropertyIfMode(mode, value);
}

}  // namespace vqbuiltins::handle2struct
