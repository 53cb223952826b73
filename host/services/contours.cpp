// One sweep over the grid finds the crossings of all levels and links them; the polylines are then read off.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include <corvana/errors.h>
#include <corvana/grids.h>

#include "array/contents.h"

namespace gui_objects {
namespace {

using Index = std::uint32_t;
constexpr Index none = std::numeric_limits<Index>::max();

/// Where a level crosses an edge of the grid. It is kept small: following a line jumps all over these.
struct Crossing {
    double x;
    double y;
    Index level;
    Index next = none;
};

/// Much faster than `assign`, which does not see that all bytes are alike.
void resetEdges(std::vector<Index>& edges, std::size_t count) {
    edges.resize(count);
    std::fill(edges.begin(), edges.end(), Index{none});
}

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

class Sweep {
public:
    Sweep(std::span<const double> x, std::span<const double> y, std::span<const double> z,
          std::span<const double> levels)
        : x_(x), y_(y), z_(z), levels_(levels) {}

    std::vector<Crossing> run(std::size_t expectedCrossings) && {
        // A larger block would come fresh from the system on every call, and touching its pages costs more
        // than the sweep does.
        constexpr std::size_t mostInAdvance = (std::size_t{16} << 20U) / sizeof(Crossing);
        reserve(std::min(expectedCrossings, mostInAdvance));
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
    /// until a cell needs them.
    struct Column {
        std::size_t index = 0;
        std::vector<Index> bands;
        std::vector<Index> edges;
    };

    void classify(std::size_t index, Column& column) const {
        column.index = index;
        column.bands.resize(y_.size());
        resetEdges(column.edges, y_.size());
        // Neighbours are mostly in the same band, which spares the search.
        constexpr double infinity = std::numeric_limits<double>::infinity();
        double bottom = infinity, top = infinity;
        Index band = none;
        Index* bands = column.bands.data();
        for (const double height : z_.subspan(index * y_.size(), y_.size())) {
            if (!(height >= bottom && height < top)) {
                band = static_cast<Index>(std::ranges::upper_bound(levels_, height) - levels_.begin());
                bottom = band > 0 ? levels_[band - 1] : -infinity;
                top = band < levels_.size() ? levels_[band] : infinity;
            }
            *bands++ = std::isnan(height) ? none : band;
        }
    }

    Corner corner(const Column& column, std::size_t row) const {
        return {x_[column.index], y_[y_.size() - 1 - row], z_[column.index * y_.size() + row],
                column.bands[row]};
    }

    void visitCells() {
        resetEdges(rungs_, y_.size());
        const Index* left = left_.bands.data();
        const Index* right = right_.bands.data();
        for (std::size_t row = 0, last = y_.size() - 1; row < last; ++row) {
            const Index band = left[row];
            if (band == left[row + 1] && band == right[row] && band == right[row + 1]) continue;
            linkCell(
                {corner(left_, row), corner(left_, row + 1), corner(right_, row + 1), corner(right_, row)},
                {&left_.edges[row], &rungs_[row + 1], &right_.edges[row], &rungs_[row]});
        }
    }

    /// Edge k runs from corner k to the next. A line enters where that climbs and leaves where it falls; the
    /// neighbouring cell walks the edge the other way, so the pieces join head to tail.
    void linkCell(const std::array<Corner, 4>& corners, const std::array<Index*, 4>& edges) {
        if (std::ranges::any_of(corners, [](const Corner& corner) { return corner.band == none; })) return;
        const auto from = [&](std::size_t edge) -> const Corner& { return corners[edge]; };
        const auto to = [&](std::size_t edge) -> const Corner& { return corners[(edge + 1) % 4]; };

        double centre = 0;
        for (std::size_t edge = 0; edge < 4; ++edge) {
            if (*edges[edge] == none) *edges[edge] = addCrossings(from(edge), to(edge));
            centre += from(edge).z / 4;
        }
        for (std::size_t entry = 0; entry < 4; ++entry) {
            for (Index level = from(entry).band; level < to(entry).band; ++level) {
                // The turn matters at a saddle only, where a high centre joins the two high corners.
                const std::size_t turn = centre >= levels_[level] ? 3 : 1;
                std::size_t exit = entry;
                while (level < to(exit).band || level >= from(exit).band) exit = (exit + turn) % 4;

                crossings_[*edges[entry] + (level - from(entry).band)].next =
                    *edges[exit] + (level - to(exit).band);
            }
        }
    }

    Index addCrossings(const Corner& from, const Corner& to) {
        const std::size_t first = crossings_.size();
        const auto [lowest, end] = std::minmax(from.band, to.band);
        if (first + (end - lowest) > crossings_.capacity()) reserve(2 * first + (end - lowest));
        for (Index level = lowest; level < end; ++level) {
            const double fraction = fractionAt(levels_[level], from.z, to.z);
            crossings_.push_back(
                {std::lerp(from.x, to.x, fraction), std::lerp(from.y, to.y, fraction), level});
        }
        return static_cast<Index>(first);
    }

    void reserve(std::size_t count) {
        if (count >= none) mxErrMsg(mxErrorNumber::outOfMemory);
        corvana::reserveArrayMemory(count, sizeof(Crossing));
        crossings_.reserve(count);
    }

    std::span<const double> x_, y_, z_, levels_;
    Column left_, right_;
    /// The edges between the two columns.
    std::vector<Index> rungs_;
    std::vector<Crossing> crossings_;
};

/// Appends the polyline that starts at a crossing, and unlinks it. A line through a point of the grid crosses
/// several edges there: the point is given once, and a line that is nothing else is dropped.
void takePolyline(std::vector<Crossing>& crossings, Index start, double level, std::vector<double>& matrix) {
    const std::size_t header = matrix.size();
    matrix.insert(matrix.end(), {level, 0});
    double count = 0;
    for (Index at = start; at != none; at = std::exchange(crossings[at].next, none)) {
        const Crossing& point = crossings[at];
        if (count > 0 && point.x == matrix.end()[-2] && point.y == matrix.back()) continue;
        matrix.push_back(point.x);
        matrix.push_back(point.y);
        ++count;
    }
    matrix[header + 1] = count;
    if (count < 2) matrix.resize(header);
}

ArrayPtr contourMatrix(std::vector<Crossing> crossings, std::span<const double> levels) {
    std::vector<std::vector<double>> byLevel(crossings.empty() ? 0 : levels.size());
    std::vector<bool> hasPrevious(crossings.size());
    for (const Crossing& crossing : crossings) {
        if (crossing.next != none) hasPrevious[crossing.next] = true;
    }
    // Once the open lines are taken from their heads, only loops are left.
    for (const bool loops : {false, true}) {
        for (Index start = 0; start < crossings.size(); ++start) {
            const Crossing& head = crossings[start];
            if (head.next != none && hasPrevious[start] == loops)
                takePolyline(crossings, start, levels[head.level], byLevel[head.level]);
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
