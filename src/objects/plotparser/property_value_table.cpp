/*
 * Turns name/value arguments, non-empty structs and cell pairs into lists of occurrences under the
 * resolved property name, each occurrence with one value per object. The builder checks the shape
 * of the input first, then lets readNext consume one group after another until nothing is left or
 * a reader answers false. Readers report failure through stop, which keeps the diagnostic; a
 * default-property name also answers false, but records none. What was read before a stop stays in
 * the table, so validity must be asked for separately.
 */
#include "objects/plotparser/property_value_table.h"

#include <corvana/string_array.h>
#include <corvana/vqutils.h>

#include "bridge/pv_pairs.h"
#include "objects/creation_messages.h"
#include "objects/plotparser/diagnostics.h"

namespace vqbuiltins {
namespace {

// Returns the front of the old span, while the caller's span moves on by one. The span must not be
// empty.
const mxArray* takeFirst(Arguments& arguments) {
    return std::exchange(arguments, arguments.subspan(1)).front();
}

}  // namespace

PropertyValueTable buildPropertyValueTable(const zobj::COSClass* objectClass, std::size_t objectCount,
                                           Arguments arguments, bool allowCellForm) {
    PropertyValueTable table(objectClass, objectCount);
    bool goOn = table.checkShape(arguments);
    while (goOn && !arguments.empty()) goOn = table.readNext(arguments, allowCellForm);
    return table;
}

std::vector<const mxArray*> PropertyValueTable::valuesFor(std::string_view name,
                                                          std::size_t objectIndex) const {
    std::vector<const mxArray*> found;
    if (const auto entry = values.find(name); entry != values.end()) {
        // A name that was not filed gives an empty list, but an index not below the object count
        // makes `at` throw once the property has an occurrence.
        for (const Occurrence& occurrence : entry->second) found.push_back(occurrence.at(objectIndex));
    }
    return found;
}

/// After this, a text is known to be followed by a value, and a cell by a cell.
bool PropertyValueTable::checkShape(Arguments arguments) try {
    // The span is a copy, so counting consumes nothing of what readNext reads later.
    return countLeadingNonPVArgs(arguments) == 0 || stop(diagnostic<BadPVPair1>());
} catch (const UserException& failure) {
    return stop(diagnosticOf(failure));
}

bool PropertyValueTable::readNext(Arguments& arguments, bool allowCellForm) {
    const mxArray* first = takeFirst(arguments);
    // Takes the value without testing that one is left, since checkShape has vouched for it. A
    // struct uses up one argument, text and cells two.
    if (isText(first)) return readPair(first, takeFirst(arguments));
    if (mxIsStruct(first) && !mxIsEmpty(first)) return readFields(first);
    if (mxIsCell(first) && allowCellForm) return readCells(first, takeFirst(arguments));
    return stop(diagnostic<BadPVPair2>());
}

bool PropertyValueTable::readPair(const mxArray* name, const mxArray* value) {
    if (!mxIsChar(name) && !Talvenor::String::isNonMissingScalarText(name))
        return stop(diagnostic<BadPVPair1>());
    const std::string text = nameText(name);
    // A default-property name answers false without calling stop: the table stays valid, and the
    // rest goes unread.
    return !vqutils::DefaultPropString::isDefaultProp(text) && addToAll(text, value);
}

bool PropertyValueTable::readFields(const mxArray* structure) {
    const std::span<const std::string> names = mxGetFieldNames(structure);
    for (std::size_t field = 0; field < names.size(); ++field) {
        // Only the first element of a struct array is read. Fields added before a failing one
        // remain.
        if (!addToAll(names[field], mxGetFieldByNumber(structure, 0, field))) return false;
    }
    return true;
}

bool PropertyValueTable::readCells(const mxArray* names, const mxArray* cells) {
    const std::size_t rows = mxGetM(cells);
    if (mxGetN(cells) != numberOfElements(names)) return stop(diagnostic<ExpectedMatchingPairs>());
    // One row serves all objects; otherwise there must be a row for each.
    if (rows != count && rows != 1) return stop(diagnostic<ValueDimensionMustMatchVectoLength>());

    for (std::size_t column = 0; column < mxGetN(cells); ++column) {
        const mxArray* name = mxGetCell(names, column);
        // An unset cell is null, so that is tested before the calls that look into the name.
        if (!name || !mxIsChar(name) || mxIsEmpty(name)) return stop(diagnostic<EmptyCellsNotAllowed>());
        const zobj::COSPropInfo* property = resolvePropertyName(mxArrayToStdString(name));
        if (!property) return false;
        for (std::size_t k = 0; k < count; ++k) {
            // Cells are stored by column. With 3 objects and 3 rows, column 1 and object 2 read
            // element 1 * 3 + 2 = 5; with a single row, all objects read element 1 * 1 + 0 = 1.
            addValue(property->getName(), mxGetCell(cells, column * rows + (rows == 1 ? 0 : k)), k);
        }
    }
    return true;
}

bool PropertyValueTable::addToAll(std::string_view name, const mxArray* value) {
    const zobj::COSPropInfo* property = resolvePropertyName(name);
    if (!property) return false;
    // The name is resolved before the first value is added, so an unknown name leaves no
    // half-filled occurrence.
    for (std::size_t k = 0; k < count; ++k) addValue(property->getName(), value, k);
    return true;
}

bool PropertyValueTable::stop(Diagnostic diagnostic) {
    // The constant false lets a reader record its error and end the loop in one return statement.
    error = std::move(diagnostic);
    return false;
}

const zobj::COSPropInfo* PropertyValueTable::resolvePropertyName(std::string_view name) {
    const std::string_view className = objectClass ? objectClass->getName() : "";
    try {
        if (const auto* property = vqutils::getAmbiguousMatchingPropInfo(objectClass, name)) return property;
        // A null result means that the error is already recorded, so callers need only return
        // false. Note that the two messages take name and class in opposite orders.
        stop(diagnostic<InvalidProperty>(name, className));
    } catch (const vqutils::AmbiguousPropInfoException&) {
        stop(diagnostic<AmbiguousProperty>(className, name));
    }
    return nullptr;
}

void PropertyValueTable::addValue(std::string_view name, const mxArray* value, std::size_t objectIndex) {
    std::vector<Occurrence>& occurrences = values[std::string(name)];
    // Object indices must come as 0, 1, 2 and so on. With 2 objects, a property given twice finds
    // size 2 > 0 at its second index 0 and starts a new occurrence, while index 1 finds size 1 and
    // joins the current one.
    if (occurrences.empty() || occurrences.back().size() > objectIndex) occurrences.emplace_back();
    occurrences.back().push_back(value);
}

}  // namespace vqbuiltins
