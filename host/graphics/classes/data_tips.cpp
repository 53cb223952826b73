// Data tips, and the manager that restores them from the records of old files.
#include <algorithm>
#include <cmath>

#include <corvana/machine.h>
#include <corvana/values.h>

#include "graphics/charts.h"
#include "graphics/data_types.h"

using namespace corvana;
using namespace zobj;

namespace {

constexpr std::string_view pointDataTip = "corvana.graphics.shape.internal.PointDataTip";
constexpr std::string_view cursor = "corvana.graphics.shape.internal.PointDataCursor";
constexpr std::string_view manager = "corvana.graphics.shape.internal.DataCursorManager";

COSDataTypePtr orientation() { return types::oneOf({"topright", "topleft", "bottomright", "bottomleft"}); }

/// So far along the way from the tip's point to the next; empty when there is no such point.
Value pointOf(COSInterface& tip) {
    const COSInterfacePtr source = objectNamedBy(tip.stored("DataSource"_name));
    const std::vector<DataPoint> points = source ? dataPointsOf(*source) : std::vector<DataPoint>();
    const auto index = static_cast<std::size_t>(tip.stored("DataIndex"_name).number());
    if (index > points.size()) return empty();
    DataPoint point = points[index - 1];
    if (const double factor = tip.stored("InterpolationFactor"_name).number();
        factor > 0 && index < points.size()) {
        for (std::size_t k = 0; k < point.size(); ++k)
            point[k] = std::lerp(point[k], points[index][k], factor);
    }
    return row(point);
}

/// A snapshot of where the tip points.
Value cursorOf(COSInterface& tip) {
    const Value point = pointOf(tip);
    return makeDetached(cursor, {{"DataIndex"_name, tip.stored("DataIndex"_name)},
                                 {"InterpolationFactor"_name, tip.stored("InterpolationFactor"_name)},
                                 {"Position"_name, point},
                                 {"Target"_name, point}});
}

// ---- Restoring -------------------------------------------------------------------------------------------

/// Accepts null.
std::vector<double> numbersIn(const mxArray* array) {
    return array && mxIsNumeric(array) ? toNumbers(mxMustBeFull(array).get()) : std::vector<double>();
}

double nearestIndex(COSInterface& target, const std::vector<double>& place) {
    const std::vector<DataPoint> points = dataPointsOf(target);
    const auto distance = [&place](const DataPoint& point) {
        double sum = 0;
        for (std::size_t k = 0; k < std::min(place.size(), point.size()); ++k)
            sum = std::hypot(sum, point[k] - place[k]);
        return std::isnan(sum) ? std::numeric_limits<double>::infinity() : sum;
    };
    return static_cast<double>(std::ranges::min_element(points, {}, distance) - points.begin() + 1);
}

/// The index in a record; without one, that of the point nearest to its position. An image's index k is
/// recorded as [floor(k / c) + 1, mod(k, c)] for c columns.
double recordedIndex(COSInterface& target, const mxArray* records, std::size_t record) {
    const std::vector<double> index = numbersIn(mxGetField(records, record, "DataIndex"));
    if (index.size() == 1) return index[0];
    if (index.size() == 2 && target.isA("corvana.graphics.primitive.Image"_name))
        return (index[0] - 1) * static_cast<double>(mxGetN(target.stored("CData"_name))) + index[1];
    return nearestIndex(target, numbersIn(mxGetField(records, record, "Position")));
}

void setIfValid(COSInterface& object, COSInternedBase name, const mxArray* value) {
    if (value && object.findProperty(name)->getDataType()->parse(value)) object.set(name, value);
}

/// A record whose target was not rebuilt gives no tip.
void restoreTip(const mxArray* records, const mxArray* looks, std::size_t record) {
    const COSInterfacePtr target = omGetArrayElement(mxGetField(records, record, "Target"), 0);
    if (!target || !target->isA(internal::makeInterned(classes::annotatable))) return;
    const COSInterfacePtr axes = axesAround(asGraphics(target));
    if (!axes) return;

    const COSInterfacePtr tip = makeDetached(pointDataTip, {{"DataSource"_name, target}});
    setIfValid(*tip, "DataIndex"_name, Value(recordedIndex(*target, records, record)));
    setIfValid(*tip, "InterpolationFactor"_name, mxGetField(records, record, "InterpolationFactor"));
    if (auto side = mxArrayToString(looks ? mxGetField(looks, record, "Orientation") : nullptr)) {
        std::erase(*side, '-');
        setIfValid(*tip, "Orientation"_name, Value(*side));
    }
    tip->set("Parent"_name, axes);
}

void restoreUpdateFcn(COSInterface& figure, const mxArray* callback) {
    if (!callback || mxIsEmpty(callback)) return;
    const COSInternedBase name = "DataCursorState"_name;
    if (!figure.findProperty(name))
        figure.addDynamicProperty(COSGenericProp::createNewDynamicProp(name.text(), "any"_name, hidden));
    const COSInterfacePtr state = makeDetached(manager, {});
    setIfValid(*state, "UpdateFcn"_name, callback);
    figure.set(name, state);
}

/// Were the records kept, saving the figure again would bring back tips that are gone by then.
void dropRecords(COSInterface& figure) {
    ArrayPtr data = figure.stored("ApplicationData"_name).toArray();
    if (!data) return;
    for (const auto name : {"DatatipInformation", "DatatipTipProperties", "DatatipUpdateFcn"}) {
        if (const auto field = mxGetFieldNumber(data.get(), name)) mxRemoveField(data.get(), *field);
    }
    figure.set("ApplicationData"_name, std::move(data));
}

/// deserializeVQ1DataTips(figure, records, looks, updateFcn). The last two may be null.
void deserializeDataTips(const Call& call) {
    call.expectInputs(4, 4);
    const COSInterfacePtr figure = requireObject(call[0], classes::figure);
    const std::size_t count = call[1] && mxHasFields(call[1]) ? mxGetNumberOfElements(call[1]) : 0;
    for (std::size_t k = 0; k < count; ++k) restoreTip(call[1], call[2], k);
    restoreUpdateFcn(*figure, call[3]);
    dropRecords(*figure);
}

const Module dataTipClasses([] {
    defineClass(classes::annotatable).abstract().method("getAnnotationTarget", [](const Call& call) {
        call.give(requireObject(call[0], classes::annotatable));
    });

    defineClass(cursor, {"handle"})
        .property("DataIndex", types::number(), 1, readOnly)
        .property("InterpolationFactor", types::number(), 0, readOnly)
        .property("Position", types::realArray(), empty(), readOnly)
        .property("Target", types::realArray(), empty(), readOnly);

    defineGraphicsClass(pointDataTip, "pointdatatip", {classes::axesChild})
        .changeDefault("HandleVisibility", "off")
        .property("DataSource", types::objectOf({classes::graphics}), empty())
        .property("DataIndex", types::positiveInteger(), 1)
        .property("InterpolationFactor", types::fraction(), 0)
        .property("Orientation", orientation(), "topright")
        .property("Cursor", types::any(), empty(), computed)
        .getter(cursorOf);

    // The newer kind of tip, which old files cannot hold.
    defineGraphicsClass("corvana.graphics.datatip.DataTip", "datatip", {classes::axesChild});

    defineClass(manager, {"handle"})
        .property("UpdateFcn", types::callback(), "")
        .staticMethod("deserializeVQ1DataTips", deserializeDataTips);
});

}  // namespace
