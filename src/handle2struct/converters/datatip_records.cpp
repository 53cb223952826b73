/*
 * Turns a figure's data tips into two parallel structure rows, where element k of both belongs to
 * tip k. For each tip, convertDatatips finds the data source, asks it for the annotation target
 * and reads the cursor, while helpers recast the data index and the orientation into their stored
 * form.
 */
#include "handle2struct/converters/datatip_records.h"

#include <cmath>

#include <corvana/values.h>

#include "bridge/handles.h"
#include "handle2struct/handle_references.h"

namespace vqbuiltins::handle2struct {
namespace {

COSInterfacePtr annotationTargetOf(const COSInterfacePtr& dataSource) {
    corvana::Outputs<> target;
    callObjectMethod(dataSource, "getAnnotationTarget"_name, 1, target.slots(), {});
    return omGetArrayElement(target[0], 0);
}

/// On an image, stored files have the index as this pair.
Value legacyDataIndex(const COSInterfacePtr& target, Value index) {
    if (!isInstanceOf(target, "corvana.graphics.primitive.Image"_name)) return index;
    const auto columns = static_cast<double>(mxGetN(readPropertyValue(target, "CData"_name)));
    // The index stays as it is when it is no number, or when an image without columns would make
    // the division below one by zero.
    if (columns == 0 || !index || !mxIsNumeric(index) || mxIsEmpty(index)) return index;
    const double whole = std::trunc(mxGetScalar(index));
    // With 5 columns, index 12 gives trunc(12 / 5) + 1 = 3 and a remainder of 2, so the pair is [3
    // 2].
    return corvana::row({std::trunc(whole / columns) + 1, std::fmod(whole, columns)});
}

// Puts a hyphen after the vertical side: topleft becomes top-left, and bottomright becomes
// bottom-right. A text that starts with neither side stays as it is.
std::string legacyOrientation(const COSInterfacePtr& tip) {
    std::string text = mxArrayToString(readPropertyValue(tip, "Orientation"_name)).value_or("");
    for (const std::string_view side : {"top", "bottom"}) {
        if (text.starts_with(side)) text.insert(side.size(), "-");
    }
    return text;
}

}  // namespace

DatatipRecords convertDatatips(const ObjectList& datatips) {
    ArrayPtr information = mxCreateStructMatrix(
        1, datatips.size(), {"Target", "DataIndex", "Position", "InterpolationFactor", "TargetPoint"});
    ArrayPtr tipProperties = mxCreateStructMatrix(1, datatips.size(), {"Orientation", "OrientationMode"});
    for (std::size_t k = 0; k < datatips.size(); ++k) {
        const COSInterfacePtr source = getPropertyObject(datatips[k], "DataSource"_name);
        // Skipping leaves the element in place with empty fields, so that later tips keep their
        // index in both rows.
        if (!isInstanceOf(source, "corvana.graphics.chart.interaction.DataAnnotatable"_name)) continue;
        const auto record = [&](std::string_view name, Value value) {
            mxSetField(information.get(), k, name, std::move(value));
        };

        const COSInterfacePtr target = annotationTargetOf(source);
        // A target that is no graphics object leaves this field unset, yet the rest of the record
        // is still written.
        if (isInstanceOf(target, "corvana.graphics.Graphics"_name))
            record("Target", makeTaggedHandle(target));
        const COSInterfacePtr cursor = getPropertyObject(datatips[k], "Cursor"_name);
        record("DataIndex", legacyDataIndex(target, readPropertyValue(cursor, "DataIndex"_name)));
        record("Position", readPropertyValue(cursor, "Position"_name));
        record("TargetPoint", readPropertyValue(cursor, "Target"_name));
        record("InterpolationFactor", readPropertyValue(cursor, "InterpolationFactor"_name));

        mxSetField(tipProperties.get(), k, "Orientation", legacyOrientation(datatips[k]));
        // Written as manual whatever mode the tip itself has.
        mxSetField(tipProperties.get(), k, "OrientationMode", "manual");
    }
    return {std::move(information), std::move(tipProperties)};
}

}  // namespace vqbuiltins::handle2struct
