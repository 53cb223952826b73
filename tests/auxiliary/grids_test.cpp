/*
 * Drives the contourc and convertXYZToFaceVertex built-ins by name and checks the numbers, shapes
 * and error identifiers they give back. The contour tests share a fixture that decodes the packed
 * contour matrix into polylines, which its other helpers reduce to unordered point sets or to the
 * levels that produced a line. Small grids with hand-computed answers pin interpolation, saddles,
 * NaN and overflow, while a larger pseudo-random grid is checked against an independent count of
 * edge crossings. Coordinates are one-based, x along columns and y along rows, unless a call
 * passes its own axes.
 */
#include <cmath>
#include <limits>
#include <set>

#include "support/builtin_test.h"
#include "support/numbers.h"

namespace corvana::testing {
namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

using Point = std::pair<double, double>;
using Shapes = std::set<std::set<Point>>;

// One decoded contour line. Its points are (x, y) pairs in stored order, and a closed line repeats
// its first point at the end.
struct Polyline {
    double level;
    std::vector<Point> points;
};

class Contours : public BuiltinTest {
protected:
    std::vector<Polyline> trace(ListView<Value> inputs) {
        const Value matrix = builtin(1, "contourc", inputs)[0];
        EXPECT_EQ(mxGetM(matrix), 2U);
        const std::vector<double> entries = toNumbers(matrix);
        std::vector<Polyline> lines;
        for (std::size_t at = 0; at < entries.size(); at += 2) {
            Polyline& line = lines.emplace_back(Polyline{entries[at]});
            // A line is stored as a header column (level, count) followed by count columns of (x,
            // y). For a header at entry 0 with count 2, this loop reads entries 2 to 5 and leaves
            // the index on 4; the outer step then moves it to 6, the next header. The checked at()
            // makes a count that overruns the matrix throw instead of reading past its end.
            for (double left = entries[at + 1]; left > 0; --left, at += 2)
                line.points.emplace_back(entries.at(at + 2), entries.at(at + 3));
        }
        return lines;
    }

    // Sets drop the order of lines, the direction of each line and the repeated end point of a
    // loop, so tests that use this state only which points belong together.
    Shapes shapes(ListView<Value> inputs) {
        Shapes found;
        for (const Polyline& line : trace(inputs)) found.emplace(line.points.begin(), line.points.end());
        return found;
    }

    // Gives one entry per line, not per requested level: a level without a line is missing, and a
    // level with two lines would appear twice.
    Value levels(ListView<Value> inputs) {
        std::vector<double> found;
        for (const Polyline& line : trace(inputs)) found.push_back(line.level);
        return row(found);
    }
};

TEST_F(Contours, PointsAreAtTheirTrueCoordinates) {
    const Value z = rows({{0, 0}, {4, 8}, {8, 8}});
    // The level is written twice because a scalar would be read as a number of levels. In column 1
    // the value 2 lies halfway from 0 to 4, giving y = 1.5; in column 2 it is a quarter of the way
    // from 0 to 8, giving y = 1.25.
    EXPECT_EQ(shapes({z, row({2, 2})}), (Shapes{{{1, 1.5}, {2, 1.25}}}));
    // The same crossings mapped through explicit axes: y = 1.5 lies halfway from 10 to 20, hence
    // 15. The x axis runs downwards from 5 to 3, which is allowed.
    EXPECT_EQ(shapes({row({5, 3}), row({10, 20, 100}), z, row({2, 2})}), (Shapes{{{5, 15}, {3, 12.5}}}));
}

TEST_F(Contours, ACircleIsOneClosedLineOfNeighbouringPointsForEachLevel) {
    std::vector<double> heights;
    // Column-major order: k / 21 is the column and k % 21 the row, so the height is the distance
    // from column 13, row 11 in one-based terms. Level 5 passes exactly through grid points, for
    // example 3 columns and 4 rows from the centre.
    for (int k = 0; k < 21 * 25; ++k) heights.push_back(std::hypot(k / 21 - 12, k % 21 - 10));
    const std::vector<Polyline> lines = trace({reshaped(row(heights), {21, 25}), row({5, 5.1, 8.5})});
    ASSERT_EQ(lines.size(), 3U);
    for (const auto& [level, points] : lines) {
        EXPECT_EQ(points.front(), points.back());
        double length = 0;
        for (std::size_t k = 1; k < points.size(); ++k) {
            // A contour through a grid point meets several edges at the same place, which must not
            // leave repeated neighbours in the line.
            EXPECT_NE(points[k], points[k - 1]);
            EXPECT_NEAR(std::hypot(points[k].first - 13, points[k].second - 11), level, 0.05);
            length +=
                std::hypot(points[k].first - points[k - 1].first, points[k].second - points[k - 1].second);
        }
        // The summed steps over the radius come close to two pi only if the line goes round once
        // and does not jump back and forth.
        EXPECT_NEAR(length / level, 6.28, 0.06);
    }
}

TEST_F(Contours, TheCentreDecidesASaddle) {
    const Value z = rows({{4, 0}, {0, 4}});
    // The four corners average 2. At level 3 the centre is below the level, so each high corner is
    // cut off by itself; at level 1 the centre is above it, so the two low corners are cut off
    // instead.
    EXPECT_EQ(shapes({z, row({3, 3})}), (Shapes{{{1.25, 1}, {1, 1.25}}, {{1.75, 2}, {2, 1.75}}}));
    EXPECT_EQ(shapes({z, row({1, 1})}), (Shapes{{{1.75, 1}, {2, 1.25}}, {{1, 1.75}, {1.25, 2}}}));
}

TEST_F(Contours, NanCutsALineAndInfinityDoesNot) {
    // The scalar 1 asks for one level, which falls midway between the finite extremes 0 and 2.
    // Both cells that touch the NaN in column 3 are skipped, so the line stops at x = 2 and
    // resumes at x = 4.
    EXPECT_EQ(shapes({rows({{0, 0, nan, 0, 0}, {2, 2, 2, 2, 2}}), 1}),
              (Shapes{{{1, 1.5}, {2, 1.5}}, {{4, 1.5}, {5, 1.5}}}));
    // The infinity is left out of the range, so the level is still 1. On the edge from 0 to
    // infinity the crossing falls at the finite end, y = 1.
    EXPECT_EQ(shapes({rows({{0, 0}, {2, infinity}}), 1}), (Shapes{{{1, 1.5}, {2, 1}}}));
    // The difference of these heights, 2e308, overflows a double, yet the crossing must still come
    // out halfway.
    EXPECT_EQ(shapes({rows({{-1e308, -1e308}, {1e308, 1e308}}), 1}), (Shapes{{{1, 1.5}, {2, 1.5}}}));
}

TEST_F(Contours, EachCrossingOfAnEdgeIsOnALineThatGoesFromCellToCell) {
    // Rough heights with holes: cells that span several levels, saddles, and lines that run along the
    // columns.
    constexpr std::size_t rowCount = 37, columnCount = 41;
    std::vector<double> heights;
    unsigned seed = 12345;
    for (std::size_t k = 0; k < rowCount * columnCount; ++k) {
        // Unsigned arithmetic wraps by definition, so the fixed seed yields the same heights in
        // each run.
        seed = seed * 1103515245 + 12345;
        const double height = (seed >> 8U) % 100000 / 10000.0;
        const std::size_t column = k / rowCount;
        // Neighbouring columns of 4.9 and 5.2 make level 5 run between them along the column, and
        // each 23rd entry is a hole.
        heights.push_back(k % 23 == 5 ? nan : column % 9 == 4 ? 4.9 : column % 9 == 5 ? 5.2 : height);
    }
    const std::vector<double> levelList = {1.5, 2.5, 3.5, 4.5, 5, 5.5, 6.5, 7.5, 8.5};
    const auto at = [&](std::size_t row, std::size_t column) { return heights[column * rowCount + row]; };
    const auto hasNan = [&](std::size_t row, std::size_t column) {
        return std::isnan(at(row, column)) || std::isnan(at(row + 1, column)) ||
               std::isnan(at(row, column + 1)) || std::isnan(at(row + 1, column + 1));
    };
    const auto levelsBetween = [&](double from, double to) {
        return std::ranges::count_if(levelList, [&](double level) {
            // The interval is half open, so a height equal to the level counts as above it: an
            // edge from 4.9 to 5 crosses level 5, while one from 5 to 5.2 does not.
            return std::min(from, to) < level && level <= std::max(from, to);
        });
    };
    // An edge is traced when one of its cells has no NaN.
    std::size_t expected = 0;
    for (std::size_t column = 0; column < columnCount; ++column) {
        for (std::size_t row = 0; row < rowCount; ++row) {
            const bool up = row + 1 < rowCount, right = column + 1 < columnCount;
            // The bounds tests must come before hasNan, which reads the next row and column as
            // well. The condition is a single "or", so an edge shared by two usable cells is
            // counted once.
            if (up && ((column > 0 && !hasNan(row, column - 1)) || (right && !hasNan(row, column))))
                expected += levelsBetween(at(row, column), at(row + 1, column));
            if (right && ((row > 0 && !hasNan(row - 1, column)) || (up && !hasNan(row, column))))
                expected += levelsBetween(at(row, column), at(row, column + 1));
        }
    }

    std::size_t found = 0;
    for (const auto& [level, points] :
         trace({reshaped(row(heights), {rowCount, columnCount}), row(levelList)})) {
        ASSERT_GE(points.size(), 2U);
        // A loop stores its starting crossing twice, so one is taken off to count each crossing
        // once.
        found += points.size() - (points.front() == points.back() ? 1 : 0);
        for (std::size_t k = 0; k < points.size(); ++k) {
            const auto [x, y] = points[k];
            EXPECT_TRUE(x == std::floor(x) || y == std::floor(y)) << "off the edges at " << x << ", " << y;
            if (k == 0) continue;
            const auto [previousX, previousY] = points[k - 1];
            // Both points must fit within one cell: x values 3.5 and 4 give 4 - 3 = 1, whereas 2.5
            // and 3.5 give 4 - 2 = 2 and fail.
            EXPECT_LE(std::ceil(std::max(x, previousX)) - std::floor(std::min(x, previousX)), 1);
            EXPECT_LE(std::ceil(std::max(y, previousY)) - std::floor(std::min(y, previousY)), 1);
        }
    }
    EXPECT_EQ(found, expected);
}

TEST_F(Contours, KeepsTheOrderOfItsLinesAndOfTheirPoints) {
    // Stored matrices are compared as they stand: the lines of a level come with the open ones first, each
    // from its head, and a loop starts where it always did.
    const Value z = rows({{0, 0, 0, 2, 2}, {0, 3, 0, 0, 2}, {0, 0, 0, 3, 0}, {2, 0, nan, 0, 0}});
    // The 3 at row 2, column 2 is ringed by closed loops at both levels. The 3 at row 3, column 4
    // gets an open line even at 2.5, because the cell to its lower left holds the NaN. As a
    // sample, level 1 lies a third of the way from 0 to 3 in column 4, hence y = 7/3.
    const std::vector<Polyline> expected = {
        {1, {{1.5, 4}, {1, 3.5}}},
        {1, {{3.5, 1}, {4, 1.5}, {4.5, 2}, {4, 7.0 / 3}, {10.0 / 3, 3}}},
        {1, {{4, 11.0 / 3}, {14.0 / 3, 3}, {5, 2.5}}},
        {1, {{4.0 / 3, 2}, {2, 8.0 / 3}, {8.0 / 3, 2}, {2, 4.0 / 3}, {4.0 / 3, 2}}},
        {2.5, {{4, 19.0 / 6}, {25.0 / 6, 3}, {4, 17.0 / 6}, {23.0 / 6, 3}}},
        {2.5, {{11.0 / 6, 2}, {2, 13.0 / 6}, {13.0 / 6, 2}, {2, 11.0 / 6}, {11.0 / 6, 2}}},
    };
    const std::vector<Polyline> lines = trace({z, row({1, 2.5})});
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t k = 0; k < lines.size(); ++k) {
        EXPECT_EQ(lines[k].level, expected[k].level) << "line " << k;
        ASSERT_EQ(lines[k].points.size(), expected[k].points.size()) << "line " << k;
        for (std::size_t at = 0; at < lines[k].points.size(); ++at) {
            EXPECT_NEAR(lines[k].points[at].first, expected[k].points[at].first, 1e-12) << "line " << k;
            EXPECT_NEAR(lines[k].points[at].second, expected[k].points[at].second, 1e-12) << "line " << k;
        }
    }
}

TEST_F(Contours, ChoosesLevels) {
    const Value z = rows({{0, 0}, {6, 6}});
    // A fractional count is cut to 2, and two levels split the range 0 to 6 into three equal
    // parts.
    EXPECT_EQ(levels({z, 2.7}), row({2, 4}));
    EXPECT_EQ(levels({z, row({5, 5})}), row({5}));
    // Levels come out sorted, and 9 has no line because it is above the highest value.
    EXPECT_EQ(levels({z, row({3, 1, 9, 2})}), row({1, 2, 3}));
    EXPECT_EQ(levels({z}), row({1, 2, 3, 4, 5}));
    EXPECT_TRUE(
        isNear(levels({rows({{-0.33, 1.07}, {-0.33, 1.07}})}), row({-0.2, 0, 0.2, 0.4, 0.6, 0.8, 1})));
    // The range overflows a double here too, and the automatic choice must still end with usable
    // levels.
    EXPECT_EQ(trace({rows({{-1e308, -1e308}, {1e308, 1e308}})}).size(), 3U);
}

TEST_F(Contours, DegenerateInputGivesNoLines) {
    const Value z = rows({{0, 0}, {6, 6}});
    // In order: no data, no levels, a count that is cut to 0, a flat surface, and a grid without a
    // finite value. Each gives a 2-by-0 matrix, even when no output is requested.
    const std::vector<Value> cases[] = {
        {empty()}, {z, empty()}, {z, 0.5}, {rows({{1, 1}, {1, 1}})}, {rows({{nan, infinity}, {nan, nan}})}};
    for (const auto& inputs : cases)
        EXPECT_EQ(builtin(0, "contourc", inputs).at(0), Value(mxCreateDoubleMatrix(2, 0)));
}

TEST_F(Contours, RejectsBadInput) {
    const Value z = rows({{1, 2, 3}, {4, 5, 6}}), x = row({1, 2, 3}), y = row({2, 1});
    // Some inputs break two rules and so fix the order of the checks: a sparse matrix with a
    // logical is reported as not full, and an x of 1, 1, NaN as not finite rather than not
    // monotone. When both lengths are wrong, a joint identifier replaces the separate ones for x
    // and y.
    expectErrors("contourc",
                 {
                     {{z, true}, "CORVANA:contourc:InputsMustBeDouble"},
                     {{sparse(z), true}, "CORVANA:contourc:InputsMustBeFull"},
                     {{withImaginary(z, z)}, "CORVANA:contourc:InputsMustBeReal"},
                     {{reshaped(z, {1, 2, 3})}, "CORVANA:contourc:InputsMustHaveAtMost2Dimensions"},
                     {{x}, "CORVANA:contourc:ZMustBeAtLeast2x2Matrix"},
                     {{1, y, z}, "CORVANA:contourc:XMustBeVector"},
                     {{x, z, z}, "CORVANA:contourc:YMustBeVector"},
                     {{z, z}, "CORVANA:contourc:LMustBeVectorOrScalar"},
                     {{y, x, z}, "CORVANA:contourc:LengthOfXandYMustMatchColsAndRowsInZ"},
                     {{empty(), y, z}, "CORVANA:contourc:LengthOfXMustMatchColsInZ"},
                     {{x, x, z}, "CORVANA:contourc:LengthOfYMustMatchRowsInZ"},
                     {{row({1, 1, nan}), y, z}, "CORVANA:contourc:XMustBeFinite"},
                     {{x, row({1, infinity}), z}, "CORVANA:contourc:YMustBeFinite"},
                     {{z, nan}, "CORVANA:contourc:LMustBeFinite"},
                     {{row({1, 3, 2}), y, z}, "CORVANA:contourc:XMustBeUniqueMonotone"},
                     {{x, row({1, 1}), z}, "CORVANA:contourc:YMustBeUniqueMonotone"},
                     {{z, -1}, "CORVANA:contourc:NMustBeNonNegative"},
                     {{z, 2e9}, "CORVANA:vqbuiltins:OutOfMemory"},
                     {{z, 1e300}, "CORVANA:vqbuiltins:OutOfMemory"},
                 });
}

using FacesAndVertices = BuiltinTest;

TEST_F(FacesAndVertices, EachCellIsAFace) {
    const Value x = rows({{1, 2, 3}, {1, 2, 3}}), y = as(mxClassID::int8, rows({{7, 7, 7}, {8, 8, 8}}));
    const std::vector<Value> mesh = builtin(2, "convertXYZToFaceVertex", {x, y});
    // Vertices are numbered down the columns, and z is filled with 0 when omitted. The first face
    // goes round its cell as 1, 3, 4, 2, so that neighbouring corners follow each other.
    EXPECT_EQ(mesh[0], rows({{1, 7, 0}, {1, 8, 0}, {2, 7, 0}, {2, 8, 0}, {3, 7, 0}, {3, 8, 0}}));
    EXPECT_EQ(mesh[1], rows({{1, 3, 4, 2}, {3, 5, 6, 4}}));
    EXPECT_EQ(call("convertXYZToFaceVertex", 1, 2, 3), row({1, 2, 3}));
    expectErrors("convertXYZToFaceVertex",
                 {
                     {{sparse(x), y}, "CORVANA:convertXYZToFaceVertex:InvalidXData"},
                     {{x, reshaped(y, {3, 2}), "z"}, "CORVANA:convertXYZToFaceVertex:InvalidYData"},
                     {{x, y, column({1, 2})}, "CORVANA:convertXYZToFaceVertex:InvalidZData"},
                 });
}

}  // namespace
}  // namespace corvana::testing
