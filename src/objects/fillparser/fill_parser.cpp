/*
 * Parses the arguments of fill and fill3, which come in tuples of coordinates followed by a
 * colour. Each processCurrentTuple checks the coordinates, lets the plot parser turn them into
 * lines, one for each polygon, and then has processColorArg colour just the lines that this tuple
 * added. Problems are recorded as diagnostics and not thrown, and the return value tells the
 * caller where the next tuple starts.
 */
#include "objects/fillparser/fill_parser.h"

#include "bridge/pv_pairs.h"
#include "objects/plotparser/data_transforms.h"
#include "objects/plotparser/diagnostics.h"

namespace vqbuiltins {
namespace {

using InvalidNumberOfArgs = Message<"CORVANA:vqbuiltins", "InvalidNumberOfArgs">;
using InvalidColorArgument = Message<"CORVANA:vqbuiltins", "InvalidColorArgument">;

constexpr std::string_view fillComponent = "CORVANA:fill";
constexpr std::string_view fill3Component = "CORVANA:fill3";

/// The first tuple starts at 0, or at 1 after a parent.
Diagnostic incompleteTuple(std::string_view component, int first) {
    if (first <= 1) return tooFewInputs();
    return diagnosticAs<InvalidNumberOfArgs>(corvana::concat(component, ":InvalidNumberOfArgs"));
}

Diagnostic tableNotSupported(std::string_view component) {
    return diagnosticAs<TableSyntaxNotSupported>(corvana::concat(component, ":TableSyntaxNotSupported"));
}

bool isRgbTriplet(const mxArray* color) {
    // Accepts 1-by-3 and 1-by-1-by-3. A 3-by-1 column is not a triplet and is treated as three
    // colour indices.
    return numberOfElements(color) == 3 && mxGetM(color) == 1 && (mxIsVector(color) || hasColorPlanes(color));
}

/// A row or a column, of indices or of truecolour values.
bool isColorVector(const mxArray* color) {
    const std::span<const std::size_t> extents = mxGetDimensions(color);
    // With colour planes, 1-by-N-by-3 and N-by-1-by-3 count as vectors of N colours.
    return mxIsVector(color) || (hasColorPlanes(color) && (extents[0] == 1 || extents[1] == 1));
}

Crvprotected_mxArray noColorData() { return mxCreateDoubleMatrix(0, 0); }

}  // namespace

FillParser::FillParser() {
    packageName = "corvana.graphics.primitive";
    className = "Patch";
    colorPropertyName = "FaceColor";
    // processNumericColor adds its two transforms to each polygon in this same order, face colour
    // and then colour data; keep the two in step.
    extraDataNames.insert(extraDataNames.end(), {"FaceColor", "CData"});
}

int FillParser::processCurrentTuple(int first, int last, const mxArray* const* args) {
    const int next = first + 3;
    // last is exclusive: a tuple from 0 needs last to be at least 3. An incomplete tuple returns
    // first, so nothing is consumed, while a rejected one below is skipped by returning next.
    if (next > last) {
        recordError(incompleteTuple(fillComponent, first));
        return first;
    }
    const mxArray* x = validateDataArgument(args[first], Dimension::x);
    const mxArray* y = validateDataArgument(args[first + 1], Dimension::y);
    if (const std::optional<Diagnostic> rejected = firstRejected(fillComponent, {x, y})) {
        recordError(*rejected);
        return next;
    }
    // Taken before the base parser adds lines, so that the colour does not touch polygons of
    // earlier tuples.
    const std::size_t firstLine = getNumberOfLines();
    // The range ends before the colour, so the base parser sees only x and y.
    PlotParser::processCurrentTuple(first, first + 2, args);
    // After an error the lines may be incomplete, and matching a colour against them could only
    // add a misleading second error.
    if (isErrorFree()) processColorArg(args[first + 2], firstLine);
    return next;
}

int Fill3Parser::processCurrentTuple(int first, int last, const mxArray* const* args) {
    const int next = first + 4;
    if (next > last) {
        recordError(incompleteTuple(fill3Component, first));
        return first;
    }
    const mxArray* x = validateDataArgument(args[first], Dimension::x);
    const mxArray* y = validateDataArgument(args[first + 1], Dimension::y);
    const mxArray* z = validateDataArgument(args[first + 2], Dimension::z);
    const mxArray* color = args[first + 3];
    // A colour given as text is not data, so it skips the data check and goes to processColorArg
    // as it is.
    if (!isText(color)) color = validateDataArgument(color, Dimension::color);
    if (const std::optional<Diagnostic> rejected = firstRejected(fill3Component, {x, y, z})) {
        recordError(*rejected);
        return next;
    }
    const std::size_t firstLine = getNumberOfLines();
    // As in fill, the range leaves out the colour, here the fourth argument.
    Plot3Parser::processCurrentTuple(first, first + 3, args);
    if (isErrorFree()) processColorArg(color, firstLine);
    return next;
}

void FillParser::processTableInput(const mxArray* const*, int, int, int, std::vector<const mxArray*>&) {
    recordError(tableNotSupported(fillComponent));
}

void Fill3Parser::processTableInput(const mxArray* const*, int, int, int, std::vector<const mxArray*>&) {
    recordError(tableNotSupported(fill3Component));
}

void FillParser::processColorArg(const mxArray* colorArg, std::size_t firstLine) {
    if (isText(colorArg)) {
        // A text colour is applied as a line specification, and no colour data is added.
        for (SingleLine& line : std::span(lines).subspan(firstLine)) line.setLineSpec(nameText(colorArg));
    } else if (colorArg && mxIsNumeric(colorArg)) {
        processNumericColor(makeFull(colorArg), firstLine);
    } else {
        recordError(diagnosticAs<InvalidColorArgument>("CORVANA:fill:InvalidColorInput"));
    }
}

void FillParser::processNumericColor(const mxArray* color, std::size_t firstLine) {
    // The polygons of this tuple only; k below counts from its first one.
    const std::span<SingleLine> polygons = std::span(lines).subspan(firstLine);
    // Gives each polygon the face colour, and the colour data that `producerOf` makes for its index.
    const auto paint = [&](const mxArray* faceColor, auto producerOf) {
        for (std::size_t k = 0; k < polygons.size(); ++k) {
            polygons[k].addTransform(deferred<Crvprotected_mxArray::borrow>(faceColor));
            polygons[k].addTransform(producerOf(k));
        }
    };
    const auto column = [&](std::size_t k) { return deferred<extractColumn>(color, k); };
    const auto row = [&](std::size_t k) { return deferred<extractRow>(color, k); };
    const auto element = [&](std::size_t k) { return deferred<extractElement>(color, k); };

    // The order of these tests matters, as one shape can fit several meanings. Without polygons,
    // an empty colour is fine, and a triplet or scalar simply paints nothing.
    if (mxIsEmpty(color) && polygons.empty()) return;
    // Tested before the vertex and polygon counts, so a 1-by-3 colour for a single triangle is one
    // RGB colour and not three vertex colours. The colour data is then an empty matrix.
    if (isRgbTriplet(color)) return paint(color, [](std::size_t) { return noColorData; });
    if (mxIsScalar(color)) return paint(own("flat"), [&](std::size_t) { return column(0); });
    // Must precede the lookup of the first polygon's X data below, which needs a polygon to exist.
    if (mxIsEmpty(color) || polygons.empty()) return recordError(lengthMismatch());

    const std::size_t rows = mxGetDimensions(color)[0];
    const std::size_t columns = mxGetDimensions(color)[1];
    // The first polygon stands for all of them when the rows are compared with the vertex count.
    const std::size_t vertices = numberOfElements(getLineXData(firstLine).get());
    // One column for each polygon and one row for each vertex: a 4-by-2 colour for two
    // quadrilaterals gives column 0 to the first and column 1 to the second.
    if (rows == vertices && columns == polygons.size()) return paint(own("interp"), column);
    // A single polygon also takes its vertex colours as a row, such as 1-by-4 for four vertices.
    if (isColorVector(color) && columns == vertices && polygons.size() == 1) return paint(own("interp"), row);
    // One colour for each polygon: a 1-by-5 vector for five polygons gives element k to polygon k.
    // For three polygons it has to be a 3-by-1 column, since a 1-by-3 row was already taken as a
    // triplet.
    if (isColorVector(color) && std::max(rows, columns) == polygons.size())
        return paint(own("flat"), element);
    recordError(lengthMismatch());
}

}  // namespace vqbuiltins
