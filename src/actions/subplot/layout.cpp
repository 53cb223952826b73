// The subplot layout. A figure keeps its grid, and whether a run is due, in its application data.
#include <algorithm>
#include <vector>

#include <corvana/tree.h>

#include "actions/appdata/application_data_accessor.h"
#include "actions/subplot/member.h"
#include "bridge/frame.h"
#include "bridge/handle_tests.h"
#include "bridge/handles.h"

namespace vqbuiltins::subplot {
namespace {

// A non-empty value means that a run is due. markSubplotLayoutDirty stores true, and
// subplotLayoutInternal stores an empty logical once it has placed the members.
constexpr const char* dirtyEntry = "SubplotDirty";
// The top edge assumed for the axes when the figure holds no default axes location.
constexpr double defaultLocationTop = 0.815;

struct Grid {
    /// Column by column; null where a cell has no usable member.
    std::vector<COSInterfacePtr> members;
    std::size_t rows = 0;
    std::size_t columns = 0;

    /// The indices of the last row, which is the top one.
    std::vector<std::size_t> lastRow() const {
        std::vector<std::size_t> indices;
        // With 2 rows and 3 columns, `end` takes 2, 4 and 6, which gives the indices 1, 3 and 5.
        // The test on `rows` prevents an endless loop, since a step of 0 would never pass the
        // size.
        for (std::size_t end = rows; rows > 0 && end <= members.size(); end += rows)
            indices.push_back(end - 1);
        return indices;
    }
};

// What a member's decorations take up, and what its cell already allows for them. The difference
// is what accumulateMaxInsets collects.
struct MemberInsets {
    Inset2d decoration;
    Inset2d cell;
};

Grid readSubplotGrid(const mxArray* entry) {
    // Sparse arrays and structures without fields can have more elements than there is memory for.
    if (mxHasFields(entry) && !mxIsEmpty(entry)) return {.members = {nullptr}, .rows = 1, .columns = 1};
    const corvana::Value array = mxMustBeFull(entry);
    Grid grid{.rows = mxGetM(array), .columns = mxGetN(array)};
    for (std::size_t k = 0; k < numberOfElements(array); ++k) {
        const COSInterfacePtr object = memberAt(array, k);
        // An unusable member is stored as null rather than skipped. Dropping it would shift the
        // later indices, on which lastRow and the pairing with the measured insets depend.
        grid.members.push_back(hasSubplotPositionProperties(object) ? object : COSInterfacePtr());
    }
    return grid;
}

/// Null unless the entry is one object of the class.
COSInterfacePtr objectEntry(const ApplicationDataAccessor& data, const char* name,
                            zobj::COSInternedBase className) {
    const ArrayPtr value = data.get(name);
    const COSInterfacePtr object = omGetArrayElement(value.get(), 0);
    return mxIsScalar(value.get()) && isInstanceOf(object, className) ? object : COSInterfacePtr();
}

bool isPositionableChart(const COSInterfacePtr& member) {
    return isInstanceOf(member, "corvana.graphics.chart.internal.SubplotPositionableChart"_name) ||
           isInstanceOf(member, "corvana.graphics.chart.internal.PositionableChartWithAxes"_name);
}

// Charts publish their insets under other property names than axes do, here and in
// getMemberLooseInset.
Inset2d getMemberTightInset(const COSInterfacePtr& member) {
    return getInsetProperty(member,
                            isPositionableChart(member) ? "ChartDecorationInset"_name : "TightInset"_name);
}

Inset2d getMemberLooseInset(const COSInterfacePtr& member) {
    return getInsetProperty(member,
                            isPositionableChart(member) ? "MaxInsetForSubplotCell"_name : "LooseInset"_name);
}

// Decides only whose decorations count towards the common margins: live axes or charts, in
// normalized units, directly under this figure. placeMembers still offers the other members to
// positionSubplotMember, which applies its own tests.
bool isLayoutMember(const COSInterfacePtr& member, const COSInterfacePtr& figure) {
    if (!isLiveObject(member)) return false;
    const COSInterfacePtr parent = getSingleObjectProperty(member, "Parent"_name);
    return isLiveObject(parent) && parent == figure &&
           (member->isA("corvana.graphics.axis.AbstractAxes"_name) || isPositionableChart(member)) &&
           hasNormalizedUnits(member);
}

/// Tells each member the size of its cell, since its decorations may adapt to that, and reads its insets.
std::vector<MemberInsets> measureMembers(const Grid& grid) {
    // A grid of 2 rows and 4 columns gives a height of 0.5 and a width of 0.25. A count of 0 gives
    // the whole figure instead of a division by zero.
    const auto fraction = [](std::size_t count) {
        return count > 0 ? 1.0 / static_cast<double>(count) : 1.0;
    };
    std::vector<MemberInsets> insets;
    for (const COSInterfacePtr& member : grid.members) {
        // The area has to be set before the insets are read, or they could describe the
        // decorations for an earlier cell size.
        setResponsiveArea(member, fraction(grid.columns), fraction(grid.rows));
        // A null member still adds an entry, with default insets, so that `insets[k]` always
        // belongs to `grid.members[k]`.
        insets.push_back({getMemberTightInset(member), getMemberLooseInset(member)});
    }
    return insets;
}

// `insets` must come from measureMembers on this same `grid`, as both are indexed alike. Spanning
// members have not been measured, so their insets are read here. Starting at 0 keeps a negative
// inset from lowering the result.
double highestTopDecoration(const Grid& grid, const std::vector<MemberInsets>& insets, const Grid& spans) {
    double top = 0;
    for (const std::size_t k : grid.lastRow()) top = std::max(top, insets[k].decoration.getYMax());
    for (const std::size_t k : spans.lastRow())
        top = std::max(top, getMemberTightInset(spans.members[k]).getYMax());
    return top;
}

/// The vertical scale of the cells that leaves room for the title. A NaN scales nothing.
double factorBelowTitle(const COSInterfacePtr& title, double topDecoration,
                        const ApplicationDataAccessor& data) {
    const Inset2d adjustment = getInsetProperty(title, "SubplotAdjustment"_name);
    const ArrayPtr location = data.get("SubplotDefaultAxesLocation");
    const double locationTop =
        mxIsEmpty(location.get()) ? defaultLocationTop : rectangleFromPositionArray(location.get()).getYMax();
    // The highest point that axes and decorations reach, capped at the figure's top edge. The
    // default 0.815 with decorations of 0.085 reaches 0.9.
    const double reach = std::min(1.0, locationTop + topDecoration);
    // Shrinks the cells just enough for that point to end below the title. With a reach of 0.9 and
    // a title adjustment of 0.19, the factor is 0.81 / 0.9 = 0.9. It never exceeds 1, so cells are
    // not stretched, and a reach of 0 or less leaves them as they are.
    return reach > 0 ? std::min(1.0, (1 - adjustment.getYMax()) / reach) : 1;
}

SubplotMaxInsets accumulateMaxInsets(SubplotMaxInsets running, const MemberInsets& member, double factor) {
    const Inset2d& cell = member.cell;
    // Only the vertical allowances shrink with the cell; the decorations keep their measured size.
    // An allowance of 0.10 at a factor of 0.9 becomes 0.09, so a decoration of 0.12 exceeds it by
    // 0.03.
    const Inset2d scaled(cell.getXMin(), cell.getYMin() * factor, cell.getXMax(), cell.getYMax() * factor);
    takeMaxInsets(running, insetExcess(member.decoration, scaled));
    return running;
}

void placeMembers(const COSInterfacePtr& figure, const ApplicationDataAccessor& data, const Grid& grid,
                  const Grid& spans) {
    // Measuring has to come first, as both the title factor and the common margins are worked out
    // from these insets.
    const std::vector<MemberInsets> insets = measureMembers(grid);
    const COSInterfacePtr title =
        objectEntry(data, "SubplotGridTitle", "corvana.graphics.illustration.subplot.Text"_name);
    const double factor =
        title ? factorBelowTitle(title, highestTopDecoration(grid, insets, spans), data) : 1;

    // Starting from zeros means that spare room never turns into a negative margin, which would
    // enlarge the cells.
    SubplotMaxInsets maxInsets;
    for (std::size_t k = 0; k < insets.size(); ++k) {
        if (isLayoutMember(grid.members[k], figure))
            maxInsets = accumulateMaxInsets(maxInsets, insets[k], factor);
    }
    // All members get the same margins, which keeps the rows and columns aligned. The maximum must
    // therefore be complete before the first member is moved.
    for (const COSInterfacePtr& member : grid.members) positionSubplotMember(member, maxInsets, factor);
    if (!title) return;
    // Spanning members are only scaled to clear the title, without margins. With no title they are
    // not moved at all.
    for (const COSInterfacePtr& member : spans.members) positionSubplotMember(member, {}, factor);
}

void enableSubplotListeners(const COSInterfacePtr& manager) { callIfPresent(manager, "enable"_name); }
void disableSubplotListeners(const COSInterfacePtr& manager) { callIfPresent(manager, "disable"_name); }

void subplotLayoutInternal(const COSInterfacePtr& figure) {
    ApplicationDataAccessor data(figure);
    // The run ends here unless a change was marked, so calling the layout again costs little.
    if (mxIsEmpty(data.get(dirtyEntry).get())) return;
    const Grid grid = readSubplotGrid(data.get("SubplotGrid").get());
    const Grid spans = readSubplotGrid(data.get("SubplotSpanGrid").get());
    // Returning here leaves the mark in place, so the run stays due until there are members to lay
    // out.
    if (grid.members.empty() && spans.members.empty()) return;

    // The manager's listeners would take our own writes for changes. Enabling them may fail, so a destructor
    // cannot do it.
    const COSInterfacePtr manager = objectEntry(data, "SubplotListenersManager",
                                                "corvana.graphics.internal.SubplotListenersManager"_name);
    disableSubplotListeners(manager);
    try {
        placeMembers(figure, data, grid, spans);
        // Cleared only after placing has succeeded: if placeMembers throws, the mark stays and a
        // later run tries again. It is also written while the listeners are still off.
        data.set(dirtyEntry, mxCreateLogicalMatrix(0, 0).get());
    } catch (...) {
        enableSubplotListeners(manager);
        throw;
    }
    enableSubplotListeners(manager);
}

void markSubplotLayoutDirty(const COSInterfacePtr& object) {
    const COSInterfacePtr parent = getSingleObjectProperty(object, "Parent"_name);
    if (!parent) return;
    ApplicationDataAccessor data(parent);
    // The mark goes on the object's parent, because the layout looks for it in the application
    // data of the figure.
    data.set(dirtyEntry, corvana::Value(true));

    const auto* canvasClass = zobj::COSClass::getClass("corvana.graphics.primitive.canvas.Canvas"_name);
    const COSInterfacePtr canvas = vqutils::getAncestor(object, vqutils::ClassList{canvasClass}, true);
    // The mark alone starts nothing; this asks the canvas for the event before its next update.
    // With no canvas, the setter does nothing.
    setBoolProperty(canvas, "NeedPreUpdateEvent"_name, true);
}

/// Both builtins are called as a listener is, with the figure after the source and the event data.
const mxArray* checkedFigureArgument(int nlhs, int nrhs, const mxArray* prhs[]) {
    // At least three inputs are required, which is what permits reading prhs[2]. Further ones are
    // accepted and ignored.
    checkArgumentCounts(nlhs, 0, nrhs, 3, unlimited);
    const mxArray* figure = prhs[2];
    if (!isLiveGraphicsArray(figure) && !mxIsA(figure, "vq.figure") &&
        !mxIsA(figure, "vqbuiltins_test.TestObject1"))
        throwInvalidArrayError();
    return figure;
}

}  // namespace
}  // namespace vqbuiltins::subplot

using namespace vqbuiltins;

void subplotLayoutWrapper(int nlhs, mxArray*[], int nrhs, const mxArray* prhs[]) {
    subplot::subplotLayoutInternal(arrayToGraphicsObject(subplot::checkedFigureArgument(nlhs, nrhs, prhs)));
}

void subplotLayoutInvalidWrapper(int nlhs, mxArray*[], int nrhs, const mxArray* prhs[]) {
    // Called for its checks only: the mark is placed through the event source in prhs[0], not
    // through this figure.
    subplot::checkedFigureArgument(nlhs, nrhs, prhs);
    // A source that is not a handle is treated like one without an object, and both raise the same
    // error.
    const zobj::COSInterfacePtr member = isHandleLike(prhs[0]) ? omGetArrayElement(prhs[0], 0) : nullptr;
    if (!member) throwError<NotALiveObject>();
    subplot::markSubplotLayoutDirty(member);
}
