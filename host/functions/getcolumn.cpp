// getcolumn(text, k, use): the text that stands for column k of what `text` stands for.
//
// The use is "expression" or "displayname". A display name is free text, so it is narrowed only when it
// reads as the name of a variable.
#include <algorithm>
#include <cctype>
#include <cmath>

#include <corvana/errors.h>
#include <corvana/machine.h>
#include <corvana/string_array.h>

#include "interpreter/functions.h"

namespace corvana {
namespace {

bool isVariableName(std::string_view text) {
    const auto isNamePart = [](unsigned char letter) { return std::isalnum(letter) || letter == '_'; };
    return !text.empty() && std::isalpha(static_cast<unsigned char>(text.front())) &&
           std::ranges::all_of(text, isNamePart);
}

void getcolumn(const Call& call) {
    call.expectInputs(3, 3);
    const std::string text = matrix::get_string(call[0]);
    const double column = mxGetScalar(call[1]);
    const std::string use = matrix::get_string(call[2]);
    if (!(column >= 1 && column < 0x1p53) || column != std::floor(column) ||
        (use != "expression" && use != "displayname")) {
        fail("CORVANA:getcolumn:InvalidInput",
             "Give a text, a column number, and 'expression' or 'displayname'.");
    }

    const std::string subscripts = concat("(:,", std::to_string(static_cast<std::size_t>(column)), ")");
    if (isVariableName(text)) return call.give(text + subscripts);
    call.give(use == "expression" ? concat("(", text, ")", subscripts) : text);
}

const Module getcolumnFunction([] { defineFunction("getcolumn", getcolumn); });

}  // namespace
}  // namespace corvana
