/*
 * Checks how the interpreter calls functions by name, limits recursion, handles interrupts and
 * warnings, and leaves nothing behind when it ends. Most tests bind small functions to the
 * fixture's runtime or call builtins, then compare error identifiers or recorded warnings. The
 * last test makes its own runtimes, because it needs one to end before the next begins.
 */
#include <corvana/interpreter.h>
#include <corvana/services.h>

#include "interpreter/catalog.h"
#include "support/builtin_test.h"

namespace corvana::testing {
namespace {

using Interpreter = BuiltinTest;

TEST_F(Interpreter, GivesAllRequestedOutputsOrNone) {
    runtime.bindFunction("one", [](const Call& call) { call.give(1); });
    Outputs<2> outputs;
    // The function gives one output where two are asked for. The call then fails as a whole, and
    // even the output that was given is not handed over.
    EXPECT_NE(inCallFcnWithTrap(2, outputs.slots(), 0, nullptr, "one"), 0);
    EXPECT_EQ(outputs[0], nullptr);
    expectErrors("one", {{{}, "CORVANA:unassignedOutputs", 2}, {{Value()}, "CORVANA:unsetInput"}});
    expectErrors("nothing", {{{}, "CORVANA:UndefinedFunction"}});
}

TEST_F(Interpreter, LetsOnlyTheFirstInputChooseAMethod) {
    const Value figure = call("figure", "Tag", "mine");
    // The figure's own method is chosen although a function of the same name is bound; with the
    // figure as second input, the function runs.
    runtime.bindFunction("get", [](const Call& call) { call.give("the function"); });
    EXPECT_EQ(call("get", figure, "Tag"), Value("mine"));
    EXPECT_EQ(call("get", "Tag", figure), Value("the function"));
}

TEST_F(Interpreter, StopsRunawayRecursionAtTheUsersLimit) {
    int depth = 0;
    runtime.bindFunction("again", [&](const Call&) {
        ++depth;
        inCallForEffect("again", {});
    });
    run("set", 0, "RecursionLimit", 10);
    EXPECT_EQ(errorOf([&] { run("again"); }), "CORVANA:recursionLimit");
    // The body ran ten times, so it was the eleventh call that was refused.
    EXPECT_EQ(depth, 10);
    // No native stack holds a billion nested calls, so the recursion has to end with the same
    // error well before the user's limit.
    run("set", 0, "RecursionLimit", 1e9);
    EXPECT_EQ(errorOf([&] { run("again"); }), "CORVANA:recursionLimit");
}

TEST_F(Interpreter, HoldsAnInterruptBackWhileInterruptsAreOff) {
    {
        // The mode lasts for this block only. The request stays pending inside it, and the first
        // call after it raises the error.
        const utInterruptMode mode(utInterruptMode::off);
        runtime.requestInterrupt();
        EXPECT_EQ(errorOf([&] { run("ishandle", 0); }), "");
    }
    EXPECT_EQ(errorOf([&] { run("ishandle", 0); }), "CORVANA:interrupted");
    // Raising the interrupt has used it up, so the same call now succeeds.
    EXPECT_EQ(errorOf([&] { run("ishandle", 0); }), "");
}

TEST_F(Interpreter, DropsOnlyTheWarningsThatAreSwitchedOff) {
    utSetWarningStatus(utGetWarningManagerContext(), "test:Off", false);
    mxWarningMsgIdAndTxt("test:Off", "%s", "unseen");
    // The argument contains a format mark itself and must arrive as it is, not be formatted a
    // second time.
    mxWarningMsgIdAndTxt("test:On", "%s", "100%s");
    ASSERT_EQ(warnings.size(), 1U);
    EXPECT_EQ(warnings[0].text, "100%s");
}

TEST_F(Interpreter, FormsTheSameFullIdentifiersForErrorsAndWarnings) {
    using IMsgIDException = foundation::core::except::Exception<struct AnyMessage>;
    // Only the exact component of the first case drops its second part. The others come close to
    // it, by a longer path, another first part or one more letter, and keep all their parts.
    const struct {
        std::string component, identifier, full;
    } cases[] = {
        {"CORVANA:legacy_two_part", "p64bitsize", "CORVANA:p64bitsize"},
        {"CORVANA:plot", "InvalidFirstInput", "CORVANA:plot:InvalidFirstInput"},
        {"CORVANA:vq:legacy_two_part", "x", "CORVANA:vq:legacy_two_part:x"},
        {"OTHER:legacy_two_part", "x", "OTHER:legacy_two_part:x"},
        {"CORVANA:legacy_two_parts", "x", "CORVANA:legacy_two_parts:x"},
    };
    for (const auto& [component, identifier, full] : cases) {
        const resource_core::BaseMsgID descriptor{.component = component, .identifier = identifier};
        EXPECT_EQ(IMsgIDException(descriptor).errorIdentifier(), full);
        // Clearing in each round makes the count below stand for this case alone.
        warnings.clear();
        mxWarningMsgId(descriptor);
        ASSERT_EQ(warnings.size(), 1U) << full;
        EXPECT_EQ(warnings[0].identifier, full);
    }

    // The catalog and the warning switches know such a message by its full identifier too.
    const resource_core::BaseMsgID twoPart{.component = "CORVANA:legacy_two_part",
                                           .identifier = "p64bitsize"};
    EXPECT_EQ(IMsgIDException(twoPart).what(), catalog().at("CORVANA:p64bitsize"));
    warnings.clear();
    utSetWarningStatus(utGetWarningManagerContext(), "CORVANA:p64bitsize", false);
    mxWarningMsgId(twoPart);
    EXPECT_TRUE(warnings.empty());
}

TEST(Machine, TheNextOneStartsAfresh) {
    // Declared outside the block so that the reference outlives the machine that made the figure.
    Value figure;
    {
        Runtime first;
        figure = omConstructObjectWithClient("corvana.ui.Figure"_name, {}, COSGetPublicClient());
        // The figure holds itself, so counting references would never end it; the machine's end
        // has to.
        first.run("set", figure, "UserData", figure);
        first.run("set", 0, "Echo", "on");
        // The call returns the setting from before the change, hence false while the feature is
        // now on.
        EXPECT_EQ(first.call("feature", "webui", true), Value(false));
        EXPECT_TRUE(svIsFeatureEnabled("webui"));
    }
    Runtime second;
    EXPECT_EQ(second.call("ishandle", figure), Value(false));
    EXPECT_EQ(second.call("ishandle", 1), Value(false));
    EXPECT_EQ(second.call("get", 0, "Echo"), Value("off"));
    EXPECT_FALSE(svIsFeatureEnabled("webui"));
}

}  // namespace
}  // namespace corvana::testing
