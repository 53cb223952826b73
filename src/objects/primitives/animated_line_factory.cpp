// animatedline([x, y, [z,]] props...). The points are no properties: the new line is asked to add them.
#include <algorithm>

#include "bridge/external_call_adapter.h"
#include "objects/objectfactory/object_factory.h"

namespace vqbuiltins::animatedlinefactory {
namespace {

using IncorrectNumInputArgs = Message<"CORVANA:vanquil:AnimatedLine", "IncorrectNumInputArgs", Number>;
using AddPointsNoSparse = Message<"CORVANA:vanquil:AnimatedLine", "AddPointsNoSparse", Text>;
using AddPointsNoComplex = Message<"CORVANA:vanquil:AnimatedLine", "AddPointsNoComplex", Text>;
using AddPointsInvalidShape = Message<"CORVANA:vanquil:AnimatedLine", "AddPointsInvalidShape", Text>;
using AddPointsInvalidSizeXY =
    Message<"CORVANA:vanquil:AnimatedLine", "AddPointsInvalidSizeXY", Number, Number>;
using AddPointsInvalidSizeXYZ =
    Message<"CORVANA:vanquil:AnimatedLine", "AddPointsInvalidSizeXYZ", Number, Number, Number>;

/// A size in which a row and a column of the same length are equal.
struct Shape {
    // The smaller side, so 1-by-5 and 5-by-1 both give {1, 5}. A 0-by-0 array gives {0, 0}, but a
    // 1-by-0 one gives {0, 1} and so differs from it.
    std::size_t width;
    std::size_t length;

    bool operator==(const Shape&) const = default;
};

void checkFullAndReal(const mxArray* data, const char* name) {
    if (mxIsSparse(data)) raiseError<AddPointsNoSparse>(name);
    // Sparse data of any type is refused, while the question about complex values is put to
    // numeric data only.
    if (mxIsNumeric(data) && mxIsComplex(data)) raiseError<AddPointsNoComplex>(name);
}

Shape checkedVectorShape(const mxArray* data, const char* name) {
    std::size_t rows = 0;
    std::size_t columns = 0;
    getExternalCallAdapter().getSize(data, &rows, &columns);
    // Passes rows, columns and 0-by-0. A 0-by-3 array is refused, as neither side is 1 and not
    // both are 0.
    if (rows != 1 && columns != 1 && (rows != 0 || columns != 0)) raiseError<AddPointsInvalidShape>(name);
    return {std::min(rows, columns), std::max(rows, columns)};
}

/// `z` may be null.
void checkPoints(const mxArray* x, const mxArray* y, const mxArray* z) {
    checkFullAndReal(x, "X");
    checkFullAndReal(y, "Y");
    const Shape xShape = checkedVectorShape(x, "X");
    const Shape yShape = checkedVectorShape(y, "Y");
    if (z) {
        checkFullAndReal(z, "Z");
        const Shape zShape = checkedVectorShape(z, "Z");
        // Compares only X with Z, and Y follows below. Lengths 5, 4 and 5 therefore raise the
        // two-number message even though Z was given.
        if (xShape != zShape)
            raiseError<AddPointsInvalidSizeXYZ>(xShape.length, yShape.length, zShape.length);
    }
    if (xShape != yShape) raiseError<AddPointsInvalidSizeXY>(xShape.length, yShape.length);
}

// The line comes first in the inputs, as the object whose method is called, and its coordinates
// follow. No output is asked for.
void addPoints(mxInputs lineAndPoints) {
    omCallMethod("corvana.graphics.animation.AnimatedLine"_name, "addpoints"_name, COSGetPublicClient(), 0,
                 nullptr, lineAndPoints);
}

// Conversion only checks and keeps the coordinates. They reach the line after its creation, so
// createLineWithPoints must run after the arguments have been processed.
class VQAnimatedLineFactory final : public objectfactory::VQObjectFactory {
public:
    VQAnimatedLineFactory() : VQObjectFactory("corvana.graphics.animation", "AnimatedLine") {}

    Crvprotected_mxArray createLineWithPoints() {
        // The axes are configured before the line is created in them. X and Y are set together, so
        // testing X is enough; for two coordinates the last pointer is null.
        if (xData) configureParentAxes(zData ? 3 : 2, xData.get(), yData.get(), zData.get());
        Crvprotected_mxArray line = createCurrentObject();
        if (zData) {
            addPoints({line.get(), xData.get(), yData.get(), zData.get()});
        } else if (xData) {
            addPoints({line.get(), xData.get(), yData.get()});
        } else {
            // Without points the method is still called, with one empty 1-by-0 array standing for
            // all three coordinates.
            const ArrayPtr none = mxCreateDoubleMatrix(1, 0);
            addPoints({line.get(), none.get(), none.get(), none.get()});
        }
        return line;
    }

private:
    void doConvertArgumentsToPVPairsList(const objectfactory::ArgumentList& args,
                                         std::size_t count) override {
        // Leaves the three members null, which later means a line without points.
        if (count == 0) return;
        if (count != 2 && count != 3) raiseError<IncorrectNumInputArgs>(count);
        xData = args[0];
        yData = args[1];
        if (count == 3) zData = args[2];
        // With two arguments zData is still null, and checkPoints then compares X and Y alone.
        checkPoints(xData.get(), yData.get(), zData.get());
    }

    Crvprotected_mxArray xData;
    Crvprotected_mxArray yData;
    Crvprotected_mxArray zData;
};

}  // namespace
}  // namespace vqbuiltins::animatedlinefactory

void createAnimatedLine(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    using namespace vqbuiltins;
    animatedlinefactory::VQAnimatedLineFactory factory;
    objectfactory::ArgumentList args = objectfactory::borrowArguments(nrhs, prhs);
    // Fills the factory's coordinates and properties, both of which the creation below reads.
    factory.processArguments(args);
    objectfactory::storeIfRequested(nlhs, plhs, factory.createLineWithPoints());
}
