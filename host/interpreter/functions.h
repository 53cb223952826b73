// The table of host-language functions.
#pragma once

#include <string_view>

#include <corvana/call.h>

namespace corvana {

/// Adds a function for all virtual machines. Call it from a Module.
void defineFunction(std::string_view name, Function function);

}  // namespace corvana
