// surface(Z), surface(Z, C), surface(X, Y, Z) and surface(X, Y, Z, C).
#include <numeric>

#include "objects/objectfactory/object_factory.h"

namespace vqbuiltins::surfacefactory {
namespace {

using InvalidInputArguments = Message<"CORVANA:vq:surface", "InvalidInputArguments">;

/// The elements count from 1.
ArrayPtr makeDefaultGridVector(std::size_t rows, std::size_t columns) {
    ArrayPtr grid = mxCreateDoubleMatrix(rows, columns);
    const std::span<double> elements = mxMutableElements<double>(grid.get());
    // Fills in storage order, so 1-by-4 and 4-by-1 both hold 1, 2, 3, 4. With no elements the grid
    // stays empty.
    std::iota(elements.begin(), elements.end(), 1.0);
    return grid;
}

class VQSurfaceFactory final : public objectfactory::VQObjectFactory {
public:
    VQSurfaceFactory() : VQObjectFactory("corvana.graphics.primitive", "Surface") {}

private:
    /// The colours are empty until they are given or taken from the heights.
    struct Data {
        Crvprotected_mxArray x, y, z, c;
    };

    void doConvertArgumentsToPVPairsList(const objectfactory::ArgumentList& args,
                                         std::size_t count) override {
        // Tested before the arguments are read, as the readers index them by position without
        // looking at the upper bound.
        if (count > 4) raiseError<InvalidInputArguments>();
        if (count == 0) return setPropertyListForCurrentObject({});
        const Data data = count <= 2 ? readHeights(args, count) : readGrid(args, count);
        setPropertyListForCurrentObject({mxCreateString("XData"), data.x, mxCreateString("YData"), data.y,
                                         mxCreateString("ZData"), data.z, mxCreateString("CData"),
                                         data.c ? data.c : data.z});
    }

    Data readHeights(const objectfactory::ArgumentList& args, std::size_t count) {
        Data data{.z = args[0]};
        // X and Y are still null here; the call needs all three slots even though only the heights
        // were given.
        if (!mxIsNumeric(data.z.get())) prepareDataArguments(data.x, data.y, data.z);
        // Characters are kept as the caller gave them; other colours must pass the conversion
        // check.
        if (count == 2) data.c = mxIsChar(args[1].get()) ? args[1] : checkDoubleConvertible(args[1]);
        // Built after the conversion, because its size must follow the final heights. A 3-by-5 Z
        // gets an X of 1 to 5 in a row and a Y of 1 to 3 in a column, replacing whatever the two
        // held.
        data.x = makeDefaultGridVector(1, mxGetN(data.z.get()));
        data.y = makeDefaultGridVector(mxGetM(data.z.get()), 1);
        return data;
    }

    Data readGrid(const objectfactory::ArgumentList& args, std::size_t count) {
        Data data{.x = args[0], .y = args[1], .z = args[2]};
        // One non-numeric coordinate sends all three through the conversion together, while
        // numeric ones are used as given.
        if (!mxIsNumeric(data.x.get()) || !mxIsNumeric(data.y.get()) || !mxIsNumeric(data.z.get()))
            prepareDataArguments(data.x, data.y, data.z);
        if (count == 4) data.c = args[3];
        return data;
    }
};

}  // namespace
}  // namespace vqbuiltins::surfacefactory

void createSurface(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    vqbuiltins::surfacefactory::VQSurfaceFactory factory;
    vqbuiltins::objectfactory::runFactoryGateway(factory, nlhs, plhs, nrhs, prhs);
}
