/*
 * Leads data tips off the usual path in both directions. When writing, isSerializable hands the
 * tip to its figure's converter and then refuses it. When reading, createObject finds the figure,
 * keepProperty collects the tip's values, and restoreBehaviorsAndAnnotations passes them on
 * together.
 */
#include "handle2struct/converters/datatip_converter.h"

#include <corvana/values.h>

#include "handle2struct/converters/figure_converter.h"

namespace vqbuiltins::handle2struct {
namespace {

/// The figure that is or holds the object; else null.
COSInterfacePtr figureAround(COSInterfacePtr object) {
    while (object && !object->isA("corvana.ui.Figure"_name)) object = getParentObject(object);
    return object;
}

}  // namespace

bool PointDataTipStructConverter::isSerializable() {
    if (const COSPropInfo* property = object->findProperty("UIContextMenu"_name)) {
        if (const COSInterfacePtr menu = omGetArrayElement(skipAutoModeValue(*property), 0))
            excludeFromChildren(menu);
    }
    // This has a lasting effect: a second call for the same tip would add it to the figure's list
    // twice.
    if (const COSInterfacePtr owner = figureAround(getParentObject(object)))
        addDatatipToFigure(*this, owner, object);
    return false;
}

bool PointDataTipStructConverter::keepProperty(std::string_view name, const Value& value) {
    if (name == "UpdateFcn") updateFcn = value;
    if (name == "Host") host = value;
    if (name == "Position") position = value;
    if (name == "Orientation") orientation = value;
    // False for each name, as there is no object to set the values on.
    return false;
}

COSInterfacePtr PointDataTipStructConverter::createObject(const COSInterfacePtr& parentObject, bool) {
    figure = figureAround(parentObject);
    // Otherwise the figure's records could restore tips as well. It has to run before the figure's
    // postLoadFixup, which reads the flag.
    if (figure) disableLegacyDatatipRestore(*this, figure);
    return {};
}

void PointDataTipStructConverter::restoreBehaviorsAndAnnotations() {
    if (!figure || figure->isInvalid()) return;
    const bool namesHost = host && mxIsNumeric(host) && !mxIsEmpty(host);
    // The stored host is a handle number, and the converter found by it knows the new object.
    // Without a match, Target stays empty.
    const VQStructConverter* target = namesHost ? findConverterByHandle(mxGetScalar(host)) : nullptr;
    const Value information = corvana::structure(
        {{"Target", target ? toObjectArray(target->object) : Value()}, {"Position", position}});
    omCallMethod("corvana.graphics.shape.internal.DataCursorManager"_name, "deserializeVQ1DataTips"_name,
                 COSGetPublicClient(), 0, nullptr,
                 {Value(figure), information, corvana::structure({{"Orientation", orientation}}), updateFcn});
}

}  // namespace vqbuiltins::handle2struct
