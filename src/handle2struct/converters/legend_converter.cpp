/*
 * Writes a legend as the axes that the legacy form expects, and rebuilds its entries on loading.
 * On writing, the location settles isInside, and updateStandardPVPairs then adds blank axes
 * settings, the handles of the plotted objects and the registration with the peer axes. On
 * loading, "String" and "ApplicationData" are only held back, because their handles and names
 * refer to objects of other converters. postLoadFixup then pairs objects with texts, sets the axes
 * and hands the entries to the legend.
 */
#include <corvana/interpreter.h>
#include <corvana/string_array.h>
#include <corvana/values.h>
#include <corvana/vqutils.h>

#include "bridge/frame.h"
#include "bridge/handles.h"
#include "handle2struct/converters/illustration_converters.h"

namespace vqbuiltins::handle2struct {
namespace {

using corvana::row;

// The flag ends up as the argument of registerWithPeerAxes. The order of the table decides it:
// "northeastoutside" stops at the first row and gives false, but would give true if "north" stood
// ahead of it.
struct LegendLocation {
    std::string_view name;
    bool isInside;
};

/// A name comes before those that it begins with.
constexpr LegendLocation legendLocations[] = {
    {"northeastoutside", false},
    {"northwestoutside", false},
    {"northoutside", false},
    {"northeast", true},
    {"northwest", true},
    {"north", true},
    {"southeastoutside", false},
    {"southwestoutside", false},
    {"southoutside", false},
    {"southwest", true},
    {"southeast", true},
    {"south", true},
    {"eastoutside", false},
    {"east", true},
    {"westoutside", false},
    {"west", true},
    {"best", true},
    {"none", true},
};

COSInternedBase axesClassName() { return "corvana.graphics.axis.AbstractAxes"_name; }

COSInterfacePtr getAncestorAxes(const COSInterfacePtr& object) {
    // The class is looked up on the first call and kept for all later ones.
    static const zobj::COSClass* const axesClass = zobj::COSClass::getClass(axesClassName());
    return vqutils::getAncestor(object, axesClass, false);
}

/// Null when there is no converter, or its object was never made or is gone.
COSInterfacePtr liveObjectOf(const VQStructConverter* converter) {
    return converter && converter->object && !converter->object->isInvalid() ? converter->object
                                                                             : COSInterfacePtr();
}

/// The cells, the strings or the rows of characters. A cell that holds no text gives an empty one.
std::vector<Value> loadedTexts(Value string) {
    using namespace Talvenor::String;
    if (!string || mxIsEmpty(string)) return {};
    // A 2-by-3 character array becomes two texts, one for each row. One with more than two
    // dimensions is not converted, fails the mxIsCell test below and so gives no texts.
    if (isString(string) || (mxIsChar(string) && mxGetDimensions(string).size() == 2))
        string = convertStringToCellstr(mustBeString(string).get());
    std::vector<Value> texts;
    for (std::size_t k = 0; mxIsCell(string) && k < numberOfElements(string); ++k) {
        const mxArray* text = mxGetCell(string, k);
        // The empty text holds the place of a cell without text. A cell array of "a", 5 and "c"
        // gives "a", "" and "c", so "c" still meets the third object in
        // matchPlotChildrenToStrings.
        texts.emplace_back(isNonMissingScalarText(text) ? matrix::get_string(text) : "");
    }
    return texts;
}

}  // namespace

// ---- Writing ---------------------------------------------------------------------------------------------

bool LegendStructConverter::shouldIncludeProperty(const COSPropInfo& property) {
    return property.getName() != "ButtonDownFcn" &&
           IllustrationStructConverter::shouldIncludeProperty(property);
}

bool LegendStructConverter::getPropertyValue(const COSPropInfo& property) {
    if (property.getName() != "SerializableString")
        return IllustrationStructConverter::getPropertyValue(property);
    // The texts go out under the name "String"; when the value is null nothing is written and the
    // result is false.
    const Value texts = skipAutoModeValue(property);
    if (texts) addProperty(mainProps, "String", texts);
    return texts.get() != nullptr;
}

void LegendStructConverter::whenLocationWritten(const Value& location) {
    // A location that matches no row leaves isInside as it was, which is true at first.
    if (const LegendLocation* known = findByPrefix(legendLocations, location)) isInside = known->isInside;
}

void LegendStructConverter::updateStandardPVPairs() {
    IllustrationStructConverter::updateStandardPVPairs();
    // The one tick at -1 lies outside the limits 0 to 1, so neither axis shows a tick, and the
    // labels are blank.
    const VQPropPair blankAxes[] = {{"XTickLabel", ""}, {"YTickLabel", ""},    {"XTick", -1},
                                    {"YTick", -1},      {"XLim", row({0, 1})}, {"YLim", row({0, 1})}};
    for (const auto& [name, value] : blankAxes) addProperty(mainProps, name, value);

    setPostDeserializeFcn("legendpostdeserialize");
    setApplicationDataField("PlotChildren",
                            ConvertObjectsToHandles(valueUnlessDefault("PlotChildren"_name), false));
    const COSInterfacePtr axes = getPropertyObject(object, "Axes"_name);
    setApplicationDataField("PeerAxes", axes ? makeTaggedHandle(axes) : Value());
    // This relies on whenLocationWritten having run already; before that, isInside still has its
    // initial value.
    if (axes) registerWithPeerAxes(isInside);
}

// ---- Reading ---------------------------------------------------------------------------------------------

void LegendStructConverter::observeLoadedProperty(const VQPropPair& entry) {
    if (entry.name == "ApplicationData") heldApplicationData = entry.value;
}

void LegendStructConverter::setValueAndManualMode(const COSPropInfo* property, const VQPropPair& entry,
                                                  const Value& value) {
    // Neither of the two names is set on the object here. The texts wait for postLoadFixup, and
    // the application data was taken by observeLoadedProperty.
    if (entry.name == "String") {
        heldString = entry.value;
    } else if (entry.name != "ApplicationData") {
        IllustrationStructConverter::setValueAndManualMode(property, entry, value);
    }
}

void LegendStructConverter::postLoadFixup() {
    // The axes are set before restoreEntries is called, since that method reads them from the
    // legend and puts the same value back at its end.
    const Entries entries = resolvePlotChildren(loadedTexts(std::exchange(heldString, {})));
    if (const COSInterfacePtr axes = findPeerAxes(entries.objects))
        setObjectPropertyToObject(object, "Axes", axes);
    if (!entries.objects.empty()) restoreEntries(entries);
}

/// Null unless the field of the loaded application data holds doubles.
const mxArray* LegendStructConverter::heldField(std::string_view name) const {
    const mxArray* handles = heldApplicationData ? mxGetField(heldApplicationData, 0, name) : nullptr;
    return handles && mxIsDouble(handles) ? handles : nullptr;
}

COSInterfacePtr LegendStructConverter::findPeerAxes(const ObjectList& plotChildren) {
    if (const mxArray* peer = heldField("PeerAxes"); peer && mxIsScalar(peer)) {
        // The handle counts only if it leads to a live object that is an axes; otherwise the axes
        // around the first entry are taken, or none when there are no entries.
        COSInterfacePtr axes = liveObjectOf(findConverterByHandle(mxGetScalar(peer)));
        if (isInstanceOf(axes, axesClassName())) return axes;
    }
    return plotChildren.empty() ? COSInterfacePtr() : getAncestorAxes(plotChildren.front());
}

auto LegendStructConverter::resolvePlotChildren(const std::vector<Value>& texts) -> Entries {
    ObjectList objects = getPlotChildrenFromHandles();
    // Names are tried only when the handles give an empty list. Two handles that name nothing give
    // two null entries, which is not empty, so the legend then ends up without entries.
    if (objects.empty()) objects = findPlotChildrenByDisplayName(texts);
    return matchPlotChildrenToStrings(objects, texts);
}

/// With a null entry for each handle that names nothing.
ObjectList LegendStructConverter::getPlotChildrenFromHandles() {
    const mxArray* handles = heldField("PlotChildren");
    if (!handles || !mxIsVector(handles)) return {};
    ObjectList objects;
    // Null entries are kept so that the k-th object still belongs to the k-th text.
    for (const double number : corvana::toNumbers(handles))
        objects.push_back(liveObjectOf(findConverterByHandle(number)));
    return objects;
}

/// None, unless every text names an object and they are all in the same axes.
ObjectList LegendStructConverter::findPlotChildrenByDisplayName(const std::vector<Value>& texts) {
    ObjectList objects;
    for (const Value& text : texts) {
        const VQStructConverter* named = findConverterByDisplayName(mxArrayToStdString(text));
        if (!named) return {};
        objects.push_back(liveObjectOf(named));
        // The first object is compared with itself, each later one with the first. A single object
        // in other axes discards the whole list, not just that object.
        if (getAncestorAxes(objects.back()) != getAncestorAxes(objects.front())) return {};
    }
    return objects;
}

auto LegendStructConverter::matchPlotChildrenToStrings(const ObjectList& objects,
                                                       const std::vector<Value>& texts) -> Entries {
    Entries entries;
    // The shorter list sets the end, and a null object takes its text out with it. Objects A, null
    // and C with texts "x", "y" and "z" give A with "x" and C with "z".
    for (std::size_t k = 0; k < std::min(objects.size(), texts.size()); ++k) {
        if (!objects[k]) continue;
        entries.objects.push_back(objects[k]);
        entries.texts.push_back(texts[k]);
    }
    return entries;
}

void LegendStructConverter::restoreEntries(const Entries& entries) {
    // A host may change the legend's axes when it is given entries, so they are put back afterwards.
    const Value axes = readObjectPropertyValue("Axes"_name);
    const Value plotChildren = toGraphicsArray(entries.objects);
    setPropertyIfAccepted(object, "PlotChildren_I"_name, plotChildren);
    setPropertyIfAccepted(object, "PlotChildrenSpecified_I"_name, plotChildren);
    // The texts are given as a column, with one row for each object in plotChildren.
    setPropertyIfAccepted(object, "String_I"_name,
                          corvana::reshaped(corvana::cell(entries.texts), {entries.texts.size(), 1}));

    corvana::Outputs<2> legendable;
    const mxArray* inputs[] = {axes, plotChildren};
    // The question is asked with the axes read at the top, not with those the legend may have
    // changed to. Of the two results only the second is used, as the list of excluded objects.
    inCallFcn(2, legendable.slots(), 2, inputs,
              "corvana.graphics.illustration.internal.getLegendableChildren");
    setPropertyIfAccepted(object, "PlotChildrenExcluded_I"_name, legendable[1]);
    setPropertyIfAccepted(object, "Axes"_name, axes);
}

}  // namespace vqbuiltins::handle2struct
