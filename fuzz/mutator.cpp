#include "mutator.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <limits>

#include <corvana/runtime.h>

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace corvana::fuzz {
namespace {

constexpr std::size_t mostStatements = 6;
constexpr double infinity = std::numeric_limits<double>::infinity();
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

constexpr double oddNumbers[] = {0,       -0.0,     -1,         0.5,      1e-9,      5e-324,    255,    256,
                                 65536,   1e6,      0x1p31 - 1, 0x1p31,   0x1p32,    0x1p53,    0x1p63, 1e100,
                                 1.7e308, -1.7e308, -0x1p31,    infinity, -infinity, notANumber};
constexpr std::string_view classes[] = {"logical", "char",   "double", "single", "int8",  "uint8",
                                        "int16",   "uint16", "int32",  "uint32", "int64", "uint64"};

// In these templates $it is the term being changed, and $HANDLE an object that has the property $PROPERTY,
// for which $SETTING is a likely value. See Mutator::fill for the other placeholders.

constexpr std::string_view values[] = {
    "$NUMBER",
    "$NUMBER",
    "$SMALL",
    "$WORD",
    "$HANDLE",
    "$HANDLE",
    "$VARIABLE",
    "$PROPERTY",
    "[]",
    "{}",
    "\"\"",
    "(unset)",
    "(struct)",
    "[$NUMBER $NUMBER]",
    "[$SMALL $SMALL $NUMBER]",
    "[$SMALL $SMALL $NUMBER $NUMBER]",
    "(shape [1 5 2 $NUMBER 3] $EXTENT $EXTENT)",
    "(shape [0 1 0.5] $SMALL $SMALL 3)",
    "(as \"logical\" $SMALL)",
    "(double $HANDLE)",
    "(join $HANDLE $VARIABLE)",
    "[(double $HANDLE) (double $VARIABLE)]",
    "{$WORD $WORD}",
    "(strings $WORD 0)",
    "(struct $PROPERTY $SETTING)",
    "(hollow $NUMBER $NUMBER)",
    "(function $BUILTIN)",
    "(callback $MISCHIEF)",
    "{(function $BUILTIN) $VALUE}",
    "(descendant $root $POSITION)",
    "(get $HANDLE $PROPERTY)",
    "(new $WORD)",
    "(shape (struct) $EXTENT $NUMBER)",
};

constexpr std::string_view distortions[] = {
    "(as $CLASS $it)",
    "(as $CLASS $it)",
    "(sparse $it)",
    "(complex $it)",
    "{$it}",
    "{$it (unset)}",
    "{$it $it}",
    "(strings $it)",
    "(strings $it $it)",
    "(double $it)",
    "(handle $it)",
    "(join $it $HANDLE)",
    "(join $it $it 0)",
    "[$it $NUMBER]",
    "(days $it)",
    "(seconds $it)",
    "(categories $it)",
    "(object $it $WORD)",
    "(struct $WORD $it)",
    "(shape $it $EXTENT $EXTENT)",
    "(shape $it $EXTENT $EXTENT)",
    "(shape $it 1 $SMALL)",
    "(shape $it 0 $NUMBER)",
    "(shape $it $NUMBER 0)",
    "(shape $it $EXTENT $EXTENT $EXTENT)",
    "(poke $it $POSITION $NUMBER)",
    "(poke $it $POSITION $NUMBER)",
    "(edit $it $POSITION $VALUE)",
    "(edit $it $POSITION $DISTORTED)",
    "(watch $it $SMALL $MISCHIEF)",
    "(descendant $it $SMALL)",
};

/// For what a reader gets from a writer.
constexpr std::string_view structureDamage[] = {
    "(edit $it $POSITION $VALUE)",
    "(edit $it $POSITION $DISTORTED)",
    "(edit $it $POSITION $DISTORTED)",
    "(edit $it $PROPERTY $VALUE)",
    "(omit $it $POSITION)",
    "(extend $it $POSITION $PROPERTY $SETTING)",
    "(extend $it $POSITION $WORD $VALUE)",
};
constexpr std::string_view streamDamage[] = {
    "(seal (poke $it $POSITION $SMALL))",
    "(seal (poke $it $POSITION $POSITION))",
    "(seal (poke $it $POSITION $NUMBER))",
    "(seal (shape $it 1 $POSITION))",
};

constexpr std::string_view mischief[] = {
    "(delete $source)",
    "(delete $VARIABLE)",
    "(delete $figure)",
    "(delete $axes)",
    "(delete (gcf))",
    "(raise)",
    "(delete (get $source \"Parent\"))",
    "(delete (descendant $root $SMALL))",
    "(reset $VARIABLE)",
    "(interrupt)",
    "(set $source \"Parent\" $VARIABLE)",
    "(set $source \"Parent\" [])",
    "(watch $source $SMALL $MISCHIEF)",
    "$STATEMENT",
};

constexpr std::string_view statements[] = {
    "(set $HANDLE $PROPERTY $SETTING)",
    "(set $HANDLE $PROPERTY $SETTING)",
    "(set $HANDLE $PROPERTY $SETTING)",
    "(get $HANDLE $PROPERTY)",
    "(set $root $DEFAULT $SETTING)",
    "(set $root $CREATION (callback $MISCHIEF))",
    "(set $HANDLE \"DeleteFcn\" (callback $MISCHIEF))",
    "(watch $HANDLE $SMALL $MISCHIEF)",
    "(watch $HANDLE $POSITION $MISCHIEF)",
    "(addlistener $HANDLE $PROPERTY \"PreSet\" (callback $MISCHIEF))",
    "(addlistener $HANDLE $PROPERTY \"PreGet\" (callback $MISCHIEF))",
    "(delete $HANDLE)",
    "(later $MISCHIEF)",
    "(setappdata $HANDLE $WORD $VALUE)",
    "(builtin $BUILTIN $VALUE)",
    "(builtin $BUILTIN $HANDLE $VALUE)",
};

constexpr std::string_view callVariants[] = {
    "(outputs $SMALL $it)",
    "(direct $SMALL $it)",
    "(direct 0 $it)",
    "(direct 1 $it)",
    "(starve $SMALL $it)",
    "(starve $POSITION $it)",
    "(let $a $it)",
    "(ambush $SMALL $MISCHIEF $it)",
    "(ambush $SMALL $MISCHIEF $it)",
    "(ambush $POSITION $MISCHIEF $it)",
};

void collect(Script& terms, std::vector<Term*>& all) {
    for (Term& term : terms) {
        all.push_back(&term);
        collect(term.parts, all);
    }
}

std::vector<Term*> termsOf(Script& script) {
    std::vector<Term*> all;
    collect(script, all);
    return all;
}

bool uses(const Term& term, std::string_view word) {
    return term.word == word ||
           std::ranges::any_of(term.parts, [&](const Term& part) { return uses(part, word); });
}

/// The string literals without blanks: names of properties, classes, options and application data.
std::vector<std::string> wordsInSources() {
    std::vector<std::string> words;
    for (const char* folder : {SOURCE_ROOT "/src", SOURCE_ROOT "/host"}) {
        for (const auto& file : std::filesystem::recursive_directory_iterator(folder)) {
            if (file.path().extension() != ".cpp" || file.path().parent_path().filename() == "catalog")
                continue;
            std::ifstream source(file.path());
            for (std::string piece; std::getline(source, piece, '"');) {
                if (piece.find_first_of(" \n/") == std::string::npos && !piece.starts_with("CORVANA:"))
                    words.push_back(piece);
            }
        }
    }
    return words;
}

}  // namespace

Mutator::Mutator()
    : builtins_(Runtime::builtinNames()), fixtures_(describeFixtures()), words_(wordsInSources()) {
    std::erase_if(fixtures_, [](const Fixture& fixture) { return fixture.properties.empty(); });
    for (const std::string& line : readScripts("corpus/calls.txt")) calls_.push_back(parse(line));
    for (std::size_t k = 0; k < words_.size(); ++k) wordPositions_.emplace(words_[k], k);
}

void Mutator::mutate(Script& script) {
    // Faults lie close to calls that work, and scripts drift away from those as changes pile up.
    if (script.empty() || oneIn(6)) script = oneOf(calls_);
    variables_ = {"figure", "axes"};
    for (const Term* term : termsOf(script)) {
        if (term->kind == Term::Kind::variable) variables_.push_back(term->word);
    }
    if (oneIn(3)) return changeStatements(script);

    Term& statement = script[below(script.size())];
    if (statement.parts.empty() || oneIn(4)) return changeParts(statement);
    Term& term = *oneOf(termsOf(statement.parts));
    term.kind == Term::Kind::form&& oneIn(3) ? changeParts(term) : changeTerm(term);
}

void Mutator::cross(Script& script, Script donor) {
    if (donor.empty()) return;
    if (script.size() >= mostStatements) script.erase(script.begin() + below(script.size()));
    insertAnywhere(script, oneOf(donor));
}

void Mutator::insertAnywhere(Script& terms, Term term) {
    terms.insert(terms.begin() + below(terms.size() + 1), std::move(term));
}

void Mutator::changeStatements(Script& script) {
    if (below(2 * mostStatements) + 1 < script.size() || script.size() >= mostStatements) {
        script.erase(script.begin() + below(script.size()));
    } else if (oneIn(2)) {
        Term& statement = script[below(script.size())];
        statement = expand(oneOf(callVariants), statement);
    } else {
        insertAnywhere(script, anyStatement());
    }
}

void Mutator::changeParts(Term& form) {
    Script& parts = form.parts;
    switch (below(parts.empty() ? 3 : 7)) {
        case 0: return insertAnywhere(parts, anyValue());
        case 1: {
            const Script pair = expand("(pair $PROPERTY $SETTING)", form).parts;
            return static_cast<void>(parts.insert(parts.end(), pair.begin(), pair.end()));
        }
        case 2: form.word = oneIn(4) ? wordNear(form.word) : std::string(oneOf(builtins_)); return;
        case 3: return insertAnywhere(parts, oneOf(parts));
        case 4: return std::swap(parts[below(parts.size())], parts[below(parts.size())]);
        case 5: return parts.resize(below(parts.size()));
        default: parts.erase(parts.begin() + below(parts.size()));
    }
}

void Mutator::changeTerm(Term& term) {
    if (term.kind == Term::Kind::number && !oneIn(4)) {
        term.number = changedNumber(term.number);
    } else if (term.kind == Term::Kind::text && !oneIn(3)) {
        term.word = changedText(term.word);
    } else if (term.kind == Term::Kind::variable && oneIn(2)) {
        term = variableTerm(oneOf(fixtures_).name);
    } else if (uses(term, "getByteStreamFromArray") && !uses(term, "getArrayFromByteStream")) {
        term = expand(oneOf(streamDamage), term);
    } else if ((uses(term, "handle2struct") || uses(term, "special")) && !uses(term, "struct2handle")) {
        term = expand(oneOf(structureDamage), term);
    } else {
        term = oneIn(3) ? anyValue() : expand(oneOf(distortions), term);
    }
}

std::string Mutator::changedText(std::string text) {
    if (oneIn(2)) return wordNear(text);
    if (oneIn(4)) return text.insert(below(text.size() + 1), wordNear(text));
    const std::size_t size = text.size();
    text.resize(size + 8);
    text.resize(LLVMFuzzerMutate(reinterpret_cast<std::uint8_t*>(text.data()), size, text.size()));
    return text;
}

double Mutator::changedNumber(double number) {
    if (oneIn(2)) return oneOf(oddNumbers);
    return oneIn(2) ? static_cast<double>(below(6)) : number + static_cast<double>(below(21)) - 10;
}

std::string Mutator::wordNear(const std::string& word) {
    constexpr std::size_t reach = 20;
    const auto [first, last] = wordPositions_.equal_range(word);
    if (first == last) return oneOf(words_);
    const std::size_t position = std::next(first, below(std::distance(first, last)))->second;
    return words_[(position + words_.size() - reach + below(2 * reach)) % words_.size()];
}

Term Mutator::expand(std::string_view pattern, const Term& subject) {
    Term term = parse(pattern).front();
    const Fixture& fixture = fixtureFor(subject);
    fill(term, subject, fixture, oneOf(fixture.properties));
    return term;
}

/// Prefers the object that the subject makes or is given, then one that the script uses.
const Fixture& Mutator::fixtureFor(const Term& subject) {
    const std::string none;
    for (const std::string& name : {subject.word, subject.parts.empty() ? none : subject.parts.front().word,
                                    oneIn(4) ? none : oneOf(variables_)}) {
        const auto found = std::ranges::find(fixtures_, name, &Fixture::name);
        if (found != fixtures_.end()) return *found;
    }
    return oneOf(fixtures_);
}

void Mutator::fill(Term& term, const Term& subject, const Fixture& fixture,
                   const Fixture::Property& property) {
    for (Term& part : term.parts) fill(part, subject, fixture, property);
    if (term.kind != Term::Kind::variable) return;
    const std::string name = term.word;
    if (name == "it") term = subject;
    if (name == "HANDLE") term = variableTerm(fixture.name);
    if (name == "VARIABLE") term = variableTerm(oneOf(variables_));
    if (name == "PROPERTY") term = textTerm(property.name);
    if (name == "DEFAULT") term = textTerm("Default" + fixture.name + property.name);
    if (name == "CREATION") term = textTerm("Default" + fixture.name + "CreateFcn");
    if (name == "SETTING") term = valueFor(fixture, property);
    if (name == "NUMBER") term = numberTerm(oneOf(oddNumbers));
    if (name == "SMALL") term = numberTerm(static_cast<double>(below(oneIn(2) ? 4 : 20)));
    if (name == "EXTENT") term = numberTerm(static_cast<double>(below(5)));
    if (name == "POSITION") term = numberTerm(static_cast<double>(below(std::size_t{8} << below(7))));
    if (name == "WORD") term = textTerm(oneOf(words_));
    if (name == "CLASS") term = textTerm(oneOf(classes));
    if (name == "BUILTIN") term = textTerm(oneOf(builtins_));
    if (name == "VALUE") term = anyValue();
    if (name == "DISTORTED") term = expand(oneOf(distortions), variableTerm("old"));
    if (name == "MISCHIEF") term = expand(oneOf(mischief));
    if (name == "STATEMENT") term = anyStatement();
}

Term Mutator::valueFor(const Fixture& fixture, const Fixture::Property& property) {
    if (!property.choices.empty() && !oneIn(8)) return textTerm(oneOf(property.choices));
    if (property.name.ends_with("Fcn") && !oneIn(4)) return expand("(callback $MISCHIEF)");
    const Term present = formTerm("get", {variableTerm(fixture.name), textTerm(property.name)});
    if (oneIn(2)) return anyValue();
    return expand(oneIn(2) ? "(poke $it $SMALL $NUMBER)" : oneOf(distortions), present);
}

Term Mutator::anyValue() { return expand(oneOf(values)); }

Term Mutator::anyStatement() { return oneIn(3) ? oneOf(oneOf(calls_)) : expand(oneOf(statements)); }

}  // namespace corvana::fuzz
