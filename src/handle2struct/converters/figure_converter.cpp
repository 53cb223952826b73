/*
 * Converts a figure, with special handling of its colours, data tips and annotation overlay. When
 * writing, addDatatipToFigure gathers the tips, and buildPropertiesStruct puts their records into
 * the application data before the base class builds the result. When reading,
 * observeLoadedProperty keeps the loaded application data, and postLoadFixup hands its records to
 * the data-cursor manager, unless disableLegacyDatatipRestore was called before.
 */
#include "handle2struct/converters/figure_converter.h"

#include <algorithm>

#include <corvana/values.h>
#include <corvana/vqutils.h>

#include "bridge/frame.h"
#include "handle2struct/converters/annotation_converters.h"
#include "handle2struct/converters/datatip_records.h"

namespace vqbuiltins::handle2struct {
namespace {

/// 64 rows. Red, green and blue each rise by sixteenths from a row of their own, stay full, and fall again.
Value legacyColormap() {
    std::vector<double> entries;
    // The entries are filled column by column, red first. Red is 0 up to row 23, rises from 1/16
    // in row 24 to 1 in row 39, stays full to row 55 and is back at 8/16 in row 63. Blue starts
    // from -9, before the table, so its row 0 already has 9/16.
    for (const int lastDarkRow : {23, 7, -9}) {
        for (int row = 0; row < 64; ++row) {
            const int steps = row - lastDarkRow;
            entries.push_back(std::clamp(std::min(steps, 48 - steps), 0, 16) / 16.0);
        }
    }
    return matrix::create<double>({64, 3}, entries);
}

// Null when the figure has no converter, and also when its converter is of another class, since
// dynamic_cast passes a null pointer through.
FigureStructConverter* findFigureConverter(VQStructConverter& converter, const COSInterfacePtr& figure) {
    return dynamic_cast<FigureStructConverter*>(converter.findConverterByObject(figure));
}

}  // namespace

// ---- Writing ---------------------------------------------------------------------------------------------

bool FigureStructConverter::shouldIncludeProperty(const COSPropInfo& property) {
    // Writes both colours without asking the base class, which could leave them out. On loading,
    // keepProperty has the matching rule for the same two names.
    if (getRootConverter().saveColorCompat && isListedName({"Color", "Colormap"}, property.getName())) {
        addProperty(mainProps, property.getName(), readObjectPropertyValue(property));
        return false;
    }
    return VQStructConverter::shouldIncludeProperty(property);
}

bool FigureStructConverter::acceptProperty(std::string_view name) {
    if (name != "DataCursorState") return name != "SubplotListenersManager";
    // The state object itself is not written; just its update function is kept, for
    // buildPropertiesStruct to store.
    datatipUpdateFcn = readPropertyValue(getPropertyObject(object, "DataCursorState"_name), "UpdateFcn"_name);
    return false;
}

Value FigureStructConverter::skipAutoModeValue(const COSPropInfo& property) {
    return forceFullDoubleIfListed({"PointerShapeCData"}, property.getName(),
                                   VQStructConverter::skipAutoModeValue(property));
}

void FigureStructConverter::addProperty(VQPropMap& list, std::string_view name, Value value) {
    // The field must go before the base class takes the value. acceptProperty refuses the property
    // of the same name.
    if (name == "ApplicationData") removeStructField(value, "SubplotListenersManager");
    VQStructConverter::addProperty(list, name, std::move(value));
}

Value FigureStructConverter::buildPropertiesStruct() {
    // The tips must have been gathered by now, as one added later would be missing from the
    // records. The fields are set before the base class builds the structure, and a figure without
    // tips gets none of them.
    if (!datatips.empty()) {
        const DatatipRecords records = convertDatatips(datatips);
        setApplicationDataField("DatatipInformation", records.information);
        setApplicationDataField("DatatipTipProperties", records.tipProperties);
        setApplicationDataField("DatatipUpdateFcn", ConvertObjectsToHandles(datatipUpdateFcn, true));
    }
    return VQStructConverter::buildPropertiesStruct();
}

VQStructConverter* FigureStructConverter::getAnnotationPaneConverter(const COSInterfacePtr& shape) {
    if (annotationPaneConverter) return annotationPaneConverter;
    const auto* paneClass = zobj::COSClass::getClass("corvana.graphics.shape.internal.AnnotationPane"_name);
    if (const COSInterfacePtr pane = vqutils::getAncestor(shape, paneClass, false)) {
        const auto converter = boost::make_shared<ScribeAxesStructConverter>(pane);
        // The member is a plain pointer that owns nothing, so it is valid only while the converter
        // attached below lives. A search that finds no pane is not remembered, and the next shape
        // searches again.
        annotationPaneConverter = converter.get();
        attachChildConverter(converter);
    }
    return annotationPaneConverter;
}

void addDatatipToFigure(VQStructConverter& converter, const COSInterfacePtr& figure,
                        const COSInterfacePtr& datatip) {
    if (FigureStructConverter* found = findFigureConverter(converter, figure))
        found->datatips.push_back(datatip);
}

// ---- Reading ---------------------------------------------------------------------------------------------

bool FigureStructConverter::keepProperty(std::string_view name, const Value& value) {
    if (getRootConverter().loadColorCompat) {
        // A colour or colormap that exactly equals the legacy default is dropped, so it is not set
        // on the new figure. The slightest difference keeps it.
        if (name == "Color") return !mxAreMatricesEqual(value, corvana::row({0.8, 0.8, 0.8}));
        if (name == "Colormap") return !mxAreMatricesEqual(value, legacyColormap());
    }
    return VQStructConverter::keepProperty(name, value);
}

std::vector<std::string_view> FigureStructConverter::getPropertiesToSetFirst() {
    std::vector<std::string_view> names = VQStructConverter::getPropertiesToSetFirst();
    names.emplace_back("IntegerHandle");
    return names;
}

// Only remembers the value; postLoadFixup reads the data tip fields from it.
void FigureStructConverter::observeLoadedProperty(const VQPropPair& entry) {
    if (entry.name == "ApplicationData") loadedApplicationData = entry.value;
}

void FigureStructConverter::postLoadFixup() {
    // The flag has to be cleared before this point to have an effect. The fields read below are
    // the ones that buildPropertiesStruct writes.
    if (!restoreLegacyDatatips || !loadedApplicationData) return;
    const auto loaded = [this](std::string_view name) { return mxGetField(loadedApplicationData, 0, name); };
    const mxArray* records = loaded("DatatipInformation");
    if (!records) return;
    omCallMethod("corvana.graphics.shape.internal.DataCursorManager"_name, "deserializeVQ1DataTips"_name,
                 COSGetPublicClient(), 0, nullptr,
                 {Value(object), withTargetsResolved(records), loaded("DatatipTipProperties"),
                  loaded("DatatipUpdateFcn")});
}

Value FigureStructConverter::withTargetsResolved(const mxArray* records) {
    if (!mxHasFields(records) || !mxGetFieldNumber(records, "Target")) return records;
    // The records belong to the loaded application data, so the targets are replaced in a copy.
    ArrayPtr resolved = mxCreateDeepCopy(records);
    for (std::size_t k = 0; k < numberOfElements(records); ++k) {
        const mxArray* target = mxGetField(records, k, "Target");
        if (!target || !mxIsNumeric(target) || mxIsEmpty(target)) continue;
        // A stored number, say 5, gives way to the object whose converter is found by handle 5. A
        // number without a converter stays in the record as it is.
        if (const VQStructConverter* converter = findConverterByHandle(mxGetScalar(target)))
            mxSetField(resolved.get(), k, "Target", converter->object);
    }
    return resolved;
}

void disableLegacyDatatipRestore(VQStructConverter& converter, const COSInterfacePtr& figure) {
    if (FigureStructConverter* found = findFigureConverter(converter, figure))
        found->restoreLegacyDatatips = false;
}

}  // namespace vqbuiltins::handle2struct
