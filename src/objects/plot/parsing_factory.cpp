/*
 * Checks and parses the data of a line or patch call, and keeps the parser's data masks until the
 * parent is configured. parseData() must therefore run before configureParentForData(); until then
 * both masks are 0.
 */
#include "objects/plot/parsing_factory.h"

#include "bridge/handles.h"
#include "objects/plotparser/data_types.h"
#include "objects/plotparser/diagnostics.h"

namespace vqbuiltins {
namespace {

using TooFewData = Message<"CORVANA:plot", "minrhs">;
using TooManyData = Message<"CORVANA:plot", "maxrhs">;

}  // namespace

// With `usual` 2, two arguments answer false, three answer true, and one or four raise an error.
bool ParsingFactory::checkDataCount(std::size_t count, std::size_t usual) {
    if (count < usual) raiseError<TooFewData>();
    if (count > usual + 1) raiseError<TooManyData>();
    return count > usual;
}

bool ParsingFactory::parseData(AbstractPlotParser& parser, const objectfactory::ArgumentList& args,
                               std::size_t count) {
    // The parent is given to the parser before parsing, and recorded errors are raised before any
    // result is read.
    parser.resolveScalarParent(parent.get());
    parser.parsePlotArguments(checkedSizeToInt(count), toArrayPointers(args).data(), false);
    raiseRecordedError(parser);
    // Only the plot engine can link an object to a table.
    if (!parser.hasDataArguments()) raiseError<TableSyntaxNotSupported>();

    dataKindMask = parser.getDataKindMask();
    dataClassMask = parser.getDataTypeMask();
    const bool hasLines = parser.getNumberOfLines() > 0;
    if (!hasLines) setSelectExisting();
    return hasLines;
}

void ParsingFactory::configureParentForData() const {
    configureAxesForDataTypes(arrayToGraphicsObject(parent.get()).get(), dataKindMask, dataClassMask);
}

}  // namespace vqbuiltins
