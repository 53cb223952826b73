// Runs one script in a fresh runtime.
//
// A form is a call of the builtin, host function or method of that name, unless it makes an array (see
// makers.cpp) or is one of these:
//
//     (let $name value)                 Variables that were never set come from fixtures.txt on first use.
//     (outputs count call)              Otherwise a statement asks for no output, and a part for one.
//     (direct count call)               The same, but no method of an input wins over the builtin.
//     (callback statements...)          A function handle. Its first input is $source.
//     (watch object n statements...)    Runs them at the n-th event of any of the object's properties.
//     (ambush n statement call)         The same for all objects, once the call's inputs are evaluated.
//     (later statements...)             Posts them as an event, as do (press figure x y), (move ...),
//                                       (release ...) and (key figure text) for what they name.
//     (starve n statements...)          The n-th array allocation fails.
//     (raise), (interrupt)
//     (edit array place value)          Replaces the fields of that name, or the n-th cell or field, at any
//                                       depth. The value may use $old.
//     (extend array place name value)   Adds a field beside that place; (omit array place) removes it.
//     (iterate n first next)            Evaluates `next` n times, with the value before as $old.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "script.h"

namespace corvana::fuzz {

struct Outcome {
    /// What no call may do: change an input, or fail other than by an error with an identifier.
    std::vector<std::string> faults;
    /// The errors that ended statements.
    std::vector<std::string> errors;
    /// The functions that returned from a call.
    std::set<std::string> returned;
};

Outcome runTrial(const Script& script);

/// A variable of fixtures.txt, with the properties of its object.
struct Fixture {
    struct Property {
        std::string name;
        std::vector<std::string> choices;
    };

    std::string name;
    std::vector<Property> properties;
};

std::vector<Fixture> describeFixtures();

}  // namespace corvana::fuzz
