// Tables and timetables: named columns of one height. They are objects that never change once made.
//
//     table(column..., ["VariableNames", {names}])
//     timetable(rowTimes, column..., ["VariableNames", {names}])
#pragma once

#include <string>
#include <vector>

#include <corvana/zobj.h>

namespace corvana {

struct TableVariable {
    std::string name;
    Value data;
};

/// The live table or timetable that a scalar array holds; else null.
zobj::COSInterfacePtr tableIn(const mxArray* array);

/// The variables that names, indices or a logical mask designate; raises for any that does not exist.
///
/// Variable 0 labels the rows: it is "Time" in a timetable, and an empty cell of row names in a table.
std::vector<TableVariable> selectVariables(zobj::COSInterface& table, const mxArray* designation);

}  // namespace corvana
