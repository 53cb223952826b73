#include "script.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace corvana::fuzz {
namespace {

constexpr int deepestNesting = 24;
constexpr std::string_view closers = ")]}";

Script parseTerms(std::string_view& rest, int depth);

std::string_view takeUntil(std::string_view& rest, std::string_view stops) {
    const std::string_view taken = rest.substr(0, rest.find_first_of(stops));
    rest.remove_prefix(taken.size());
    return taken;
}

std::string_view takeWord(std::string_view& rest) { return takeUntil(rest, " \n\"$()[]{}"); }

Term parseText(std::string_view& rest) {
    const std::string_view escaped = takeUntil(rest, "\"");
    if (!rest.empty()) rest.remove_prefix(1);
    std::string text;
    for (std::size_t k = 0; k < escaped.size(); ++k) {
        auto code = static_cast<unsigned char>(escaped[k]);
        if (code == '%' && k + 2 < escaped.size()) {
            std::from_chars(escaped.data() + k + 1, escaped.data() + k + 3, code, 16);
            k += 2;
        }
        text.push_back(static_cast<char>(code));
    }
    return textTerm(text);
}

Term parseForm(std::string_view name, std::string_view& rest, int depth) {
    return formTerm(name, depth < deepestNesting ? parseTerms(rest, depth + 1) : Script());
}

Term parseTerm(std::string_view& rest, int depth) {
    if (const std::string_view word = takeWord(rest); !word.empty()) {
        double number = 0;
        std::from_chars(word.data(), word.data() + word.size(), number);
        return numberTerm(number);
    }
    const char opener = rest.front();
    rest.remove_prefix(1);
    if (opener == '"') return parseText(rest);
    if (opener == '$') return variableTerm(takeWord(rest));
    return parseForm(opener == '[' ? "row" : opener == '{' ? "cell" : takeWord(rest), rest, depth);
}

Script parseTerms(std::string_view& rest, int depth) {
    Script terms;
    while (!rest.empty()) {
        const bool closes = closers.find(rest.front()) != std::string_view::npos;
        if (closes || rest.front() == ' ' || rest.front() == '\n') {
            rest.remove_prefix(1);
            if (closes && depth > 0) break;
        } else {
            terms.push_back(parseTerm(rest, depth));
        }
    }
    return terms;
}

std::string printText(std::string_view text) {
    constexpr std::string_view digits = "0123456789abcdef";
    std::string printed = "\"";
    for (const unsigned char code : text) {
        if (code >= ' ' && code <= '~' && code != '"' && code != '%') {
            printed += static_cast<char>(code);
        } else {
            printed += {'%', digits[code / 16], digits[code % 16]};
        }
    }
    return printed + '"';
}

std::string printTerm(const Term& term) {
    if (term.kind == Term::Kind::number) {
        char digits[32];
        return {digits, std::to_chars(std::begin(digits), std::end(digits), term.number).ptr};
    }
    if (term.kind == Term::Kind::text) return printText(term.word);
    if (term.kind == Term::Kind::variable) return '$' + term.word;
    if (term.word == "row") return '[' + print(term.parts) + ']';
    if (term.word == "cell") return '{' + print(term.parts) + '}';
    return '(' + term.word + (term.parts.empty() ? "" : " ") + print(term.parts) + ')';
}

}  // namespace

Script parse(std::string_view source) { return parseTerms(source, 0); }

std::string print(const Script& script) {
    std::string printed;
    for (const Term& term : script) printed += (printed.empty() ? "" : " ") + printTerm(term);
    return printed;
}

std::vector<std::string> readScripts(const std::filesystem::path& file) {
    std::ifstream stream(std::filesystem::path(SOURCE_ROOT) / "fuzz" / file);
    if (!stream) throw std::runtime_error("Cannot read " + file.string());
    std::vector<std::string> lines;
    for (std::string line; std::getline(stream, line);) {
        if (!line.empty() && !line.starts_with('#')) lines.push_back(line);
    }
    return lines;
}

}  // namespace corvana::fuzz
