/*
 * Checks waitfor, which blocks until a property changes, reaches a value, or its object is
 * deleted. Changes are posted as callbacks beforehand and run while the wait works through the
 * queue, so each test fixes the order of events in advance. WaitforAnyHandle repeats its tests for
 * newer and older figures, each given as a handle and as a number. The Waitfor tests cover inputs
 * that do not block, refusals, the bypass hook, and errors or interrupts raised during a wait.
 */
#include <corvana/class_builder.h>
#include <corvana/event_queue.h>
#include <corvana/interpreter.h>

#include "support/builtin_test.h"
#include "yorr/classes.h"

namespace corvana::testing {
namespace {

// Expected when the queue has run dry and the condition is still not met, where waiting on would
// never end.
constexpr std::string_view cannotEnd = "CORVANA:events:WaitCannotEnd";

// The older kinds must stay last, because isOlder is a comparison with olderHandle.
enum class Kind { object, number, olderHandle, olderNumber };

/// Both implementations must behave alike, however the object is given.
class WaitforAnyHandle : public BuiltinTest, public ::testing::WithParamInterface<Kind> {
protected:
    // The callback keeps the pointer and not a copy of the text, so the name has to live until the
    // queue is processed. String literals do.
    void postName(const char* name) {
        postCallback([this, name] { run("set", figure, "Name", name); });
    }
    void destroy() { isOlder ? yriGetArrayElements(figure)[0]->destroy() : objectOf(figure)->destroy(); }
    Value name() { return call("get", figure, "Name"); }

    // These three members are initialized in this order, and each later one reads those before it,
    // so they cannot be rearranged.
    bool isOlder = GetParam() >= Kind::olderHandle;
    Value figure = isOlder ? yorr::createObject("vq.figure", {{"Name", "a"}}) : call("figure", "Name", "a");
    Value handle =
        GetParam() == Kind::number || GetParam() == Kind::olderNumber ? call("double", figure) : figure;
};

TEST_P(WaitforAnyHandle, EndsAtTheFirstChangeOrAtTheValue) {
    // Name starts as "a". The first wait leaves it there, the second ends at "b", the first
    // different value, and the third lets "c" pass and ends at "d". The "e" that is left cannot
    // delete the figure, so the final wait fails.
    for (const char* next : {"a", "b", "c", "d", "e"}) postName(next);
    run("waitfor", handle, "Name", "a");
    EXPECT_EQ(name(), Value("a"));
    run("waitfor", handle, "nam");
    EXPECT_EQ(name(), Value("b"));
    run("waitfor", handle, "Name", "d");
    EXPECT_EQ(name(), Value("d"));
    EXPECT_EQ(errorOf([&] { run("waitfor", handle); }), cannotEnd);
}

TEST_P(WaitforAnyHandle, DeletionEndsNestedWaitsOfAllForms) {
    std::string order;
    // The text is added once the wait returns. The wait below runs this callback, whose own wait
    // runs the next one, and so on to the deletion. The innermost wait returns first, hence "inner
    // outer ".
    postCallback([&] { run("waitfor", handle, "Name"), order += "outer "; });
    postCallback([&] { run("waitfor", handle, "Name", "never"), order += "inner "; });
    postCallback([&] { destroy(); });
    postCallback([&] { order += "late"; });
    run("waitfor", handle);
    // The object is already gone, so this returns at once and leaves the "late" callback in the
    // queue unrun.
    run("waitfor", handle);
    EXPECT_EQ(order, "inner outer ");
}

TEST_P(WaitforAnyHandle, DeletionByAListenerOfTheReadEndsTheWait) {
    // The wait has to read Name to compare it with "never", and that read destroys the figure.
    // This must count as a deletion that ends the wait, not as an error.
    run("addlistener", figure, "Name", "PreGet", callback([&](const Value&) { destroy(); }));
    EXPECT_EQ(errorOf([&] { run("waitfor", handle, "Name", "never"); }), "");
    EXPECT_EQ(call("ishandle", handle), Value(false));
}

INSTANTIATE_TEST_SUITE_P(Kinds, WaitforAnyHandle,
                         ::testing::Values(Kind::object, Kind::number, Kind::olderHandle, Kind::olderNumber));

using Waitfor = BuiltinTest;

TEST_F(Waitfor, ReturnsAtOnceWithoutOneGraphicsObject) {
    const Value older = yorr::createObject("vq.line");
    // Two elements are not one object, even though both are the same line. A listener, further
    // down, is a handle but no graphics object.
    const Value two = yriCreateArray({1, 2}, {yriGetArrayElements(older)[0], yriGetArrayElements(older)[0]});
    for (const Value& nothing : {empty(), Value(true), Value(7.5), row({0, 0}), two, make("event.listener")})
        EXPECT_EQ(errorOf([&] { run("waitfor", nothing); }), "") << nothing;
}

TEST_F(Waitfor, RejectsBadInputs) {
    const Value figure = call("figure");
    const Value older = yorr::createObject("vq.line");
    // A property whose getter always throws. The wait reports its own GetInternalClientFailed in
    // place of the getter's identifier.
    yriGetArrayElements(older)[0]->addProperty(
        {.name = "Broken", .type = yorr::typeFrom(types::any()), .getter = [](YRInterface&) -> Value {
             yorr::failWith("Test:broken", "100%s");
         }});
    // The same mistake has a different identifier in each system: "Nonsense" gives
    // vq:InvalidProperty on the newer figure and waitfor:BadProperty1 on the older line.
    expectErrors("waitfor", {
                                {{}, "CORVANA:minrhs"},
                                {{figure}, "CORVANA:maxlhs", 1},
                                {{figure, "Name", "a", 1}, "CORVANA:maxrhs"},
                                {{figure, "C"}, "CORVANA:waitfor:AmbiguousProperty"},
                                {{figure, "Nonsense"}, "CORVANA:vq:InvalidProperty"},
                                {{strings({"text"})}, "CORVANA:invalidConversion"},
                                {{older, "T"}, "CORVANA:vq:propswch:FindObjFailed"},
                                {{older, "Nonsense"}, "CORVANA:waitfor:BadProperty1"},
                                {{older, 3}, "CORVANA:waitfor:BadProperty1"},
                                {{older, "Children"}, "CORVANA:waitfor:BadProperty2"},
                                {{older, "Type"}, "CORVANA:waitfor:BadProperty3"},
                                {{older, "LineWidth", "thick"}, "CORVANA:waitfor:ArrayConversionFailed"},
                                {{older, "Broken"}, "CORVANA:waitfor:GetInternalClientFailed"},
                            });
}

TEST_F(Waitfor, BypassHookMustMeetTheCondition) {
    const Value line = yorr::createObject("vq.line");
    // With this hook in place the wait calls it and does not block. The hook sets the width to 2,
    // which meets the first wait and not the second, so the second fails.
    run("feature", "WaitForBypassFcn",
        mxCreateFunctionHandle([&](const Call&) { run("set", line, "LineWidth", 2); }).get());
    run("waitfor", line, "LineWidth", 2);
    EXPECT_EQ(errorOf([&] { run("waitfor", line, "LineWidth", 3); }),
              "CORVANA:qeBlockedStateExecutor:NeedsToUnblock");
}

TEST_F(Waitfor, ErrorsAndInterruptsLeaveTheWaitAndKeepTheQueue) {
    int ran = 0;
    postCallback([] { fail("Test:event", "failed"); });
    postCallback([&] { runtime.requestInterrupt(); });
    // The error ends the first wait and the interrupt the second, so this callback is still queued
    // for the pass below. The one it posts has to wait for another pass, which leaves ran at 1 and
    // not 11.
    postCallback([&] { postCallback([&] { ran += 10; }), ++ran; });
    // The root is never deleted, so a wait on it can end here only by an error or an interrupt.
    EXPECT_EQ(errorOf([&] { run("waitfor", 0); }), "Test:event");
    EXPECT_EQ(errorOf([&] { run("waitfor", 0); }), "CORVANA:interrupted");
    svWS_ProcessPendingEvents();
    EXPECT_EQ(ran, 1);
}

}  // namespace
}  // namespace corvana::testing
