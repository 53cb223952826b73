/*
 * Turns three coordinate grids, handed over one at a time, into the faces and vertices of a
 * surface mesh. The grid for component 0 must come first, since it builds the faces and allocates
 * the vertex matrix. The later grids only fill their own column of that matrix, and are refused if
 * their shape differs.
 */
#include <algorithm>

#include <corvana/grids.h>

namespace gui_objects {
namespace {

constexpr std::size_t coordinateCount = 3;

ArrayPtr quadrilaterals(std::size_t rows, std::size_t columns) {
    const std::size_t count = rows > 0 && columns > 0 ? (rows - 1) * (columns - 1) : 0;
    ArrayPtr faces = mxCreateDoubleMatrix(count, 4);
    auto entry = mxMutableElements<double>(faces.get()).begin();
    for (const std::size_t corner : {std::size_t{0}, rows, rows + 1, std::size_t{1}}) {
        for (std::size_t face = 0; face < count; ++face) {
            // Steps over the last vertex of every column, where no face begins. With 3 rows, faces
            // 0, 1 and 2 start at vertices 1, 2 and 4. With one row the count is 0, so the
            // division is never reached.
            const std::size_t firstVertex = face + face / (rows - 1) + 1;
            *entry++ = static_cast<double>(firstVertex + corner);
        }
    }
    return faces;
}

}  // namespace

bool convert_XYZ_to_FaceVertex(FaceVertexDescriptor& descriptor, const mxArray* grid, std::size_t component) {
    if (component >= coordinateCount || !mxIsNumeric(grid) || mxIsComplex(grid) || mxIsSparse(grid))
        return false;
    const std::size_t count = mxGetNumberOfElements(grid);
    if (component == 0) {
        descriptor = {quadrilaterals(mxGetM(grid), mxGetN(grid)),
                      mxCreateDoubleMatrix(count, coordinateCount), mxGetM(grid)};
    }
    mxArray* vertices = descriptor.vertices.get();
    // The row count is compared besides the total, because a 2 by 6 and a 3 by 4 grid have equally
    // many elements.
    if (!vertices || mxGetM(grid) != descriptor.gridRows || count != mxGetM(vertices)) return false;

    const ArrayPtr coordinates = mxMustBeFullDouble(grid);
    std::ranges::copy(mxElements<double>(coordinates.get()),
                      mxMutableElements<double>(vertices).subspan(component * count).begin());
    return true;
}

}  // namespace gui_objects
