#pragma once

#include <string_view>

#include "bridge/frame.h"

namespace vqbuiltins {

/// Logs whether a charting function had a table or a timetable among its first two arguments, which may be
/// null. An empty name logs nothing.
void logTableSyntaxUsage(std::string_view functionName, Arguments args);

}  // namespace vqbuiltins
