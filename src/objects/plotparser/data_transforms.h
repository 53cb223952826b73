// Cutting one line's data out of a full numeric array.
//
// Every result is real and of the source's class: of complex numbers it holds the real parts, unless the
// name says otherwise. Columns, rows and elements of a truecolour array keep its three planes.
#pragma once

#include <cstddef>

#include <vqbuiltins/plot_parser.h>

namespace vqbuiltins {

/// Three planes, of red, green and blue.
bool hasColorPlanes(const mxArray* array);

// These three borrow the source when it is already what they would give.
Crvprotected_mxArray extractColumn(const mxArray* source, std::size_t column);
Crvprotected_mxArray extractRow(const mxArray* source, std::size_t row);
Crvprotected_mxArray toRowVector(const mxArray* source);

Crvprotected_mxArray extractElement(const mxArray* source, std::size_t index);

// These are for complex sources. The first two give all elements as one column.
Crvprotected_mxArray extractRealColumn(const mxArray* source);
Crvprotected_mxArray extractImagColumn(const mxArray* source);
Crvprotected_mxArray extractRealPartOfColumn(const mxArray* source, std::size_t column);
Crvprotected_mxArray extractImagPartOfColumn(const mxArray* source, std::size_t column);
Crvprotected_mxArray extractRealRow(const mxArray* source, std::size_t row);

/// Puts a transform off until the data is wanted. The source must outlive the producer.
template <auto Transform, class... Index>
AbstractPlotParser::Producer deferred(const mxArray* source, Index... index) {
    return [=] { return Transform(source, index...); };
}

/// The matrix as lines of so many points: its columns if they are that long, else its rows.
inline PlotParser::TupleData sizeLinesOf(const mxArray* matrix, std::size_t points) {
    if (mxGetM(matrix) == points) return {mxGetN(matrix), points, true};
    return {mxGetM(matrix), points, mxGetN(matrix) == points};
}

namespace DataTo2DLineMapper {

/// The producer of line `k`'s share in one of a tuple's arrays; empty when the array fits no way.
AbstractPlotParser::Producer producerFor(const mxArray* source, const PlotParser::TupleData& sizes,
                                         std::size_t k);

/// Gives each line its share through one of the setters of SingleLine.
template <auto Install>
void mapDataHelper(std::span<AbstractPlotParser::SingleLine> lines, const PlotParser::TupleData& sizes,
                   const mxArray* source) {
    for (std::size_t k = 0; k < lines.size(); ++k) {
        if (auto producer = producerFor(source, sizes, k)) (lines[k].*Install)(std::move(producer));
    }
}

}  // namespace DataTo2DLineMapper
}  // namespace vqbuiltins
