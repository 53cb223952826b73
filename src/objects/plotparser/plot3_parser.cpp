/*
 * Reads tuples of X, Y, Z and an optional LineSpec into lines. processCurrentTuple validates the
 * three arrays, and sizeTuple3D sizes X and Y as plot does before fitting Z to them. mapData then
 * appends the lines with X and Y, and Z is added to those same lines.
 */
#include "objects/plotparser/plot3_parser.h"

#include "bridge/frame.h"
#include "objects/plotparser/data_transforms.h"
#include "objects/plotparser/diagnostics.h"

namespace vqbuiltins {
namespace {

using TupleData = PlotParser::TupleData;

/// Z may turn one line into several, and decides whether two matrices are read by columns or by rows.
TupleData fitZ(const TupleData& pair, const mxArray* z, bool pairIsOfMatrices) {
    // With X and Y of 5 elements, a 5-by-3 Z gives 3 lines that share X and Y.
    if (pair.nLines == 1) return sizeLinesOf(z, pair.nPoints);
    if (!mxIsVector(z)) {
        const TupleData sizes = sizeLinesOf(z, pair.nPoints);
        return sizes.nLines == pair.nLines ? sizes : TupleData();
    }
    if (numberOfElements(z) == pair.nPoints) return pair;
    // Matrices X and Y of 4 by 3 count as 3 lines of 4 points. A vector Z of 3 elements turns that
    // into 4 lines of 3 points, read by rows.
    return {.nLines = pair.nPoints,
            .nPoints = pair.nLines,
            .valid = pairIsOfMatrices && numberOfElements(z) == pair.nLines};
}

}  // namespace

int Plot3Parser::processCurrentTuple(int first, int last, const mxArray* const* args) {
    int next = first + 3;
    if (next > last) {
        recordError(tooFewInputs());
        return first;
    }
    const mxArray* x = validateDataArgument(args[first], Dimension::x);
    const mxArray* y = validateDataArgument(args[first + 1], Dimension::y);
    const mxArray* z = validateDataArgument(args[first + 2], Dimension::z);
    if (const std::optional<Diagnostic> rejected = firstRejected("CORVANA:plot3", {x, y, z})) {
        recordError(*rejected);
        return next;
    }
    if (!ensureFull2D(x) || !ensureFull2D(y) || !ensureFull2D(z)) return next;

    const std::string lineSpec = takeLineSpec(next, last, args);
    // Only a wholly empty tuple is passed over in silence, and only after its LineSpec has been
    // taken, so that `next` lies beyond it.
    if (mxIsEmpty(x) && mxIsEmpty(y) && mxIsEmpty(z)) return next;
    if (const TupleData sizes = sizeTuple3D(x, y, z); sizes.valid) {
        DataTo2DLineMapper::mapDataHelper<&SingleLine::addTransform>(mapData(sizes, x, y, lineSpec), sizes,
                                                                     z);
    }
    return next;
}

TupleData Plot3Parser::sizeTuple3D(const mxArray* x, const mxArray* y, const mxArray* z) {
    const TupleData pair = sizeTuple(x, y);
    // sizeTuple has already recorded the error.
    if (!pair.valid) return pair;

    const TupleData sizes = fitZ(pair, z, !mxIsVector(x) && !mxIsVector(y));
    if (!sizes.valid) {
        // Also replaces the warning that sizeTuple gave for X and Y, whose wording leaves out Z.
        recordError(lengthMismatch());
    } else if (hasWarning() || mxIsComplex(z)) {
        warning = {"CORVANA:plot:IgnoreImaginaryXYZPart",
                   "Imaginary parts of complex X, Y, and/or Z arguments ignored"};
    }
    return sizes;
}

}  // namespace vqbuiltins
