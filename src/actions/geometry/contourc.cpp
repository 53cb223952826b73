// contourc: checks a grid, chooses the levels and has the host's engine trace them.
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numeric>

#include <corvana/grids.h>
#include <corvana/interpreter.h>

#include "bridge/frame.h"

using namespace vqbuiltins;
using corvana::Value;

namespace {

using InputsMustBeDouble = Message<"CORVANA:contourc", "InputsMustBeDouble", Text>;
using InputsMustBeFull = Message<"CORVANA:contourc", "InputsMustBeFull", Text>;
using InputsMustBeReal = Message<"CORVANA:contourc", "InputsMustBeReal", Text>;
using InputsMustBeMatrices = Message<"CORVANA:contourc", "InputsMustHaveAtMost2Dimensions", Text>;
using ZTooSmall = Message<"CORVANA:contourc", "ZMustBeAtLeast2x2Matrix">;
using XMustBeVector = Message<"CORVANA:contourc", "XMustBeVector">;
using YMustBeVector = Message<"CORVANA:contourc", "YMustBeVector">;
using LMustBeVectorOrScalar = Message<"CORVANA:contourc", "LMustBeVectorOrScalar">;
using WrongLengthOfXAndY = Message<"CORVANA:contourc", "LengthOfXandYMustMatchColsAndRowsInZ">;
using WrongLengthOfX = Message<"CORVANA:contourc", "LengthOfXMustMatchColsInZ">;
using WrongLengthOfY = Message<"CORVANA:contourc", "LengthOfYMustMatchRowsInZ">;
using XMustBeFinite = Message<"CORVANA:contourc", "XMustBeFinite">;
using YMustBeFinite = Message<"CORVANA:contourc", "YMustBeFinite">;
using LMustBeFinite = Message<"CORVANA:contourc", "LMustBeFinite">;
using XMustBeUniqueMonotone = Message<"CORVANA:contourc", "XMustBeUniqueMonotone">;
using YMustBeUniqueMonotone = Message<"CORVANA:contourc", "YMustBeUniqueMonotone">;
using NMustBeNonNegative = Message<"CORVANA:contourc", "NMustBeNonNegative">;

constexpr double infinity = std::numeric_limits<double>::infinity();
constexpr double largestCount = std::numeric_limits<int>::max();

/// A checked input. One that is empty or was not given has no rows and no columns.
struct Input {
    Input() = default;
    explicit Input(const mxArray* given) : array(given) {
        if (!mxIsDouble(array)) raiseError<InputsMustBeDouble>("contourc");
        if (mxIsSparse(array)) raiseError<InputsMustBeFull>("contourc");
        if (mxIsComplex(array)) raiseError<InputsMustBeReal>("contourc");
        if (mxGetDimensions(array).size() > 2) raiseError<InputsMustBeMatrices>("contourc");
        values = mxElements<double>(array);
        if (values.empty()) return;
        rows = mxGetM(array);
        columns = mxGetN(array);
    }

    bool isScalar() const { return values.size() == 1; }
    bool isMatrix() const { return rows >= 2 && columns >= 2; }
    bool isFinite() const {
        return std::ranges::all_of(values, [](double value) { return std::isfinite(value); });
    }
    bool isStrictlyMonotone() const {
        return std::ranges::adjacent_find(values, std::greater_equal()) == values.end() ||
               std::ranges::adjacent_find(values, std::less_equal()) == values.end();
    }

    const mxArray* array = nullptr;
    std::span<const double> values;
    std::size_t rows = 0;
    std::size_t columns = 0;
};

struct Request {
    Input x, y, z, levels;
};

Request readRequest(Arguments inputs) {
    Request request;
    auto next = inputs.begin();
    if (inputs.size() >= 3) {
        request.x = Input(*next++);
        request.y = Input(*next++);
    }
    request.z = Input(*next++);
    if (next != inputs.end()) request.levels = Input(*next);
    return request;
}

void validate(const Request& request) {
    const auto& [x, y, z, levels] = request;
    if (z.rows == 1 || z.columns == 1) raiseError<ZTooSmall>();
    if (x.isScalar() || x.isMatrix()) raiseError<XMustBeVector>();
    if (y.isScalar() || y.isMatrix()) raiseError<YMustBeVector>();
    if (levels.isMatrix()) raiseError<LMustBeVectorOrScalar>();

    const bool xIsWrong = x.array && x.values.size() != z.columns;
    const bool yIsWrong = y.array && y.values.size() != z.rows;
    if (xIsWrong && yIsWrong) raiseError<WrongLengthOfXAndY>();
    if (xIsWrong) raiseError<WrongLengthOfX>();
    if (yIsWrong) raiseError<WrongLengthOfY>();

    if (!x.isFinite()) raiseError<XMustBeFinite>();
    if (!y.isFinite()) raiseError<YMustBeFinite>();
    if (!levels.isFinite()) raiseError<LMustBeFinite>();
    if (!x.isStrictlyMonotone()) raiseError<XMustBeUniqueMonotone>();
    if (!y.isStrictlyMonotone()) raiseError<YMustBeUniqueMonotone>();
    if (levels.isScalar() && levels.values[0] < 0) raiseError<NMustBeNonNegative>();
}

struct Range {
    double low = infinity;
    double high = -infinity;

    /// NaN changes nothing.
    void include(double value) {
        if (value < low) low = value;
        if (value > high) high = value;
    }
    bool isEmpty() const { return low > high; }
    bool isFlat() const { return low == high; }
};

/// The grid as the engine takes it.
struct Heights {
    Value rowsReversed;
    Range finite;
    Range extended;  ///< With the infinities.
};

Range finiteRange(std::span<const double> heights, Range extended) {
    if (std::isfinite(extended.low) && std::isfinite(extended.high)) return extended;
    Range finite;
    for (const double height : heights) {
        if (std::isfinite(height)) finite.include(height);
    }
    return finite;
}

/// One pass makes the copy and finds the range, since a large grid does not stay in the cache.
Heights prepareHeights(const Input& z) {
    ArrayPtr reversed = mxCreateDoubleMatrix(z.rows, z.columns);
    auto next = mxMutableElements<double>(reversed.get()).begin();
    Range extended;
    for (std::size_t column = 0; column < z.columns; ++column) {
        const std::span<const double> heights = z.values.subspan(column * z.rows, z.rows);
        for (auto height = heights.rbegin(); height != heights.rend(); ++height, ++next) {
            extended.include(*height);
            *next = *height;
        }
    }
    return {std::move(reversed), finiteRange(z.values, extended), extended};
}

bool asksForNoLevel(const Input& levels) {
    return levels.array && (levels.values.empty() || (levels.isScalar() && levels.values[0] < 1));
}

ArrayPtr allocateLevels(double count) {
    if (count > largestCount) raiseError<OutOfMemory>();
    try {
        return mxCreateDoubleMatrix(1, static_cast<std::size_t>(count));
    } catch (const UserException&) {
        raiseError<OutOfMemory>();
    }
}

/// Levels that divide the range into equal steps; neither end is one.
ArrayPtr evenLevels(Range range, double count) {
    ArrayPtr levels = allocateLevels(count);
    const double steps = count + 1;
    double step = 0;
    for (double& level : mxMutableElements<double>(levels.get())) {
        ++step;
        level = ((steps - step) * range.low + step * range.high) / steps;
        if (!std::isfinite(level)) level = std::lerp(range.low, range.high, step / steps);
    }
    return levels;
}

Value chooseLevels(const Input& levels, Range heights) {
    constexpr int fewestTicks = 5, mostTicks = 11;
    if (levels.values.empty()) {
        const int ticks = gui_objects::tickpicker::calculateLinearTicks(&heights.low, &heights.high,
                                                                        fewestTicks, mostTicks);
        return evenLevels(heights, ticks - 2);
    }
    if (levels.isScalar()) return evenLevels(heights, std::trunc(levels.values[0]));
    if (levels.values.size() == 2 && levels.values[0] == levels.values[1]) return levels.values[0];
    return levels.array;
}

/// Computed levels need this too: in a very narrow range, rounding can put them out of order.
Value ascending(Value levels) {
    if (std::ranges::is_sorted(mxElements<double>(levels))) return levels;
    ArrayPtr sorted = std::move(levels).toArray();
    std::ranges::sort(mxMutableElements<double>(sorted.get()));
    return sorted;
}

Value givenOrCounted(const Input& coordinates, std::size_t count) {
    if (coordinates.array) return coordinates.array;
    ArrayPtr counted = mxCreateDoubleMatrix(1, count);
    const std::span<double> values = mxMutableElements<double>(counted.get());
    std::iota(values.begin(), values.end(), 1.0);
    return counted;
}

int workspaceSize(const Input& z) {
    return static_cast<int>(std::min(static_cast<double>(z.values.size()) / 1.5 + 50, largestCount));
}

/// Leaves the result empty where there is nothing to trace.
void trace(const Request& request, gui_objects::ContourResult& result) {
    const Input& z = request.z;
    if (!z.isMatrix() || asksForNoLevel(request.levels)) return;
    const auto [heights, finite, extended] = prepareHeights(z);
    const bool levelsAreListed = request.levels.values.size() >= 2;
    if (finite.isEmpty() || (levelsAreListed ? extended : finite).isFlat()) return;

    const Value x = givenOrCounted(request.x, z.columns);
    const Value y = givenOrCounted(request.y, z.rows);
    const Value levels = ascending(chooseLevels(request.levels, finite));

    const utInterruptMode interrupts(utInterruptMode::off);
    gui_objects::ContourEngine engine(z.rows, z.columns);
    engine.allocWorkSpace(workspaceSize(z));
    engine.setXYZPtrsAndZMinMax(mxElements<double>(x), mxElements<double>(y), mxElements<double>(heights),
                                extended.low, extended.high);
    engine.plotContours(mxElements<double>(levels), result);
}

}  // namespace

void vqContourc(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    checkArgumentCounts(nlhs, 1, nrhs, 1, 4);
    const Request request = readRequest(argumentsOf(nrhs, prhs));
    validate(request);
    gui_objects::ContourResult result;
    trace(request, result);
    plhs[0] = result.release().release();
}
