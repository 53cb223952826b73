/*
 * Gives series the plain lines or patches that the legacy form has as their children, and makes
 * the series anew on loading. On writing, the children come from functions called through
 * makeLegacyChildren, or from a patch converter that works on the series object itself. On
 * loading, keepProperty collects the data and the number of peers until the parent converter hands
 * out a shared record, and createObject takes the next object from that record. The loaded
 * properties must therefore pass through keepProperty before createObject runs. Baselines under
 * axes are not created but found there.
 */
#include "handle2struct/converters/series_converters.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include <corvana/interpreter.h>
#include <corvana/values.h>

#include "bridge/frame.h"
#include "bridge/handles.h"
#include "handle2struct/converters/temporary_handle.h"
#include "handle2struct/series_info.h"

namespace vqbuiltins::handle2struct {
namespace {

/// The lines in the order that makes the base write them as the function gave them.
ObjectList legacyLinesReversed(std::string_view function, const COSInterfacePtr& series) {
    ObjectList lines = makeLegacyChildren(function, series);
    std::ranges::reverse(lines);
    return lines;
}

/// Null for what cannot be plotted, so that the series is left out instead of failing its whole group.
Value plottable(const Value& data) {
    // Text or complex data becomes null, so SeriesStructConverter never asks for a record and its
    // createObject returns null.
    return (mxIsNumeric(data) || mxIsLogical(data)) && !mxIsComplex(data) ? data : Value();
}

Value zeroForEachPeer(double peers) {
    constexpr double largestCount = 0x1p53;
    // Infinite, NaN and negative counts become 0, and the upper bound keeps the cast to an integer
    // defined. The count travels as a length: 3 peers are written as three zeros, and keepProperty
    // reads 3 back from the number of elements.
    const double count = std::isfinite(peers) ? std::clamp(peers, 0.0, largestCount) : 0;
    return mxCreateDoubleMatrix(static_cast<std::size_t>(count), 1);
}

/// The one child of an area or a bar.
class SeriesPatchStructConverter : public VQStructConverter {
public:
    // The object is the series itself, though the type written is "patch". The patch therefore
    // gets a temporary number as its handle, held by ownHandle for as long as the converter lives.
    explicit SeriesPatchStructConverter(COSInterfacePtr series)
        : VQStructConverter(std::move(series), "patch") {
        handle = ownHandle.number;
    }

protected:
    // The colors are read from the series, so that the patch looks like it; only the shape differs
    // between areas and bars.
    Value patchProperties(const Value& faces, const Value& vertices) const {
        return corvana::structure({{"FaceVertexCData", readObjectPropertyValue("CData"_name)},
                                   {"EdgeColor", readObjectPropertyValue("EdgeColor"_name)},
                                   {"FaceColor", readObjectPropertyValue("FaceColor"_name)},
                                   {"Faces", faces},
                                   {"Vertices", vertices},
                                   {"HitTest", "off"}});
    }

private:
    // As the object is the series, its children must not appear once more under the patch.
    ObjectList getChildren() override { return {}; }

    TemporaryHandle ownHandle;
};

// One row serves both directions: writing looks up the current name and loading the legacy one.
struct DeltaName {
    std::string_view current;
    std::string_view legacy;
};

constexpr DeltaName deltaNames[] = {
    {"YNegativeDelta", "LData"},
    {"YPositiveDelta", "UData"},
    {"YNegativeDeltaSource", "LDataSource"},
    {"YPositiveDeltaSource", "UDataSource"},
};

// The member pointer chooses the column to search. Searching the legacy column for "LData" gives
// the row whose current name is "YNegativeDelta".
const DeltaName* findDelta(std::string_view DeltaName::*form, std::string_view name) {
    const DeltaName* found = std::ranges::find(deltaNames, name, form);
    return found == std::end(deltaNames) ? nullptr : found;
}

/// Null when no converter above this one stands for Cartesian axes. Those of user interfaces have a type name
/// of their own, but baselines too.
VQStructConverter* axesConverterAbove(const VQStructConverter& converter) {
    // The search starts at the parent, so calling this again with its own result moves on to the
    // next axes further up.
    VQStructConverter* ancestor = converter.getParentConverter();
    while (ancestor && !isInstanceOf(ancestor->object, "corvana.graphics.axis.Axes"_name))
        ancestor = ancestor->getParentConverter();
    return ancestor;
}

}  // namespace

ObjectList makeLegacyChildren(std::string_view function, const COSInterfacePtr& chart) {
    const Value children = inCallForResult(
        corvana::concat("corvana.graphics.chart.internal.saveload.", function), {Value(chart)});
    const std::span<const COSInterfacePtr> objects = omGetArrayElements(children);
    // The elements are copied into a list because a span does not own them and the array they came
    // from ends with this function.
    return {objects.begin(), objects.end()};
}

// ---- Series that are plotted again -----------------------------------------------------------------------

bool SeriesStructConverter::keepProperty(std::string_view name, const Value& value) {
    if (name == "XData") xData = plottable(value);
    if (name == "YData") yData = plottable(value);
    // The record is asked for as soon as both kinds of data are there, in whichever order they
    // came. While the parent gives none, each further property tries again, so the peers may also
    // come after the data. Once there is a record, this series adds nothing more to it.
    if (!record && xData && yData && getParentConverter()) {
        record = getSeriesInfoFromParent(*getParentConverter());
        if (record) {
            record->addXData(xData);
            record->addYData(yData);
        }
    }
    // The data reaches the new object through the record, not as ordinary properties.
    return name != "XData" && name != "YData";
}

COSInterfacePtr SeriesStructConverter::createObject(const COSInterfacePtr&, bool) {
    // Without a record the result is null, and the series is left out.
    return record ? record->nextSeriesObject() : COSInterfacePtr();
}

void SeriesStructConverter::addBaselineToParent() {
    const COSInterfacePtr baseline = getPropertyObject(object, "BaseLine"_name);
    // Several series can share a baseline, so the parent is asked to add it only once.
    if (baseline && baseline->getClass().getShortName() == "Baseline")
        getParentConverter()->addChildConverterOnce(baseline);
}

bool GroupedSeriesStructConverter::getPropertyValue(const COSPropInfo& property) {
    if (property.getName() != "NumPeers") return SeriesStructConverter::getPropertyValue(property);
    // The count goes out under peersName, in the form that keepProperty below turns back into a
    // number.
    addProperty(mainProps, peersName, zeroForEachPeer(mxGetScalar(readObjectPropertyValue(property))));
    return true;
}

bool GroupedSeriesStructConverter::keepProperty(std::string_view name, const Value& value) {
    // The count must be set before the call below, which may ask the parent for a record that
    // depends on it.
    if (name == peersName) peerCount = static_cast<double>(numberOfElements(value));
    return SeriesStructConverter::keepProperty(name, value) && name != peersName;
}

// ---- Areas -----------------------------------------------------------------------------------------------

class AreaStructConverter::AreaPatchStructConverter final : public SeriesPatchStructConverter {
public:
    using SeriesPatchStructConverter::SeriesPatchStructConverter;

private:
    Value buildPropertiesStruct() override {
        corvana::Outputs<2> outline;
        // The two outputs are read as the x and the y values of one closed outline.
        callObjectMethod(object, "patchVertexData"_name, 2, outline.slots(), {Value(true)});
        const std::size_t count = mxGetM(outline[0]);
        std::vector<double> face(count);
        // The face is a single polygon that joins all the points in order, with indices that start
        // at 1.
        std::iota(face.begin(), face.end(), 1.0);
        std::vector<double> vertices(2 * count);
        for (std::size_t k = 0; k < vertices.size(); ++k)
            vertices[k] = mxGetNumber(outline[k / count], k % count).real();
        return patchProperties(matrix::create<double>({1, count}, face),
                               matrix::create<double>({count, 2}, vertices));
    }
};

ConverterPtr AreaStructConverter::createConverterFor(const COSInterfacePtr&) {
    // The child passed in is ignored; the patch is drawn from this converter's own series.
    return boost::make_shared<AreaPatchStructConverter>(object);
}

bool AreaStructConverter::keepProperty(std::string_view name, const Value& value) {
    // The base is called first, so that it sees every property, even one that is then dropped.
    return GroupedSeriesStructConverter::keepProperty(name, value) && name != "ApplicationData";
}

SeriesInfoPtr AreaStructConverter::getSeriesInfoFromParent(VQStructConverter& parentConverter) {
    // A count of 0 gives no record, and keepProperty can ask again once the peers are known.
    return peerCount != 0 ? parentConverter.getAreaSeriesInfo(peerCount) : nullptr;
}

// ---- Bars ------------------------------------------------------------------------------------------------

class BarStructConverter::BarPatchStructConverter final : public SeriesPatchStructConverter {
public:
    using SeriesPatchStructConverter::SeriesPatchStructConverter;

private:
    Value buildPropertiesStruct() override {
        corvana::Outputs<2> shape;
        // Unlike for an area, the method's results are used as faces and vertices just as they
        // are.
        callObjectMethod(object, "patchVertexData"_name, 2, shape.slots(), {});
        return patchProperties(shape[0], shape[1]);
    }
};

ConverterPtr BarStructConverter::createConverterFor(const COSInterfacePtr&) {
    return boost::make_shared<BarPatchStructConverter>(object);
}

bool BarStructConverter::getPropertyValue(const COSPropInfo& property) {
    const std::string_view name = property.getName();
    if (name != "BaseLine" && name != "BaseValue")
        return GroupedSeriesStructConverter::getPropertyValue(property);
    const Value value = readObjectPropertyValue(property);
    // A "BaseLine" that holds no object is left out but still counts as handled, while "BaseValue"
    // is written in either case.
    if (name == "BaseValue" || omGetArrayElement(value, 0))
        addProperty(mainProps, name, ConvertObjectsToHandles(value, false));
    return true;
}

bool BarStructConverter::keepProperty(std::string_view name, const Value& value) {
    // Unlike the other series, a bar can be found by its display name.
    noteDisplayName(name, value);
    // The base line and base value are written for the legacy form but not set again on loading.
    return GroupedSeriesStructConverter::keepProperty(name, value) && name != "BaseLine" &&
           name != "BaseValue";
}

SeriesInfoPtr BarStructConverter::getSeriesInfoFromParent(VQStructConverter& parentConverter) {
    return peerCount != 0 ? parentConverter.getBarSeriesInfo(peerCount) : nullptr;
}

// ---- Stairs and stems ------------------------------------------------------------------------------------

ObjectList StairStructConverter::getChildren() {
    ObjectList lines = makeLegacyChildren("createLineForStairsStruct", object);
    // Only the first line is kept when the function gives more; an empty list stays empty.
    if (lines.size() > 1) lines.resize(1);
    return lines;
}

ObjectList StemStructConverter::getChildren() {
    return legacyLinesReversed("createLinesForStemStruct", object);
}

bool StemStructConverter::keepProperty(std::string_view name, const Value& value) {
    if (name == "BaseValue") baseValue = value;
    if (name == "ShowBaseLine") showBaseLine = value;
    // The three names stop here. The base value and the visibility have been noted above and are
    // set in postLoadFixup, once the stem exists.
    return !isListedName({"BaseLine", "BaseValue", "ShowBaseLine"}, name) &&
           SeriesStructConverter::keepProperty(name, value);
}

void StemStructConverter::postLoadFixup() {
    setPropertyIfAccepted(object, "BaseValue"_name, baseValue);
    setPropertyIfAccepted(object, "ShowBaseLine"_name, showBaseLine);
}

// ---- Error bars ------------------------------------------------------------------------------------------

ObjectList ErrorBarStructConverter::getChildren() {
    return legacyLinesReversed("createLinesForErrorBarStruct", object);
}

bool ErrorBarStructConverter::shouldIncludeProperty(const COSPropInfo& property) {
    // Properties with a legacy name are skipped because getPropertyValue writes those same names
    // from the current properties; otherwise they could be written twice.
    return !findDelta(&DeltaName::legacy, property.getName()) &&
           VQStructConverter::shouldIncludeProperty(property);
}

bool ErrorBarStructConverter::getPropertyValue(const COSPropInfo& property) {
    const DeltaName* delta = findDelta(&DeltaName::current, property.getName());
    if (!delta) return VQStructConverter::getPropertyValue(property);
    // The value of "YNegativeDelta" goes out as "LData", and that of "YPositiveDelta" as "UData".
    addProperty(mainProps, delta->legacy, readObjectPropertyValue(property));
    return true;
}

void ErrorBarStructConverter::setValueAndManualMode(const COSPropInfo* property, const VQPropPair& entry,
                                                    const Value& value) {
    const DeltaName* delta = findDelta(&DeltaName::legacy, entry.name);
    // A loaded "LData" is set on "YNegativeDelta". The entry itself keeps the legacy name, and
    // other properties pass through unchanged.
    VQStructConverter::setValueAndManualMode(delta ? translateLoadedPropertyName(delta->current) : property,
                                             entry, value);
}

// ---- Baselines and constant lines ------------------------------------------------------------------------

void BaseLineStructConverter::updateStandardPVPairs() {
    VQStructConverter::updateStandardPVPairs();
    // Climbs from one axes to the next until one of them names this object as its baseline. If
    // none does, no "Orientation" is written. The pairing of "X" with "YBaseline" must match the
    // one in createObject.
    for (const auto* axes = axesConverterAbove(*this); axes; axes = axesConverterAbove(*axes)) {
        if (getPropertyObject(axes->object, "YBaseline"_name) == object)
            return addProperty(mainProps, "Orientation", "X");
        if (getPropertyObject(axes->object, "XBaseline"_name) == object)
            return addProperty(mainProps, "Orientation", "Y");
    }
}

bool BaseLineStructConverter::keepProperty(std::string_view name, const Value& value) {
    if (name != "Orientation") return VQStructConverter::keepProperty(name, value);
    // Text that begins with "x" in either case counts as X; anything else, including a value that
    // is not text, counts as Y. The name itself is not set on the object.
    isX = utStartsWithIgnoringCase(mxArrayToString(value).value_or(""), "X");
    return false;
}

COSInterfacePtr BaseLineStructConverter::createObject(const COSInterfacePtr& parentObject, bool topLevel) {
    const VQStructConverter* axes = axesConverterAbove(*this);
    if (!axes) return VQStructConverter::createObject(parentObject, topLevel);
    // The nearest axes already have their baselines, so the fitting one is reused. This needs isX,
    // which keepProperty must have set by now; without axes the base makes the object.
    return reuseObject(getPropertyObject(axes->object, isX ? "YBaseline"_name : "XBaseline"_name));
}

bool ConstantLineStructConverter::getPropertyValue(const COSPropInfo& property) {
    // The base goes first. Only a "DependVar" that it did not write is tried again here, and an
    // empty one is still left out.
    if (VQStructConverter::getPropertyValue(property)) return true;
    const Value variable = property.getName() == "DependVar" ? skipAutoModeValue(property) : Value();
    if (!variable || mxIsEmpty(variable)) return false;
    addProperty(mainProps, "DependVar", variable);
    return true;
}

void ConstantLineStructConverter::setValueAndManualMode(const COSPropInfo* property, const VQPropPair& entry,
                                                        const Value& value) {
    if (entry.name != "DependVar") return VQStructConverter::setValueAndManualMode(property, entry, value);
    // The variable is changed by a function that takes the line object, not by setting the
    // property.
    inCallForEffect("changedependvar", {Value(object), value});
}

}  // namespace vqbuiltins::handle2struct
