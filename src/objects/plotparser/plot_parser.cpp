// The data tuples of plot: Y alone, or X and Y.
#include <corvana/string_array.h>
#include <vqbuiltins/plot_parser.h>

#include "bridge/frame.h"
#include "objects/plotparser/data_transforms.h"
#include "objects/plotparser/diagnostics.h"

namespace vqbuiltins {
namespace {

using Talvenor::String::isNonMissingScalarText;
using TupleData = PlotParser::TupleData;

using DataPairsMismatch = Message<"CORVANA:plot", "DataPairsMismatch">;
using DataDimensionError = Message<"CORVANA:plot", "DataDimensionError">;
using ImaginaryPartsIgnored = Message<"CORVANA:plot", "ImaginaryPartsOfXAndOrYIgnored">;

constexpr std::string_view component = "CORVANA:plot";

/// A scalar goes with each element of the other vector, which makes lines of one point.
TupleData sizeVectors(std::size_t xLength, std::size_t yLength) {
    // Two scalars end here too, as one line of one point.
    if (xLength == yLength) return {1, xLength, true};
    // Lengths 1 and 4 give 4 lines of one point; lengths 3 and 4 give a size that is not valid.
    return {std::max(xLength, yLength), 1, xLength == 1 || yLength == 1};
}

// Two vectors need only equal lengths, so a row goes with a column. A vector beside a matrix sets
// the number of points: 5 elements and a 5-by-3 matrix make 3 lines. Two matrices must have the
// same shape and are read by columns.
TupleData sizePair(const mxArray* x, const mxArray* y) {
    if (mxIsEmpty(x) || mxIsEmpty(y)) return {};
    if (mxIsVector(x) && mxIsVector(y)) return sizeVectors(numberOfElements(x), numberOfElements(y));
    if (mxIsVector(x)) return sizeLinesOf(y, numberOfElements(x));
    if (mxIsVector(y)) return sizeLinesOf(x, numberOfElements(y));
    return {mxGetN(x), mxGetM(x), mxGetM(x) == mxGetM(y) && mxGetN(x) == mxGetN(y)};
}

}  // namespace

PlotParser::PlotParser() {
    packageName = "corvana.graphics.chart.primitive";
    className = "Line";
    colorPropertyName = "Color";
}

PlotParser::PlotParser(const PlotParser&) = default;
PlotParser& PlotParser::operator=(const PlotParser&) = default;
PlotParser::~PlotParser() = default;

// Answers the index of the first argument not yet used, or `first` itself when the leading array
// is rejected. For `x, y, "r"` it starts at 0 and answers 3; for `y, "r"` it answers 2.
int PlotParser::processCurrentTuple(int first, int last, const mxArray* const* args) {
    // Only the second argument tells whether the first is X or Y.
    int next = first + 1;
    // The second argument is validated before the first, because validation also notes the data's
    // kind under its dimension. Text gives null here.
    const mxArray* second = next < last ? validateDataArgument(args[next], Dimension::y) : nullptr;
    const mxArray* leading = validateDataArgument(args[first], second ? Dimension::x : Dimension::y);
    // The error goes by position, so it speaks of the first input even where that was tried as Y.
    if (!leading) recordError(invalidCoordinate(component, Dimension::x));
    if (!leading || !ensureFull2D(leading)) return first;

    if (second) {
        ++next;
        // takeLineSpec moves `next` past the text, so the value returned below includes it.
        if (ensureFull2D(second)) processPair(leading, second, takeLineSpec(next, last, args));
    } else if (next == last || isNonMissingScalarText(args[next])) {
        processYAlone(leading, takeLineSpec(next, last, args));
    } else {
        recordError(invalidCoordinate(component, Dimension::y));
    }
    return next;
}

/// Complex numbers are drawn in the plane; real ones get no X data.
void PlotParser::processYAlone(const mxArray* y, std::string_view lineSpec) {
    if (!allowSingleDataForm) return recordError(diagnostic<DataPairsMismatch>());
    // Y alone must be the only tuple, so both forms are closed after it. This comes before the
    // test for emptiness, so an empty Y counts too.
    allowSingleDataForm = allowDataPairs = false;
    if (mxIsEmpty(y)) return;

    const bool isVector = mxIsVector(y);
    // A vector is one line whichever way it lies, and a 5-by-3 matrix is 3 lines.
    const std::span<SingleLine> added = appendLines(isVector ? 1 : mxGetN(y), lineSpec);
    for (std::size_t k = 0; k < added.size(); ++k) {
        SingleLine& line = added[k];
        if (!mxIsComplex(y)) {
            line.setYDataTransform(isVector ? deferred<toRowVector>(y) : deferred<extractColumn>(y, k));
        } else if (isVector) {
            // For 1+2i and 3+4i, X becomes 1, 3 and Y becomes 2, 4.
            line.setXDataTransform(deferred<extractRealColumn>(y));
            line.setYDataTransform(deferred<extractImagColumn>(y));
        } else {
            line.setXDataTransform(deferred<extractRealPartOfColumn>(y, k));
            line.setYDataTransform(deferred<extractImagPartOfColumn>(y, k));
        }
    }
}

void PlotParser::processPair(const mxArray* x, const mxArray* y, std::string_view lineSpec) {
    if (!allowDataPairs) return recordError(diagnostic<DataPairsMismatch>());
    // Further pairs may follow, but no Y alone.
    allowSingleDataForm = false;
    // Two empty arrays draw nothing. If just one is empty, sizePair finds no valid size and a
    // length error is recorded.
    if (mxIsEmpty(x) && mxIsEmpty(y)) return;
    if (const TupleData sizes = sizeTuple(x, y); sizes.valid) mapData(sizes, x, y, lineSpec);
}

bool PlotParser::ensureFull2D(const mxArray*& data) {
    if (mxGetDimensions(data).size() > 2) {
        recordError(diagnostic<DataDimensionError>());
        return false;
    }
    // Replaces the caller's pointer, because the transforms read the elements of a full array
    // directly. Whatever follows must use the new pointer.
    data = makeFull(data);
    return true;
}

TupleData PlotParser::sizeTuple(const mxArray* x, const mxArray* y) {
    const TupleData sizes = sizePair(x, y);
    if (!sizes.valid) {
        recordError(lengthMismatch());
    } else if (mxIsComplex(x) || mxIsComplex(y)) {
        warning = diagnosticAs<ImaginaryPartsIgnored>("CORVANA:plot:IgnoreImaginaryXYPart");
    }
    return sizes;
}

// The lines come back so that a derived parser can add further data to them, as Plot3Parser does
// with Z.
std::span<PlotParser::SingleLine> PlotParser::mapData(const TupleData& sizes, const mxArray* x,
                                                      const mxArray* y, std::string_view lineSpec) {
    const std::span<SingleLine> added = appendLines(sizes.nLines, lineSpec);
    DataTo2DLineMapper::mapDataHelper<&SingleLine::setXDataTransform>(added, sizes, x);
    DataTo2DLineMapper::mapDataHelper<&SingleLine::setYDataTransform>(added, sizes, y);
    return added;
}

std::span<PlotParser::SingleLine> PlotParser::appendLines(std::size_t count, std::string_view lineSpec) {
    lines.insert(lines.end(), count, SingleLine{.lineSpec = std::string(lineSpec)});
    // The span covers just the new lines. A later append may move the storage, so it must be used
    // before then.
    return std::span(lines).last(count);
}

std::string PlotParser::takeLineSpec(int& next, int last, const mxArray* const* args) {
    // `next` moves only if there is a text to take; otherwise the LineSpec is empty and the
    // argument is left for the caller.
    return next < last && isNonMissingScalarText(args[next]) ? nameText(args[next++]) : "";
}

}  // namespace vqbuiltins
