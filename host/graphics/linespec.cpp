/*
 * Splits a line specification into its color, line style and marker. Known tokens are taken off
 * the front of the text one after another and stored by the part they belong to, so the parts may
 * come in any order. An unknown token, or a second one for the same part, makes the whole text
 * invalid and leaves all three outputs empty.
 */
#include <algorithm>
#include <array>

#include <corvana/linespec.h>

namespace {

enum Part { colorPart, lineStylePart, markerPart, partCount };
using Parts = std::array<std::string_view, partCount>;

struct Token {
    std::string_view text;
    Part part;
};

// The first match is taken, so a token stands before those that begin it.
// clang-format off
constexpr Token tokens[] = {
    {"--", lineStylePart}, {"-.", lineStylePart}, {"-", lineStylePart}, {":", lineStylePart},
    {"red", colorPart}, {"green", colorPart}, {"blue", colorPart}, {"cyan", colorPart},
    {"magenta", colorPart}, {"yellow", colorPart}, {"black", colorPart}, {"white", colorPart},
    {"square", markerPart}, {"diamond", markerPart}, {"pentagram", markerPart}, {"hexagram", markerPart},
    {"r", colorPart}, {"g", colorPart}, {"b", colorPart}, {"c", colorPart},
    {"m", colorPart}, {"y", colorPart}, {"k", colorPart}, {"w", colorPart},
    {"+", markerPart}, {"o", markerPart}, {"*", markerPart}, {".", markerPart}, {"x", markerPart},
    {"s", markerPart}, {"d", markerPart}, {"^", markerPart}, {"v", markerPart}, {">", markerPart},
    {"<", markerPart}, {"p", markerPart}, {"h", markerPart}, {"_", markerPart}, {"|", markerPart},
};
// clang-format on

bool split(std::string_view text, Parts& parts) {
    // In "--ro" the tokens "--", "r" and "o" fill the three parts. "-.-" fails, since "-" would be
    // a second line style.
    while (!text.empty()) {
        const Token* token =
            std::ranges::find_if(tokens, [&](const Token& known) { return text.starts_with(known.text); });
        // The test for the end must come first, as there is no token to look into then.
        if (token == std::end(tokens) || !parts[token->part].empty()) return false;
        parts[token->part] = token->text;
        text.remove_prefix(token->text.size());
    }
    return true;
}

}  // namespace

bool gui_objects::convert_from_string_utils::stringToColorMarkerLineStyle(std::string_view text,
                                                                          std::string& color,
                                                                          std::string& lineStyle,
                                                                          std::string& marker) {
    Parts parts;
    const bool isValid = split(text, parts);
    // A failed split may have filled some parts already.
    if (!isValid) parts = {};
    color = parts[colorPart];
    lineStyle = parts[lineStylePart];
    marker = parts[markerPart];
    return isValid;
}
