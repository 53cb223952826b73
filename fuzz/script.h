// The fuzzer's inputs are one-line scripts, so that the corpus and every failing input can be read and
// edited.
//
//     (let $a (plot [1 4 9] "r--")) (set $a "DeleteFcn" (callback (delete $figure))) (delete $a)
//
// Any bytes are a script: the parser closes what is left open and passes over what it cannot use.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace corvana::fuzz {

struct Term {
    enum class Kind {
        number,    ///< 2.5, -inf, nan
        text,      ///< "red"; %22 is the byte with that hexadecimal code
        variable,  ///< $figure
        form,      ///< (name parts...); [parts...] is (row parts...), and {parts...} is (cell parts...)
    };

    Kind kind = Kind::number;
    double number = 0;
    /// The text, or the name of the variable or form.
    std::string word;
    std::vector<Term> parts;
};

using Script = std::vector<Term>;

inline Term numberTerm(double number) { return {Term::Kind::number, number}; }
inline Term textTerm(std::string_view text) { return {Term::Kind::text, 0, std::string(text)}; }
inline Term variableTerm(std::string_view name) { return {Term::Kind::variable, 0, std::string(name)}; }
inline Term formTerm(std::string_view name, std::vector<Term> parts = {}) {
    return {Term::Kind::form, 0, std::string(name), std::move(parts)};
}

Script parse(std::string_view source);
std::string print(const Script& script);

/// The lines of a file below fuzz/, without blank ones and comments.
std::vector<std::string> readScripts(const std::filesystem::path& file);

}  // namespace corvana::fuzz
