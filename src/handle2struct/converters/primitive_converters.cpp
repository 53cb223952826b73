/*
 * Changes single rules of the base converter for the root, transforms, texts, patches and
 * surfaces: which properties pass, what they are called and which data is forced to full doubles.
 * SurfPatchStructConverter renames "VertexNormalsMode" in addProperty and undoes this in
 * setValueAndManualMode, so the two must change together.
 */
#include "handle2struct/converters/primitive_converters.h"

#include "bridge/external_call_adapter.h"

namespace vqbuiltins::handle2struct {

// The parent and the level are ignored, since the existing root is reused and nothing is created.
COSInterfacePtr RootStructConverter::createObject(const COSInterfacePtr&, bool) {
    return reuseObject(getExternalCallAdapter().getRootInstance());
}

Value VQTransformStructConverter::skipAutoModeValue(const COSPropInfo& property) {
    return forceFullDoubleIfListed({"Matrix"}, property.getName(),
                                   VQStructConverter::skipAutoModeValue(property));
}

bool TextStructConverter::keepProperty(std::string_view name, const Value& value) {
    // These three are dropped on loading even when the base would keep them.
    return VQStructConverter::keepProperty(name, value) &&
           !isListedName({"XLimInclude", "YLimInclude", "ZLimInclude"}, name);
}

bool TextStructConverter::isSerializableElement(const mxArray* structure, std::size_t index) {
    // Legacy legends and colorbars kept such texts in their axes for their own bookkeeping.
    const std::string tag = mxArrayToString(elementProperty(structure, index, "Tag")).value_or("");
    // Either tag is enough to leave the element out, before the base is asked.
    return !utStrmatchi(tag, "LegendColorbarLayout") && !utStrmatchi(tag, "LegendDeleteProxy") &&
           VQStructConverter::isSerializableElement(structure, index);
}

bool SurfPatchStructConverter::shouldIncludeProperty(const COSPropInfo& property) {
    return property.getName() != "FaceNormals" && VQStructConverter::shouldIncludeProperty(property);
}

void SurfPatchStructConverter::addProperty(VQPropMap& list, std::string_view name, Value value) {
    VQStructConverter::addProperty(list, name == "VertexNormalsMode" ? "NormalMode" : name, std::move(value));
}

void SurfPatchStructConverter::setValueAndManualMode(const COSPropInfo* property, const VQPropPair& entry,
                                                     const Value& value) {
    // Only the target property is exchanged; the entry passed on keeps its legacy name.
    if (entry.name == "NormalMode") property = translateLoadedPropertyName("VertexNormalsMode");
    VQStructConverter::setValueAndManualMode(property, entry, value);
}

Value PatchStructConverter::skipAutoModeValue(const COSPropInfo& property) {
    return forceFullDoubleIfListed({"XData", "YData", "ZData", "CData", "VertexNormals", "Faces", "Vertices",
                                    "FaceVertexCData", "FaceVertexAlphaData"},
                                   property.getName(), VQStructConverter::skipAutoModeValue(property));
}

Value SurfaceStructConverter::skipAutoModeValue(const COSPropInfo& property) {
    const std::string_view name = property.getName();
    // CData has a call of its own because uint8 colors are exempt here, unlike in
    // PatchStructConverter.
    Value value =
        forceFullDoubleIfListedUnlessUint8({"CData"}, name, VQStructConverter::skipAutoModeValue(property));
    return forceFullDoubleIfListed({"XData", "YData", "ZData", "VertexNormals", "AlphaData"}, name,
                                   std::move(value));
}

}  // namespace vqbuiltins::handle2struct
