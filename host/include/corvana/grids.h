// Computations on grids: contour lines, round levels for them, and faces with vertices.
#pragma once

#include <cstddef>
#include <span>

#include <corvana/array.h>

namespace gui_objects {

/// A contour matrix. It has two rows, and for each polyline a column [level; count] followed by that many
/// points. A closed polyline repeats its first point. Lower levels come first.
class ContourResult {
public:
    /// 2-by-0 when nothing was traced.
    ArrayPtr release() { return matrix_ ? std::move(matrix_) : mxCreateDoubleMatrix(2, 0); }

private:
    friend class ContourEngine;

    ArrayPtr matrix_;
};

/// Traces the borders of the regions that are at least as high as a level. Cells with a NaN are left out.
class ContourEngine {
public:
    ContourEngine(std::size_t rows, std::size_t columns) : rows_(rows), columns_(columns) {}

    /// Says how many points to expect. More are no error.
    void allocWorkSpace(int points) { expectedPoints_ = points > 0 ? static_cast<std::size_t>(points) : 0; }

    /// Borrows the grid. Each column of `z` starts with the height at the last of `y`. No height is outside
    /// the range. Raises for sizes other than the engine's.
    void setXYZPtrsAndZMinMax(std::span<const double> x, std::span<const double> y, std::span<const double> z,
                              double zMin, double zMax);

    /// The levels must ascend.
    void plotContours(std::span<const double> levels, ContourResult& result) const;

private:
    std::size_t rows_;
    std::size_t columns_;
    std::size_t expectedPoints_ = 0;
    std::span<const double> x_, y_, z_;
    double zMin_ = 0;
    double zMax_ = 0;
};

namespace tickpicker {

/// Widens a range to multiples of the smallest step of 1, 2 or 5 times a power of ten that needs no more
/// than `most` ticks, and gives their count. Without such a step the range stays, with `fewest` ticks.
int calculateLinearTicks(double* low, double* high, int fewest, int most);

}  // namespace tickpicker

struct FaceVertexDescriptor {
    /// A row for each cell of the grid: the numbers of its four vertices, counted from 1.
    ArrayPtr faces;
    /// A row for each point of the grid, in storage order.
    ArrayPtr vertices;
    std::size_t gridRows = 0;
};

/// Enters one coordinate of all vertices. Component 0 comes first and lays out the faces. False for a grid
/// that is not of real, full numbers, or that differs in size from the first.
bool convert_XYZ_to_FaceVertex(FaceVertexDescriptor& descriptor, const mxArray* grid, std::size_t component);

}  // namespace gui_objects
