/*
 * Rebuilds a group of series with one call of a plotting function. X and Y data are added series
 * by series; the first call of nextSeriesObject then plots them together, and each call gives the
 * next object of the result. All data must therefore be added before the first object is asked
 * for.
 */
#include "handle2struct/series_info.h"

#include <algorithm>
#include <limits>

#include <corvana/interpreter.h>
#include <corvana/values.h>

#include "bridge/frame.h"
#include "bridge/handles.h"
#include "handle2struct/converter.h"

namespace vqbuiltins::handle2struct {
namespace {

/// Keeps hold on for the axes, if there are any.
class AxesHoldGuard {
public:
    explicit AxesHoldGuard(Value heldAxes) : axes(std::move(heldAxes)) {
        if (axes) inCallForEffect("hold", {axes, Value("on")});
    }
    AxesHoldGuard(const AxesHoldGuard&) = delete;
    AxesHoldGuard& operator=(const AxesHoldGuard&) = delete;
    // May run while an error is already on its way up, so a failure of hold is trapped here and
    // not thrown.
    ~AxesHoldGuard() {
        const mxArray* inputs[] = {axes, off};
        if (axes) inCallFcnWithTrap(0, nullptr, 2, inputs, "hold");
    }

    /// Ends early, and unlike the destructor lets an error pass.
    void release() {
        // The member is emptied before the call, so the destructor does not repeat it even if this
        // one throws.
        if (const Value held = std::exchange(axes, {})) inCallForEffect("hold", {held, off});
    }

private:
    Value axes;
    Value off = "off";
};

/// A value that has no numbers gives none.
Value toDoubles(const mxArray* data) {
    const Value numbers = mxMustBe(data, mxClassID::float64);
    return numbers ? numbers : corvana::empty();
}

}  // namespace

void SeriesInfo::addXData(const mxArray* data) { xArrays.push_back(toDoubles(data)); }

void SeriesInfo::addYData(const mxArray* data) {
    yArrays.push_back(toDoubles(data));
    // The longest Y column sets the row count of the matrices. With the default expected of 0,
    // complete stays false, as there is at least one array by now.
    rows = std::max(rows, numberOfElements(yArrays.back()));
    complete = static_cast<double>(yArrays.size()) == expected;
}

COSInterfacePtr SeriesInfo::nextSeriesObject() {
    // The flag is set before plot runs, so a plot that throws is not tried again.
    if (!std::exchange(created, true)) plot();
    return omGetArrayElement(objects, next++);
}

Value SeriesInfo::toMatrix(const std::vector<Value>& columns) const {
    constexpr double filler = -std::numeric_limits<double>::quiet_NaN();
    ArrayPtr matrix = mxCreateDoubleMatrix(rows, columns.size());
    auto entry = mxMutableElements<double>(matrix.get()).begin();
    for (const Value& column : columns) {
        // Shorter columns are filled up with NaN: lengths 3 and 2 give a 3-by-2 matrix whose last
        // entry is NaN. X values beyond the longest Y are dropped.
        for (std::size_t k = 0; k < rows; ++k)
            *entry++ = k < numberOfElements(column) ? mxGetNumber(column, k).real() : filler;
    }
    return matrix;
}

void SeriesInfo::plot() {
    const Value y = toMatrix(yArrays);
    const Value parent = owner.object;
    const Value parentName = "Parent";
    // Plotting clears any kind of axes that is not held, and with it the siblings rebuilt so far.
    const bool isAxes = isInstanceOf(owner.object, "corvana.graphics.axis.AbstractAxes"_name);
    AxesHoldGuard hold(isAxes ? parent : Value());
    if (xArrays.empty()) {
        objects = inCallForResult(kind, {y, parentName, parent});
    } else {
        // A single X array is passed unpadded; several become a matrix with as many rows as Y.
        const Value x = xArrays.size() == 1 ? xArrays.front() : toMatrix(xArrays);
        objects = inCallForResult(kind, {x, y, parentName, parent});
    }
    hold.release();
}

}  // namespace vqbuiltins::handle2struct
