/*
 * Cuts the data of single lines out of numeric arrays. Each request is first described as a Cut,
 * which copyOut then carries out plane by plane through gather; where the source itself would
 * already be the answer, some of the exported functions lend it instead of copying.
 * DataTo2DLineMapper::producerFor chooses among these functions by comparing an array's shape with
 * the tuple's counts of lines and points, and binds its choice to the source, so that nothing is
 * copied until the producer is called.
 */
#include "objects/plotparser/data_transforms.h"

#include <cstring>

#include "bridge/frame.h"

namespace vqbuiltins {
namespace {

constexpr std::size_t colorPlanes = 3;

enum class Part { real, imaginary };

/// Evenly spaced elements of each of the source's planes, and the shape that they are given.
struct Cut {
    std::size_t rows = 1;
    std::size_t columns = 1;
    // Counted in elements within one plane, as the stride is: row 1 of a 3-by-4 matrix has first 1
    // and stride 3, which picks elements 1, 4, 7 and 10.
    std::size_t first = 0;
    std::size_t stride = 1;
    std::size_t planes = 1;
};

std::size_t planesOf(const mxArray* source) { return hasColorPlanes(source) ? colorPlanes : 1; }

// The planes stay at 1, so a 2-by-2-by-3 array becomes one column of 12 elements.
Cut everything(const mxArray* source) { return {.rows = numberOfElements(source)}; }

Cut columnOf(const mxArray* source, std::size_t column) {
    const std::size_t rows = mxGetM(source);
    return {.rows = rows, .first = column * rows, .planes = planesOf(source)};
}

Cut rowOf(const mxArray* source, std::size_t row) {
    const std::size_t planes = planesOf(source);
    // mxGetN counts the columns of the planes together: a 3-by-4-by-3 array has 12, hence 4 in
    // each plane.
    return {.columns = mxGetN(source) / planes, .first = row, .stride = mxGetM(source), .planes = planes};
}

/// Copies `count` items of `size` bytes that lie `distance` bytes apart.
void gather(std::byte* to, const std::byte* from, std::size_t count, std::size_t size, std::size_t distance) {
    if (distance == size) {
        std::memcpy(to, from, count * size);
        return;
    }
    for (std::size_t k = 0; k < count; ++k) std::memcpy(to + k * size, from + k * distance, size);
}

ArrayPtr copyOut(const mxArray* source, const Cut& cut, Part part = Part::real) {
    ArrayPtr result = mxCreateNumericArray({cut.rows, cut.columns, cut.planes}, mxGetClassID(source));
    const std::size_t count = cut.rows * cut.columns;
    if (count == 0) return result;

    const std::size_t elementSize = mxGetElementSize(source);
    const std::size_t partSize = mxGetElementSize(result.get());
    const std::span<const std::byte> bytes = mxBytes(source);
    // The two parts of a complex element lie side by side. For the imaginary parts of column 1 of
    // a 2-by-2 complex double matrix, reading starts at byte 2 * 16 + 8 = 40 and goes on in steps
    // of 16.
    const std::byte* from = bytes.data() + cut.first * elementSize + (part == Part::imaginary ? partSize : 0);
    std::byte* to = mxMutableBytes(result.get()).data();
    for (std::size_t plane = 0; plane < cut.planes; ++plane) {
        gather(to + plane * count * partSize, from + plane * (bytes.size() / cut.planes), count, partSize,
               cut.stride * elementSize);
    }
    return result;
}

Crvprotected_mxArray borrowOrCopyOut(const mxArray* source, const Cut& cut) {
    // The counts agree only when the cut leaves nothing out, such as column 0 of a column vector.
    // A complex source is copied even then, because the result must be real.
    const bool isWhole = cut.rows * cut.columns * cut.planes == numberOfElements(source);
    return isWhole && !mxIsComplex(source) ? Crvprotected_mxArray::borrow(source) : copyOut(source, cut);
}

}  // namespace

bool hasColorPlanes(const mxArray* array) {
    const std::span<const std::size_t> extents = mxGetDimensions(array);
    return extents.size() == 3 && extents[2] == colorPlanes;
}

Crvprotected_mxArray extractColumn(const mxArray* source, std::size_t column) {
    return borrowOrCopyOut(source, columnOf(source, column));
}

Crvprotected_mxArray extractRow(const mxArray* source, std::size_t row) {
    return borrowOrCopyOut(source, rowOf(source, row));
}

Crvprotected_mxArray toRowVector(const mxArray* source) {
    const std::size_t count = numberOfElements(source);
    if (mxIsComplex(source)) return copyOut(source, {.columns = count});
    if (mxIsVector(source) && mxGetM(source) == 1) return Crvprotected_mxArray::borrow(source);

    // The elements keep their order, so they can be shared.
    ArrayPtr row = mxCreateSharedDataCopy(source);
    mxSetDimensions(row.get(), {1, count});
    return row;
}

Crvprotected_mxArray extractElement(const mxArray* source, std::size_t index) {
    return copyOut(source, {.first = index, .planes = planesOf(source)});
}

Crvprotected_mxArray extractRealColumn(const mxArray* source) { return copyOut(source, everything(source)); }

Crvprotected_mxArray extractImagColumn(const mxArray* source) {
    return copyOut(source, everything(source), Part::imaginary);
}

Crvprotected_mxArray extractRealPartOfColumn(const mxArray* source, std::size_t column) {
    return copyOut(source, columnOf(source, column));
}

Crvprotected_mxArray extractImagPartOfColumn(const mxArray* source, std::size_t column) {
    return copyOut(source, columnOf(source, column), Part::imaginary);
}

Crvprotected_mxArray extractRealRow(const mxArray* source, std::size_t row) {
    return copyOut(source, rowOf(source, row));
}

AbstractPlotParser::Producer DataTo2DLineMapper::producerFor(const mxArray* source,
                                                             const PlotParser::TupleData& sizes,
                                                             std::size_t k) {
    const std::size_t rows = mxGetM(source);
    const std::size_t columns = mxGetN(source);
    const bool isComplex = mxIsComplex(source);
    // Columns are tried before rows, so square data is read by columns. When a scalar is paired
    // with a 1-by-4 vector, there are 4 lines of one point, and line k gets element k of the
    // vector here.
    if (columns == sizes.nLines && rows == sizes.nPoints) {
        return isComplex ? deferred<extractRealPartOfColumn>(source, k) : deferred<extractColumn>(source, k);
    }
    if (rows == sizes.nLines && columns == sizes.nPoints) {
        return isComplex ? deferred<extractRealRow>(source, k) : deferred<extractRow>(source, k);
    }
    if (!mxIsVector(source)) return nullptr;
    // A vector that fits neither way goes whole to each line, whatever `k` is: one X for several
    // columns of Y, or the scalar of a pair.
    return isComplex ? deferred<extractRealColumn>(source) : deferred<toRowVector>(source);
}

}  // namespace vqbuiltins
