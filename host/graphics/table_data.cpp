/*
 * Links charts to tables through two handle classes: a data source that reads columns, and a data
 * map that records which variable names feed which channel. A designation goes through select,
 * which finds the table and resolves the variables, before columns or names are returned. The map
 * keeps names rather than column data, and each addChannel call returns a further map, so channels
 * are added by chaining calls before slice reads the result. Chart objects use a separate path:
 * linkedTableData reads the table and variable name held by the object and returns the column
 * itself.
 */
#include "graphics/table_data.h"

#include <algorithm>

#include <corvana/errors.h>
#include <corvana/machine.h>
#include <corvana/string_array.h>
#include <corvana/values.h>

#include "functions/tables.h"
#include "graphics/data_types.h"

using namespace zobj;

namespace corvana {
namespace {

constexpr std::string_view dataSourceClass = "corvana.graphics.data.DataSource";
constexpr std::string_view dataMapClass = "corvana.graphics.data.DataMap";

// The null test comes first because the later tests read the array. The result is a plain
// reference to the array's element, so the object must be kept alive by something else while it is
// used.
COSInterface& require(const mxArray* array, std::string_view className) {
    if (!array || !mxIsScalar(array) || !mxIsA(array, className) || !omGetArrayElement(array, 0)) {
        fail("CORVANA:graphics:data:InvalidInput", "The input must be one ", className, ".");
    }
    return *omGetArrayElement(array, 0);
}

/// The table that the array holds, itself or in a data source; else null.
COSInterfacePtr tableBehind(const mxArray* array) {
    // A value that is not a data source goes straight to tableIn. An array of several data sources
    // is not treated as "no table": require raises an error for it.
    if (!mxIsA(array, dataSourceClass)) return tableIn(array);
    return tableIn(require(array, dataSourceClass).get("Table"_name));
}

std::vector<TableVariable> select(const mxArray* source, const mxArray* designation) {
    const COSInterfacePtr table = tableBehind(source);
    if (!table) fail("CORVANA:graphics:data:InvalidInput", "The data source has no table.");
    return selectVariables(*table, designation);
}

COSDataTypePtr tableType() {
    const auto parser = [](const mxArray* array) -> Parsed {
        // Empty input is accepted and stored as one canonical empty value, which is how the
        // property says that it has no table. A data source is replaced by the table inside it.
        if (mxIsEmpty(array)) return COSValue(empty());
        const COSInterfacePtr table = tableBehind(array);
        return table ? std::optional(COSValue(table)) : std::nullopt;
    };
    return types::define("corvana.graphics.datatype.Table", "a table or a timetable", parser);
}

// ---- DataSource ------------------------------------------------------------------------------------------

/// getData(source, variables): a cell with each variable's column.
void getData(const Call& call) {
    std::vector<Value> columns;
    for (TableVariable& variable : select(call[0], call[1])) columns.push_back(std::move(variable.data));
    call.give(cell(columns));
}

/// getVarNames(source, variables): their names as strings.
void getVarNames(const Call& call) {
    // The list below holds views of the names, so the variables stay in a named local until
    // strings has read them.
    const std::vector<TableVariable> variables = select(call[0], call[1]);
    std::vector<std::optional<std::string_view>> names;
    names.reserve(variables.size());
    for (const TableVariable& variable : variables) names.emplace_back(variable.name);
    call.give(strings(names));
}

// ---- DataMap ---------------------------------------------------------------------------------------------
// "Channels" is a structure with a cell of variable names for each channel. A channel with one variable
// shares it among all objects.

bool isPlottable(const mxArray* data) {
    // Complex numbers are refused here and do not reach the second test. Text, cells and
    // structures fail both tests.
    if (mxIsNumeric(data)) return !mxIsComplex(data);
    return mxIsLogical(data) || (mxIsOpaque(data) && !Talvenor::String::isString(data));
}

// Checks the type of each selected variable although only names are returned, so an unsuitable
// column is reported when the channel is added. One such column rejects the whole selection.
Value plottableNames(const mxArray* source, const mxArray* designation) {
    std::vector<Value> names;
    for (const TableVariable& variable : select(source, designation)) {
        if (!isPlottable(variable.data)) {
            fail("CORVANA:graphics:data:InvalidVariableType", "The variable '", variable.name,
                 "' must hold real numbers, dates, durations or categories.");
        }
        names.emplace_back(variable.name);
    }
    // Each channel needs at least one name, because slice reads a cell of it without testing for
    // an empty one.
    if (names.empty()) fail("CORVANA:graphics:data:NoVariables", "Name at least one variable.");
    return cell(names);
}

/// addChannel(map, channel, variables): a new map that has this channel too.
void addChannel(const Call& call) {
    COSInterface& map = require(call[0], dataMapClass);
    const Value source = map.get("DataSource"_name);
    const Value names = plottableNames(source, call[2]);
    const auto count = static_cast<double>(mxGetNumberOfElements(names));
    const double objectCount = map.get("NumObjects"_name).number();
    // A map for 3 objects accepts 1 or 3 names and refuses 2. A new map has 0 objects, so its
    // first channel may have any count above zero.
    if (count > 1 && objectCount > 1 && count != objectCount) {
        fail("CORVANA:graphics:data:VariableCountMismatch",
             "Name one variable for a coordinate, or as many as for the others.");
    }
    ArrayPtr channels = map.get("Channels"_name).toArray();
    mxSetField(channels.get(), 0, matrix::get_string(call[1]), names);

    const COSInterfacePtr extended = map.getClass().construct({source});
    // The constructor takes only the data source, so the other two properties are filled in
    // afterwards.
    extended->set("Channels"_name, std::move(channels));
    // One name added to a map for 3 objects leaves 3; four names added to a map for 1 object give
    // 4.
    extended->set("NumObjects"_name, std::max(count, objectCount));
    call.give(extended);
}

/// slice(map, k): a structure with the name of the k-th object's variable in each channel.
void slice(const Call& call) {
    COSInterface& map = require(call[0], dataMapClass);
    const double index = mxGetScalar(call[1]);
    // Written as a negated range test so that NaN, which fails each comparison, is refused too. A
    // map without channels has 0 objects and refuses every index.
    if (!(index >= 1 && index <= map.get("NumObjects"_name).number())) {
        fail("CORVANA:graphics:data:IndexOutOfRange", "The data map has no object of that number.");
    }
    const Value channels = map.get("Channels"_name);
    ArrayPtr own = mxCreateStructMatrix(1, 1, {});
    for (const std::string& channel : mxGetFieldNames(channels)) {
        const mxArray* names = mxGetField(channels, 0, channel);
        // The index counts from 1 and cells from 0: for k = 2, a channel with three names gives
        // cell 1 and a channel with one name gives cell 0. The read stays in range because
        // addChannel keeps each channel at one name or as many as NumObjects.
        mxSetField(own.get(), 0, channel,
                   mxGetCell(names, mxIsScalar(names) ? 0 : static_cast<std::size_t>(index) - 1));
    }
    call.give(std::move(own));
}

// Builds a constructor that demands exactly one input and puts it in the given property. The Call
// is made without outputs, just to check the number of inputs.
ClassBuilder::Constructor fromOneInput(COSInternedBase property) {
    return [property](COSInterface& self, mxInputs inputs) {
        const Call call(0, nullptr, inputs);
        call.expectInputs(1, 1);
        self.set(property, call[0]);
    };
}

const Module dataClasses([] {
    defineClass(dataSourceClass, {"handle"})
        .property("Table", tableType(), empty(), readOnly)
        .constructor(fromOneInput("Table"_name))
        .method("getData", getData)
        .method("getVarNames", getVarNames);
    defineClass(dataMapClass, {"handle"})
        .property("DataSource", types::any(), empty(), readOnly)
        .property("Channels", types::any(), structure({}), readOnly)
        .property("NumObjects", types::number(), 0, readOnly)
        .constructor(fromOneInput("DataSource"_name))
        .method("addChannel", addChannel)
        .method("slice", slice);
});

}  // namespace

void addTableProperties(ClassBuilder& builder) {
    builder.property("SourceTable", tableType(), empty());
    for (const char* name : {"XVariable", "YVariable", "ZVariable"})
        builder.property(name, types::text(), "");
}

Value linkedTableData(COSInterface& object, COSInternedBase variableProperty) {
    const COSInterface::Slot* name = object.findSlot(variableProperty);
    // A missing or empty name means that the object is not linked to a table, which gives null and
    // not an error. These are also the defaults that addTableProperties sets.
    if (!name || !name->value || mxIsEmpty(name->value)) return {};
    const COSInterfacePtr table = tableIn(object.stored("SourceTable"_name));
    if (!table) return {};
    // The same checks and conversions as for data that is set by hand.
    return types::dataVector()->forward(selectVariables(*table, name->value).at(0).data);
}

}  // namespace corvana
