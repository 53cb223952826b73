// Changes scripts term by term, so that most of a call stays right while one thing about it goes wrong.
#pragma once

#include <map>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "script.h"
#include "trial.h"

namespace corvana::fuzz {

class Mutator {
public:
    /// Gathers what to draw on: the bound builtins, the corpus, the fixtures and the words in the sources.
    Mutator();

    void seed(unsigned seed) { random_.seed(seed); }
    void mutate(Script& script);
    /// Gives the script a statement of the donor.
    void cross(Script& script, Script donor);

private:
    std::size_t below(std::size_t limit) { return random_() % limit; }
    bool oneIn(std::size_t cases) { return below(cases) == 0; }
    const auto& oneOf(const auto& choices) { return std::data(choices)[below(std::size(choices))]; }

    void insertAnywhere(Script& terms, Term term);
    void changeStatements(Script& script);
    void changeParts(Term& form);
    void changeTerm(Term& term);
    std::string changedText(std::string text);
    double changedNumber(double number);

    /// The template with its placeholders filled in; `subject` takes the place of $it.
    Term expand(std::string_view pattern, const Term& subject = {});
    void fill(Term& term, const Term& subject, const Fixture& fixture, const Fixture::Property& property);
    const Fixture& fixtureFor(const Term& subject);
    Term valueFor(const Fixture& fixture, const Fixture::Property& property);
    Term anyValue();
    Term anyStatement();
    std::string wordNear(const std::string& word);

    std::minstd_rand random_;
    std::vector<std::string_view> builtins_;
    std::vector<Fixture> fixtures_;
    std::vector<Script> calls_;
    /// In the order of the sources, where words that belong together stand close.
    std::vector<std::string> words_;
    std::multimap<std::string, std::size_t> wordPositions_;
    /// The variables of the script at hand.
    std::vector<std::string> variables_;
};

}  // namespace corvana::fuzz
