/*
 * Builds tables and timetables as handle objects and answers questions about their size and
 * variables. Both constructors first store the row labels as column 0 and then append the checked
 * variables, so a variable's index from 1 is also its position in the vector. Everything that
 * reads a table relies on that layout. Arrays from callers pass through tableIn, which rules out
 * anything that cannot be cast to Table; the selection then looks columns up by name, index or
 * mask.
 */
#include "functions/tables.h"

#include <algorithm>
#include <cmath>

#include <corvana/class_builder.h>
#include <corvana/errors.h>
#include <corvana/machine.h>
#include <corvana/string_array.h>
#include <corvana/values.h>

#include "interpreter/functions.h"

using namespace zobj;

namespace corvana {
namespace {

class Table final : public COSInterface {
public:
    using COSInterface::COSInterface;

    // The row count of each variable. A table's empty row labels are exempt from it.
    std::size_t height = 0;
    /// The row labels, then the variables.
    std::vector<TableVariable> columns;
};

// The cast is unchecked, so the caller must already know that the object is tabular, as a
// constructor does or as tableIn establishes.
Table& asTable(COSInterface& object) { return static_cast<Table&>(object); }

std::vector<std::string> namesIn(const mxArray* texts) {
    const ArrayPtr strings = Talvenor::String::mustBeString(texts);
    std::vector<std::string> names;
    for (const auto& name : Talvenor::String::getString(strings.get())) {
        // A missing string becomes an empty name, which addVariables then rejects.
        names.push_back(name ? fl::i18n::to_string(*name) : "");
    }
    return names;
}

/// Takes a trailing "VariableNames" pair off the inputs; without one, the names are Var1, Var2 and so on.
std::vector<std::string> takeNames(std::span<const mxArray* const>& inputs) {
    const std::size_t count = inputs.size();
    if (count >= 2 && mxArrayToString(inputs[count - 2]) == "VariableNames") {
        // The exchange shortens the caller's span by the pair but yields the old span, whose last
        // element is the list of names.
        return namesIn(std::exchange(inputs, inputs.first(count - 2)).back());
    }
    std::vector<std::string> names;
    while (names.size() < count) names.push_back(concat("Var", std::to_string(names.size() + 1)));
    return names;
}

void checkColumn(const mxArray* data, std::size_t height) {
    if (mxGetM(data) != height || mxGetN(data) != 1) {
        fail("CORVANA:table:UnequalVarLengths", "The variables must be columns of one height.");
    }
}

void addVariables(Table& table, std::span<const mxArray* const> inputs) {
    const std::vector<std::string> names = takeNames(inputs);
    if (names.size() != inputs.size()) {
        fail("CORVANA:table:IncorrectNumberOfVarNames", "Give one name for each variable.");
    }
    // A table takes its height from its first variable, or stays at 0 without one. A timetable
    // already has the height of its row times, which the variables must match.
    if (!table.isA("timetable"_name) && !inputs.empty()) table.height = mxGetM(inputs.front());
    for (std::size_t k = 0; k < inputs.size(); ++k) {
        // Each variable joins the columns before the next is tested, so this catches repeats among
        // the inputs as well as a clash with the label column, "Row" or "Time".
        if (names[k].empty() || std::ranges::count(table.columns, names[k], &TableVariable::name) > 0) {
            fail("CORVANA:table:InvalidVarName", "The variable name '", names[k], "' is empty or taken.");
        }
        checkColumn(inputs[k], table.height);
        table.columns.push_back({names[k], inputs[k]});
    }
}

void constructTable(COSInterface& self, mxInputs inputs) {
    // The labels must go in first, to hold index 0. They skip checkColumn because the empty cell
    // does not have the table's height.
    asTable(self).columns.push_back({"Row", cell({})});
    addVariables(asTable(self), inputs);
}

void constructTimetable(COSInterface& self, mxInputs inputs) {
    if (inputs.empty() || !(mxIsA(inputs[0], "datetime") || mxIsA(inputs[0], "duration"))) {
        fail("CORVANA:timetable:InvalidRowTimes", "The first input must be a column of dates or durations.");
    }
    Table& table = asTable(self);
    table.height = mxGetM(inputs[0]);
    // The height was just read from this same input, so only its width can fail here.
    checkColumn(inputs[0], table.height);
    table.columns.push_back({"Time", inputs[0]});
    addVariables(table, inputs.subspan(1));
}

/// One output is all the extents. Of several, the last covers the remaining dimensions.
void giveSize(const Call& call, std::span<const std::size_t> extents) {
    call.expectInputs(1, 1);
    std::vector<double> size(extents.begin(), extents.end());
    const auto wanted = static_cast<std::size_t>(call.outputCount());
    if (wanted <= 1) return call.give(row(size));

    // Folds the surplus extents into the last output: 4-by-3-by-2 with two outputs gives 4 and 6.
    // With more outputs than extents the loop does nothing and the resize pads with ones.
    for (std::size_t k = wanted; k < size.size(); ++k) size[wanted - 1] *= size[k];
    size.resize(wanted, 1);
    for (int k = 0; k < call.outputCount(); ++k) call.give(size[k], k);
}

void sizeOf(const Call& call) {
    const COSInterfacePtr object = tableIn(call[0]);
    if (!object) return giveSize(call, mxGetDimensions(call[0]));
    const Table& table = asTable(*object);
    // The label column is not counted. The subtraction cannot wrap, since tableIn returns only
    // objects that have at least that column.
    giveSize(call, std::array{table.height, table.columns.size() - 1});
}

const TableVariable& variableNamed(const Table& table, const std::string& name) {
    const auto found = std::ranges::find(table.columns, name, &TableVariable::name);
    if (found == table.columns.end()) {
        fail("CORVANA:table:UnrecognizedVarName", "The table has no variable '", name, "'.");
    }
    return *found;
}

const TableVariable& variableAt(const Table& table, double index) {
    // Written as a negated range test so that NaN fails too. Index 0 passes and designates the row
    // labels.
    if (!(index >= 0 && index < static_cast<double>(table.columns.size())) || index != std::floor(index)) {
        fail("CORVANA:table:VarIndexOutOfRange", "A variable's index must be a whole number from 1 to ",
             std::to_string(table.columns.size() - 1), ".");
    }
    return table.columns[static_cast<std::size_t>(index)];
}

const Module tables([] {
    defineClass("tabular", {"handle"}).abstract().objectType<Table>();
    defineClass("table", {"tabular"}).constructor(constructTable);
    defineClass("timetable", {"tabular"}).constructor(constructTimetable);
    for (const COSInternedBase name : {"table"_name, "timetable"_name}) {
        defineFunction(name.text(), [name](const Call& call) {
            call.give(omConstructObjectWithClient(name, call.inputs(), COSGetPublicClient()));
        });
    }
    defineFunction("size", sizeOf);
});

}  // namespace

COSInterfacePtr tableIn(const mxArray* array) {
    const std::span<const COSInterfacePtr> objects = omGetArrayElements(array);
    // The order matters: the count and null tests protect the isA call, and the cast below happens
    // only once the class is known.
    const bool isTable = objects.size() == 1 && objects[0] && objects[0]->isA("tabular"_name);
    // An object on which no constructor has run lacks even its row labels.
    return isTable && !objects[0]->isInvalid() && !asTable(*objects[0]).columns.empty() ? objects[0]
                                                                                        : nullptr;
}

// Returns the variables in the order designated, repeats included, so the indices 2, 1, 2 give
// three entries. The object must be one that asTable may cast.
std::vector<TableVariable> selectVariables(COSInterface& object, const mxArray* designation) {
    const Table& table = asTable(object);
    std::vector<TableVariable> selected;
    if (mxIsLogical(designation) || mxIsNumeric(designation)) {
        const std::vector<double> numbers = toNumbers(designation);
        for (std::size_t k = 0; k < numbers.size(); ++k) {
            if (mxIsNumeric(designation)) {
                selected.push_back(variableAt(table, numbers[k]));
            } else if (numbers[k] != 0) {
                // Mask positions start at the first variable, not at the labels: the mask 0, 1, 1
                // selects variables 2 and 3. A mask longer than the table raises only if an
                // element beyond the last variable is true.
                selected.push_back(variableAt(table, static_cast<double>(k + 1)));
            }
        }
    } else {
        for (const std::string& name : namesIn(designation)) selected.push_back(variableNamed(table, name));
    }
    return selected;
}

}  // namespace corvana
