// The parse loop: parent, data tuples or table, and property/value input.
#include <vqbuiltins/plot_parser.h>

#include "bridge/external_call_adapter.h"
#include "bridge/handles.h"
#include "objects/plot/object_system.h"
#include "objects/plotparser/argument_split.h"
#include "objects/plotparser/diagnostics.h"
#include "objects/plotparser/property_value_table.h"

using zobj::COSInterfacePtr;

namespace vqbuiltins {
namespace {

using TableSecondInputInvalid = Message<"CORVANA:plot", "TableSecondInputInvalid">;
using BadParentPropertyValue = Message<"CORVANA:vqbuiltins", "BadParentPropertyValue">;
using NonScalarParent = Message<"CORVANA:vqbuiltins", "NonScalarParent">;

// Judges by the class of the array and not by its contents, so arrays of several graphics objects
// pass too and the caller has to check the size.
bool isGraphicsArray(const mxArray* array) {
    const zobj::COSClass* arrayClass = zobj::COSClass::getClass(omGetCOSClassID(array));
    return arrayClass && arrayClass->isA("corvana.graphics.Graphics"_name);
}

/// A number is a parent only if it names something that holds lines; plot(1, 2) does not mean figure 1.
COSInterfacePtr groupNamedByNumber(const mxArray* value) {
    if (!mxIsDouble(value) || !mxIsScalar(value)) return {};
    COSInterfacePtr object = arrayToGraphicsObject(value);
    return object && object->getClass().isA(getWorldGroupClass()) ? object : COSInterfacePtr();
}

const zobj::COSClass* loadClass(zobj::COSInternedBase name) {
    // Asking for an array of the class makes the host load it.
    omCreateZOBJEmpty(name);
    return zobj::COSClass::getClass(name);
}

// A producer that was not set stands for data that was not given, and yields a 0-by-0 array.
Crvprotected_mxArray produce(const AbstractPlotParser::Producer& producer) {
    return producer ? producer() : mxCreateDoubleMatrix(0, 0);
}

}  // namespace

AbstractPlotParser::AbstractPlotParser() = default;
AbstractPlotParser::AbstractPlotParser(const AbstractPlotParser&) = default;
AbstractPlotParser& AbstractPlotParser::operator=(const AbstractPlotParser&) = default;
AbstractPlotParser::~AbstractPlotParser() = default;

// Splits off the pairs, takes a leading parent, then handles either a table or a run of data
// tuples. Failures are recorded and not thrown by this method itself, so callers have to look at
// the recorded error afterwards.
void AbstractPlotParser::parsePlotArguments(int argCount, const mxArray* const* args,
                                            bool allowLeadingParent) {
    if (argCount <= 0) return recordError(tooFewInputs());
    // The position counts from 1, and 0 means that there is no table.
    const int tablePosition = getExternalCallAdapter().tabularArgumentIndex(argumentsOf(argCount, args));
    hasDataArgumentsFlag = tablePosition == 0;

    // The form with cells of names and values is allowed only for plain data, not beside a table.
    // From here on, dataCount is both the number of arguments before the pairs and the index of
    // the first pair.
    const int dataCount = findPVPairsStart(argumentsOf(argCount, args), {}, pvPairs, hasDataArguments());
    if (dataCount == 0) return recordError(tooFewInputs());
    // `first` is the index of the first data argument. If the parent is rejected with an error it
    // stays 0, and that error stops the table and tuple steps below.
    int first = allowLeadingParent && takeLeadingParent(args[0]) ? 1 : 0;
    if (first == dataCount) recordError(tooFewInputs());

    if (isErrorFree() && !hasDataArguments()) {
        // The table has to follow the parent directly: position 1 without a parent, position 2
        // with one.
        if (tablePosition != first + 1) return recordError(diagnostic<TableSecondInputInvalid>());
        processTableInput(args, first, dataCount, argCount, pvPairs);
        if (!isErrorFree()) return;
    }

    // The pairs are read first, since the data may need their parent, but an error in the data comes first.
    const std::optional<Diagnostic> pairsError = checkPropertyValuePairs();
    while (hasDataArguments() && isErrorFree() && first < dataCount) {
        // Each call handles one tuple and returns the index of the next. An override must return a
        // larger index than it was given or record an error, otherwise the loop does not end.
        first = processCurrentTuple(first, dataCount, args);
    }
    if (!isErrorFree()) return;

    // An error in the data suppresses the warning, but an error in the pairs does not. The message
    // goes through "%s" so that a percent sign in it is not read as a format.
    if (warning) mxWarningMsgIdAndTxt(warning->identifier.c_str(), "%s", warning->message.c_str());
    if (pairsError) recordError(*pairsError);
}

bool AbstractPlotParser::takeLeadingParent(const mxArray* argument) {
    // With a parent already set, the first argument is left to be read as data.
    if (parent) return false;
    const COSInterfacePtr found = resolveParentArgument(argument);
    if (!found || !isErrorFree()) return false;
    parent = found;
    return true;
}

/// Checks the names, and takes the last "Parent" value as the parent.
std::optional<Diagnostic> AbstractPlotParser::checkPropertyValuePairs() {
    if (pvPairs.empty()) return std::nullopt;
    const zobj::COSClass* objectClass = loadClass(qualifiedClassName(packageName, className));
    const PropertyValueTable table = buildPropertyValueTable(objectClass, 1, pvPairs, false);
    if (!table.isValid()) return Diagnostic{table.errorIdentifier(), table.errorMessage()};

    const std::vector<const mxArray*> parents = table.valuesFor("Parent", 0);
    if (parents.empty()) return std::nullopt;
    const COSInterfacePtr found = resolveParentArgument(parents.back());
    // When resolveParentArgument has recorded an error of its own, such as for a deleted object,
    // that one wins and this more general one is dropped by the caller.
    if (!found) return diagnosticAs<BadParentPropertyValue>("CORVANA:vq:InvalidParent");
    // Replaces a leading parent as well: with one axes in front and another as the "Parent" value,
    // the lines go to the second.
    if (isErrorFree()) parent = found;
    return std::nullopt;
}

/// What is no graphics object gives null without an error, since it may be data.
COSInterfacePtr AbstractPlotParser::resolveParentArgument(const mxArray* value) {
    if (!value) return {};
    const bool isGraphics = isGraphicsArray(value);
    // The size is checked before element 0 is read, which also keeps an empty graphics array from
    // being read.
    if (isGraphics && !mxIsScalar(value)) {
        recordError(diagnosticAs<NonScalarParent>("CORVANA:vq:NonScalarParent"));
        return {};
    }
    COSInterfacePtr object = isGraphics ? omGetArrayElement(value, 0) : groupNamedByNumber(value);
    if (object && object->isDeleted()) {
        recordError(diagnosticAs<NotALiveObject>("CORVANA:vq:InvalidHandle"));
        return {};
    }
    return object;
}

// A scalar object becomes the parent as it is, without the checks made for a number. A number that
// names no group sets the parent to null, while other input leaves the parent as it was.
void AbstractPlotParser::resolveScalarParent(const mxArray* parentArgument) {
    if (omIsZOBJ(parentArgument) && mxIsScalar(parentArgument)) {
        parent = omGetArrayElement(parentArgument, 0);
    } else if (parentArgument && mxIsDouble(parentArgument)) {
        parent = resolveParentArgument(parentArgument);
    }
}

COSInterfacePtr AbstractPlotParser::prepareParserAxes(zobj::COSInterface* axes) {
    axesPrepared = true;
    return getExternalCallAdapter().prepareAxes(axes, true);
}

void AbstractPlotParser::recordError(Diagnostic diagnostic) {
    // The first error is kept and later ones are ignored, so a step may record a general error
    // without hiding an earlier, more exact one.
    if (!error) error = std::move(diagnostic);
}

const mxArray* AbstractPlotParser::own(corvana::Value array) {
    // The parser keeps the array, so the pointer returned is borrowed and must not be used once
    // the entry in ownedArrays is gone.
    return ownedArrays.emplace_back(std::move(array)).get();
}

const mxArray* AbstractPlotParser::makeFull(const mxArray* array) {
    // A full array comes back as the caller's own pointer, a sparse one as a converted array held
    // by the parser. In neither case may the receiver free it.
    return mxIsSparse(array) ? own(mxMustBeFull(array)) : array;
}

std::size_t AbstractPlotParser::getNumberOfLines() const {
    // Tuples fill `lines`, whereas for a table the number comes from the data map, and is 0 when
    // that is not alive. The data getters below read `lines` only, and at() throws for an index
    // beyond its end.
    if (hasDataArguments()) return lines.size();
    return isLiveObject(dataMap) ? getExternalCallAdapter().getNumObjects(dataMap) : 0;
}

std::string_view AbstractPlotParser::getLineSpec(std::size_t line) const {
    return hasDataArguments() ? lines.at(line).lineSpec : std::string_view();
}

Crvprotected_mxArray AbstractPlotParser::getLineXData(std::size_t line) const {
    return produce(lines.at(line).xDataTransform);
}

Crvprotected_mxArray AbstractPlotParser::getLineYData(std::size_t line) const {
    return produce(lines.at(line).yDataTransform);
}

Crvprotected_mxArray AbstractPlotParser::getLineExtraData(std::size_t line, std::size_t extra) const {
    const std::vector<Producer>& producers = lines.at(line).extraTransforms;
    // An extra index that is too large gives an empty array, unlike a line index that is too
    // large, which throws.
    return extra < producers.size() ? produce(producers[extra]) : produce(nullptr);
}

}  // namespace vqbuiltins
