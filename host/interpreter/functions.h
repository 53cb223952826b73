// The table of host-language functions.
#pragma once

#include <string_view>

#include <corvana/call.h>

namespace corvana {

/// Adds a function for all virtual machines. Call it from a Module.
void defineFunction(std::string_view name, Function function);

/// Whether a function of that name is defined or bound.
bool functionExists(std::string_view name);

}  // namespace corvana
