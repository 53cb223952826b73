// The message catalog. Its texts are in catalog/, a file for each area.
#pragma once

#include <initializer_list>
#include <map>
#include <string_view>
#include <utility>

namespace corvana {

/// From full identifiers to texts, in which {0}, {1}, ... stand for the arguments.
using Catalog = std::map<std::string_view, std::string_view>;

const Catalog& catalog();

/// Call it from a Module, with literals. An identifier may be added only once.
void defineMessages(std::initializer_list<Catalog::value_type> messages);

}  // namespace corvana
