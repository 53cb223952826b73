// One sweep over the grid finds the crossings of all levels and links them; the polylines are then read off.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include <corvana/errors.h>
#include <corvana/grids.h>

#include "array/contents.h"

namespace gui_objects {
namespace {

using Index = std::uint32_t;
constexpr Index none = std::numeric_limits<Index>::max();
constexpr double infinity = std::numeric_limits<double>::infinity();

struct Point {
    double x;
    double y;
};

/// Where the levels cross the edges of the grid, known by their indices. The links are kept apart from the
/// points, since following a line jumps all over them and reads nothing else.
struct Crossings {
    std::vector<Point> points;
    std::vector<Index> levels;
    std::vector<Index> next;

    static constexpr std::size_t bytesEach = sizeof(Point) + 2 * sizeof(Index);

    std::size_t size() const { return points.size(); }
    void reserve(std::size_t count) {
        if (count >= none) mxErrMsg(mxErrorNumber::outOfMemory);
        corvana::reserveArrayMemory(count, bytesEach);
        points.reserve(count);
        levels.reserve(count);
        next.reserve(count);
    }
    void add(Point point, Index level) {
        points.push_back(point);
        levels.push_back(level);
        next.push_back(none);
    }
};

/// A point of the grid. Its band is the number of levels that it reaches; `none` for NaN.
struct Corner {
    double x;
    double y;
    double z;
    Index band;
};

/// How far from one height to the other the level is. An infinite height draws the line to the other end.
double fractionAt(double level, double from, double to) {
    if (std::isfinite(to - from)) return (level - from) / (to - from);
    if (std::isinf(from)) return std::isinf(to) ? 0.5 : 1;
    return (level / 2 - from / 2) / (to / 2 - from / 2);
}

/// How the one level that a cell spans passes through it, by the set of its high corners (bit k for corner
/// k): it enters at the edge that climbs and leaves at the one that falls. At a saddle, with two of each, the
/// centre decides.
struct Passage {
    bool isSole = false;
    std::uint8_t entry = 0;
    std::uint8_t exit = 0;
};

constexpr std::array<Passage, 16> passages = [] {
    std::array<Passage, 16> table{};
    for (unsigned high = 1; high < 15; ++high) {
        if (high == 0b0101U || high == 0b1010U) continue;
        for (std::uint8_t edge = 0; edge < 4; ++edge) {
            const bool fromIsHigh = (high >> edge & 1U) != 0, toIsHigh = (high >> ((edge + 1) % 4) & 1U) != 0;
            if (toIsHigh && !fromIsHigh) table[high].entry = edge;
            if (fromIsHigh && !toIsHigh) table[high].exit = edge;
        }
        table[high].isSole = true;
    }
    return table;
}();

/// Most cells lie inside one band, and a line crosses only the others. A column therefore notes where its
/// band changes, and the cells between two changes of either column are alike: all crossed or none.
class Sweep {
public:
    Sweep(std::span<const double> x, std::span<const double> y, std::span<const double> z,
          std::span<const double> levels)
        : x_(x), y_(y), z_(z), levels_(levels) {}

    Crossings run(std::size_t expectedCrossings) && {
        // A larger block would come fresh from the system on every call, and touching its pages costs more
        // than the sweep does.
        constexpr std::size_t mostInAdvance = (std::size_t{16} << 20U) / Crossings::bytesEach;
        crossings_.reserve(std::min(expectedCrossings, mostInAdvance));
        for (Column* column : {&left_, &right_}) column->edges.assign(y_.size(), none);
        classify(0, right_);
        for (std::size_t column = 1; column < x_.size(); ++column) {
            std::swap(left_, right_);
            classify(column, right_);
            visitCells();
        }
        return std::move(crossings_);
    }

private:
    /// An edge is known by the first of its crossings, which follow each other level by level. It is `none`
    /// until a cell needs them, and again once both of its cells have been visited.
    struct Column {
        std::size_t index = 0;
        std::vector<Index> bands;
        /// The rows whose band differs from the next row's, in order.
        std::vector<std::size_t> changes;
        std::vector<Index> edges;
    };

    void classify(std::size_t index, Column& column) const {
        column.index = index;
        column.bands.resize(y_.size());
        column.changes.clear();
        // Neighbours are mostly in the same band, which spares the search.
        double bottom = infinity, top = infinity;
        Index band = none;
        Index* bands = column.bands.data();
        const double* heights = z_.data() + index * y_.size();
        for (std::size_t row = 0; row < y_.size(); ++row) {
            const double height = heights[row];
            if (!(height >= bottom && height < top)) {
                const Index found = bandOf(height, bottom, top);
                if (found != band && row > 0) column.changes.push_back(row - 1);
                band = found;
            }
            bands[row] = band;
        }
    }

    /// Also gives the heights that stay in the band; none for NaN, so that the next row is looked up again.
    Index bandOf(double height, double& bottom, double& top) const {
        if (std::isnan(height)) {
            bottom = top = infinity;
            return none;
        }
        const auto band = static_cast<Index>(std::ranges::upper_bound(levels_, height) - levels_.begin());
        bottom = band > 0 ? levels_[band - 1] : -infinity;
        top = band < levels_.size() ? levels_[band] : infinity;
        return band;
    }

    Corner corner(const Column& column, std::size_t row) const {
        return {x_[column.index], y_[y_.size() - 1 - row], z_[column.index * y_.size() + row],
                column.bands[row]};
    }

    /// Walks the cells from the first row up, as the numbering of the crossings depends on it.
    void visitCells() {
        const std::size_t cells = y_.size() - 1;
        auto leftChange = left_.changes.begin(), rightChange = right_.changes.begin();
        std::size_t row = 0;
        rung_ = none;
        for (;;) {
            const std::size_t change = std::min(leftChange != left_.changes.end() ? *leftChange : cells,
                                                rightChange != right_.changes.end() ? *rightChange : cells);
            visitAlikeCells(row, change);
            if (change == cells) break;
            visitCell(change);
            // Its other cell was visited before.
            left_.edges[change] = none;
            if (leftChange != left_.changes.end() && *leftChange == change) ++leftChange;
            if (rightChange != right_.changes.end() && *rightChange == change) ++rightChange;
            row = change + 1;
        }
    }

    /// Neither column changes its band in these cells.
    void visitAlikeCells(std::size_t first, std::size_t end) {
        if (first >= end) return;
        const Index left = left_.bands[first], right = right_.bands[first];
        if (left == right || left == none || right == none) return;
        for (std::size_t row = first; row < end; ++row) visitCell(row);
    }

    void visitCell(std::size_t row) {
        Index below = row == rungRow_ ? rung_ : none;
        Index above = none;
        linkCell({corner(left_, row), corner(left_, row + 1), corner(right_, row + 1), corner(right_, row)},
                 {&left_.edges[row], &above, &right_.edges[row], &below});
        rungRow_ = row + 1;
        rung_ = above;
    }

    /// Edge k runs from corner k to the next. A line enters where that climbs and leaves where it falls; the
    /// neighbouring cell walks the edge the other way, so the pieces join head to tail.
    void linkCell(const std::array<Corner, 4>& corners, const std::array<Index*, 4>& edges) {
        if (std::ranges::any_of(corners, [](const Corner& corner) { return corner.band == none; })) return;
        const auto from = [&](std::size_t edge) -> const Corner& { return corners[edge]; };
        const auto to = [&](std::size_t edge) -> const Corner& { return corners[(edge + 1) % 4]; };

        // Sets of edges, one bit each, spare the branches that a cell's few crossings would mispredict. An
        // edge that no level crosses is never asked for, and so is never stored.
        unsigned unknown = 0, crossed = 0;
        for (std::size_t edge = 0; edge < 4; ++edge) {
            crossed |= static_cast<unsigned>(from(edge).band != to(edge).band) << edge;
            unknown |= static_cast<unsigned>(*edges[edge] == none) << edge;
        }
        for (unsigned missing = crossed & unknown; missing != 0; missing &= missing - 1) {
            const auto edge = static_cast<std::size_t>(std::countr_zero(missing));
            *edges[edge] = addCrossings(from(edge), to(edge));
        }

        const Passage& passage = passageOf(corners);
        if (passage.isSole) {
            crossings_.next[*edges[passage.entry]] = *edges[passage.exit];
            return;
        }
        for (std::size_t entry = 0; entry < 4; ++entry) {
            for (Index level = from(entry).band; level < to(entry).band; ++level) {
                const std::size_t exit = exitOf(corners, entry, level);
                crossings_.next[*edges[entry] + (level - from(entry).band)] =
                    *edges[exit] + (level - to(exit).band);
            }
        }
    }

    /// Most cells span one level, and the line through them is then given by which corners are high.
    static const Passage& passageOf(const std::array<Corner, 4>& corners) {
        const auto [low, high] =
            std::minmax({corners[0].band, corners[1].band, corners[2].band, corners[3].band});
        if (high - low != 1) return passages[0];
        unsigned highCorners = 0;
        for (std::size_t corner = 0; corner < 4; ++corner)
            highCorners |= static_cast<unsigned>(corners[corner].band == high) << corner;
        return passages[highCorners];
    }

    /// The edge where a level that enters at `entry` leaves. Mostly it falls at one edge only.
    std::size_t exitOf(const std::array<Corner, 4>& corners, std::size_t entry, Index level) const {
        unsigned falling = 0;
        for (std::size_t edge = 0; edge < 4; ++edge) {
            const unsigned falls = static_cast<unsigned>(level < corners[edge].band) &
                                   static_cast<unsigned>(level >= corners[(edge + 1) % 4].band);
            falling |= falls << edge;
        }
        if ((falling & (falling - 1)) == 0) return static_cast<std::size_t>(std::countr_zero(falling));

        // At a saddle a high centre joins the two high corners.
        double centre = 0;
        for (const Corner& corner : corners) centre += corner.z / 4;
        const std::size_t turn = centre >= levels_[level] ? 3 : 1;
        std::size_t exit = entry;
        while (level < corners[(exit + 1) % 4].band || level >= corners[exit].band) exit = (exit + turn) % 4;
        return exit;
    }

    Index addCrossings(const Corner& from, const Corner& to) {
        const std::size_t first = crossings_.size();
        const auto [lowest, end] = std::minmax(from.band, to.band);
        if (first + (end - lowest) > crossings_.points.capacity())
            crossings_.reserve(2 * first + (end - lowest));
        for (Index level = lowest; level < end; ++level) {
            const double fraction = fractionAt(levels_[level], from.z, to.z);
            crossings_.add({std::lerp(from.x, to.x, fraction), std::lerp(from.y, to.y, fraction)}, level);
        }
        return static_cast<Index>(first);
    }

    std::span<const double> x_, y_, z_, levels_;
    Column left_, right_;
    /// The first crossing on the edge between the two columns at `rungRow_`, left by the cell below it.
    std::size_t rungRow_ = 0;
    Index rung_ = none;
    Crossings crossings_;
};

/// Appends the polyline that starts at a crossing, and unlinks it. A line through a point of the grid crosses
/// several edges there: the point is given once, and a line that is nothing else is dropped.
class Polylines {
public:
    explicit Polylines(Crossings& crossings) : crossings_(crossings) {}

    void take(Index start, double level, std::vector<double>& matrix) {
        // The links come first: they are close together, and the points are fetched meanwhile.
        line_.clear();
        for (Index at = start; at != none; at = std::exchange(crossings_.next[at], none)) {
            __builtin_prefetch(&crossings_.points[at]);
            line_.push_back(at);
        }

        const std::size_t header = matrix.size();
        matrix.insert(matrix.end(), {level, 0});
        double count = 0;
        for (const Index at : line_) {
            const Point& point = crossings_.points[at];
            if (count > 0 && point.x == matrix.end()[-2] && point.y == matrix.back()) continue;
            matrix.push_back(point.x);
            matrix.push_back(point.y);
            ++count;
        }
        matrix[header + 1] = count;
        if (count < 2) matrix.resize(header);
    }

private:
    Crossings& crossings_;
    std::vector<Index> line_;
};

ArrayPtr contourMatrix(Crossings crossings, std::span<const double> levels) {
    const std::size_t count = crossings.size();
    std::vector<std::vector<double>> byLevel(count == 0 ? 0 : levels.size());
    std::vector<bool> hasPrevious(count);
    for (const Index next : crossings.next) {
        if (next != none) hasPrevious[next] = true;
    }
    // Once the open lines are taken from their heads, only loops are left.
    Polylines polylines(crossings);
    for (const bool loops : {false, true}) {
        for (Index start = 0; start < count; ++start) {
            if (crossings.next[start] != none && hasPrevious[start] == loops) {
                const Index level = crossings.levels[start];
                polylines.take(start, levels[level], byLevel[level]);
            }
        }
    }
    std::size_t size = 0;
    for (const std::vector<double>& part : byLevel) size += part.size();
    ArrayPtr matrix = mxCreateDoubleMatrix(2, size / 2);
    auto end = mxMutableElements<double>(matrix.get()).begin();
    for (const std::vector<double>& part : byLevel) end = std::ranges::copy(part, end).out;
    return matrix;
}

}  // namespace

void ContourEngine::setXYZPtrsAndZMinMax(std::span<const double> x, std::span<const double> y,
                                         std::span<const double> z, double zMin, double zMax) {
    if (x.size() != columns_ || y.size() != rows_ || z.size() != rows_ * columns_)
        corvana::fail("CORVANA:contour:GridSize", "The coordinates and the heights do not fit the grid.");
    x_ = x;
    y_ = y;
    z_ = z;
    zMin_ = zMin;
    zMax_ = zMax;
}

void ContourEngine::plotContours(std::span<const double> levels, ContourResult& result) const {
    const auto lowest = std::ranges::upper_bound(levels, zMin_);
    const std::span<const double> crossed(lowest, std::upper_bound(lowest, levels.end(), zMax_));
    if (z_.empty() || crossed.empty()) return;
    result.matrix_ = contourMatrix(Sweep(x_, y_, z_, crossed).run(expectedPoints_), crossed);
}

}  // namespace gui_objects
