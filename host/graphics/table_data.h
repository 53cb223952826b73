// How charts take their data from tables.
//
// A DataSource wraps a table. A DataMap assigns its variables to channels such as "X" and "Y", and slices
// them into one set for each object. An object then holds the table and the names of its own variables.
#pragma once

#include <corvana/class_builder.h>

namespace corvana {

/// Adds "SourceTable", "XVariable", "YVariable" and "ZVariable".
void addTableProperties(zobj::ClassBuilder& builder);

/// As a row, the table variable that one of the object's properties names; null when it names none.
Value linkedTableData(zobj::COSInterface& object, zobj::COSInternedBase variableProperty);

}  // namespace corvana
