/*
 * Replays two files of scripts and checks how each line ends. Lines of the first must run without
 * fault or error and between them return from every builtin; lines of the second may raise errors
 * but must not cause a fault.
 */
#include <gtest/gtest.h>

#include <corvana/runtime.h>

#include "trial.h"

namespace corvana::fuzz {
namespace {

using Texts = std::vector<std::string>;

// The fuzzer gets past the argument checks only by starting from calls that do.
TEST(Corpus, CallsEveryBuiltinWithSuccess) {
    std::set<std::string> returned;
    for (const std::string& line : readScripts("corpus/calls.txt")) {
        Outcome outcome = runTrial(parse(line));
        EXPECT_EQ(outcome.faults, Texts{}) << line;
        EXPECT_EQ(outcome.errors, Texts{}) << line;
        // Printing must be stable under another parse. The line itself is not compared, so its
        // spacing may differ from the printed form.
        EXPECT_EQ(print(parse(print(parse(line)))), print(parse(line)));
        returned.merge(outcome.returned);
    }
    for (const std::string_view name : Runtime::builtinNames())
        EXPECT_TRUE(returned.contains(std::string(name))) << "fuzz/corpus/calls.txt needs a call of " << name;
}

TEST(Corpus, EveryFixtureCanBeMade) { EXPECT_NO_THROW(describeFixtures()); }

TEST(Corpus, HostileScriptsCauseNoFault) {
    for (const std::string& line : readScripts("corpus/hostile.txt"))
        EXPECT_EQ(runTrial(parse(line)).faults, Texts{}) << line;
}

}  // namespace
}  // namespace corvana::fuzz
