/*
 * Builds the children of contour, quiver and scatter elements. A contour or quiver asks
 * makeLegacyChildren for objects that then pass through converters of their own; a contour adds
 * its text labels, for which createConverterFor picks a special converter. A scatter takes another
 * path: its getChildren gives nothing, and fillChildren puts a structure from the host straight
 * into the children field.
 */
#include "handle2struct/converters/chart_group_converters.h"

#include <algorithm>

#include <corvana/interpreter.h>
#include <corvana/values.h>

#include "bridge/frame.h"
#include "handle2struct/converters/series_converters.h"
#include "handle2struct/converters/temporary_handle.h"

namespace vqbuiltins::handle2struct {

class ContourStructConverter::ContourTextStructConverter final : public VQStructConverter {
public:
    explicit ContourTextStructConverter(COSInterfacePtr label)
        : VQStructConverter(std::move(label), "text") {}

private:
    void updateStandardPVPairs() override {
        const Value vertex = readObjectPropertyValue("VertexData"_name);
        std::vector<double> position = vertex ? corvana::toNumbers(vertex) : std::vector<double>();
        // Pads with zeros or cuts to exactly three coordinates: (2, 5) becomes (2, 5, 0), and a
        // missing vertex gives (0, 0, 0).
        position.resize(3);
        mainProps = {{"HorizontalAlignment", readObjectPropertyValue("HorizontalAlignment"_name)},
                     {"String", readObjectPropertyValue("String"_name)},
                     {"Position", corvana::row(position)},
                     {"Rotation", readObjectPropertyValue("Rotation"_name)},
                     {"HitTest", "off"},
                     {"Clipping", "off"}};
    }
};

ObjectList ContourStructConverter::getChildren() {
    const Value labelArray = readObjectPropertyValue("TextPrims"_name);
    const std::span<const COSInterfacePtr> labels = omGetArrayElements(labelArray);
    ObjectList written = makeLegacyChildren("createChildrenForContourStruct", object);
    written.insert(written.end(), labels.begin(), labels.end());
    // Reverses the joined list, so that primitives p1, p2 and labels t1, t2 are written as t2, t1,
    // p2, p1.
    std::ranges::reverse(written);
    return written;
}

void ContourStructConverter::updateStandardPVPairs() {
    VQStructConverter::updateStandardPVPairs();
    addProperty(mainProps, "RefreshMode", "auto");
}

bool ContourStructConverter::shouldIncludeProperty(const COSPropInfo& property) {
    const std::string_view name = property.getName();
    if (name == "Color" || name == "EdgeColor") return false;
    // Adds the replacement here and returns false, or the base class could add the name again with
    // its own value.
    if (name == "LineColor" && propertyEquals(object, property, "flat")) {
        addProperty(mainProps, name, "auto");
        return false;
    }
    return VQStructConverter::shouldIncludeProperty(property);
}

// A null child has an empty kind and so gets a null converter, as does a kind other than Patch and
// Text.
ConverterPtr ContourStructConverter::createConverterFor(const COSInterfacePtr& child) {
    const std::string_view kind = child ? child->getClass().getShortName() : "";
    if (kind == "Patch") return VQStructConverter::createConverterFor(child);
    return kind == "Text" ? boost::make_shared<ContourTextStructConverter>(child) : nullptr;
}

ObjectList QuiverStructConverter::getChildren() {
    return makeLegacyChildren("createLinesForQuiverStruct", object);
}

void ScatterStructConverter::fillChildren(mxArray* structure, std::size_t index, const HandleMap&) {
    ArrayPtr patches = inCallForResult(
        "corvana.graphics.chart.internal.saveload.createPatchesForScatterStruct", {Value(object)});
    // Without a structure from the host, the children field stays as it is.
    if (!patches || !mxHasFields(patches.get())) return;
    // One handle for each element, held until the function returns, by which time the structure
    // has taken over the patches.
    const std::vector<TemporaryHandle> handles(numberOfElements(patches.get()));
    for (std::size_t k = 0; k < handles.size(); ++k)
        mxSetField(patches.get(), k, "handle", handles[k].number);
    mxSetFieldByNumber(structure, index, field::children, std::move(patches));
}

}  // namespace vqbuiltins::handle2struct
