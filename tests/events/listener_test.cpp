/*
 * Checks addlistener and vqsend across three kinds of source: newer objects given by number, older
 * handles, and Java objects. The Listeners fixture holds one source of each kind and a callback,
 * hear, that records each event in heard and its data in lastData. Tests add a listener, cause the
 * event, and compare the record. Calling takeHeard empties it, so the next check sees just what
 * came after. Other tests compare refusals with the message catalog and count objects, handles and
 * bytes to find what a deleted listener leaves behind.
 */
#include <cstddef>
#include <functional>
#include <tuple>

#include <malloc.h>

#include <corvana/handle_table.h>
#include <corvana/interpreter.h>

#include "interpreter/catalog.h"
#include "support/builtin_test.h"
#include "yorr/classes.h"

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer's allocator keeps its own count; not every compiler ships the header that declares
// it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace corvana::testing {
namespace {

using Texts = std::vector<std::string>;

/// What the process holds of the heap.
std::ptrdiff_t bytesInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return static_cast<std::ptrdiff_t>(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 heap = mallinfo2();
    // Large blocks that malloc maps directly are not part of uordblks, so hblkhd is added to count
    // them too.
    return static_cast<std::ptrdiff_t>(heap.uordblks + heap.hblkhd);
#endif
}

YRInterfaceRef olderOf(const Value& handle) { return YRInterfaceType::fromArray(handle); }
// A 1-by-2 array of both objects, for tests where one listener or one set call covers several
// older handles.
Value olderPair(const Value& one, const Value& other) {
    return yriCreateArray({1, 2}, {olderOf(one), olderOf(other)});
}

class Listeners : public BuiltinTest {
protected:
    Texts takeHeard() { return std::exchange(heard, {}); }

    /// The identifier and the text of the error.
    std::string refusal(ListView<Value> inputs) {
        // A call that succeeds gives an empty string, so an input that is wrongly accepted shows
        // up as a mismatch in the comparison. Exceptions of other types pass through and fail the
        // test.
        try {
            builtin(1, "addlistener", inputs);
        } catch (const Error& error) {
            return concat(error.errorIdentifier(), " ", error.what());
        }
        return "";
    }

    Texts heard;
    Value lastData;
    /// Notes the event, and the property if there is one.
    Value hear = mxCreateFunctionHandle([this](const Call& call) {
        lastData = call[1];
        heard.push_back(mxArrayToStdString(mxGetField(call[1], 0, "EventName")) +
                        mxArrayToString(mxGetField(call[1], 0, "PropertyName")).value_or(""));
    });
    Value figure = call("figure");
    // Names the same object as figure and is initialized from it, so it has to stay declared below
    // it.
    double number = numberOf(figure);
    Value olderFigure = yorr::createObject("vq.figure");
    Value olderLine = yorr::createObject("vq.line");
    Value java = yorr::createJavaObject("demo.Button", {}, {"Clicked"});
};

TEST_F(Listeners, HearPropertyEventsOfBothSystemsUntilDeleted) {
    for (const Value& source : {Value(number), olderFigure}) {
        // Older objects report "PropertyPostSet" where newer ones report "PostSet". The newer
        // source is given as a number, so being a double tells them apart.
        const std::string prefix = mxIsDouble(source) ? "" : "Property";
        // The returned listeners are dropped at once, yet they must go on hearing: their life does
        // not depend on the caller keeping them.
        for (const char* event : {"PreGet", "PostGet", "PreSet"})
            run("addlistener", source, "Name", event, hear);
        const Value listener = call("addlistener", source, cell({"Name", "Tag"}), "PostSet", hear);
        run("set", source, "Name", "a", "Tag", "b");
        call("get", source, "Name");
        // Tag has a PostSet listener alone, so setting it adds one entry, while setting Name adds
        // two and reading it two more.
        EXPECT_EQ(takeHeard(), (Texts{prefix + "PreSetName", prefix + "PostSetName", prefix + "PostSetTag",
                                      prefix + "PreGetName", prefix + "PostGetName"}));
        // One deletion ends the listening to both names in the cell. Tag is set next because the
        // listeners that remain watch Name.
        run("delete", listener);
        run("set", source, "Tag", "c");
        EXPECT_EQ(takeHeard(), Texts{});
    }
}

TEST_F(Listeners, HearNamedEventsOfEveryKindOfSource) {
    run("addlistener", number, "ObjectBeingDestroyed", hear);
    run("addlistener", olderPair(olderFigure, olderLine), "ObjectBeingDestroyed", hear);
    run("addlistener", java, "Clicked", hear);
    olderOf(java)->send("Clicked");
    olderOf(olderLine)->destroy();
    // The listener was added to an array, but the source it reports is the one object that was
    // destroyed.
    EXPECT_EQ(Value(mxGetField(lastData, 0, "Source")), olderLine);
    objectOf(figure)->destroy();
    // The older figure is still alive at this point, so the last entry comes from destroying the
    // newer one.
    EXPECT_EQ(heard, (Texts{"Clicked", "ObjectBeingDestroyed", "ObjectBeingDestroyed"}));

    ::testing::internal::CaptureStdout();
    // With nothing but the source and no output asked for, addlistener prints the names of the
    // events.
    EXPECT_TRUE(builtin(0, "addlistener", {java}).empty());
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Clicked\n");
}

TEST_F(Listeners, MayDeleteThemselvesOrTheirSource) {
    for (const Value& source : {Value(number), olderFigure}) {
        // Declared on its own first because the callback refers to it. The callback moves the
        // handle out before deleting, so the variable is already empty while the listener goes.
        Value once;
        once = call("addlistener", source, "Tag", "PostSet", callback([&](const Value&) {
                        heard.emplace_back("once");
                        run("delete", std::exchange(once, {}));
                    }));
        // Tag is set twice in one call. The listener deletes itself at the first, so "once" is
        // recorded a single time.
        run("set", source, "Tag", "a", "Tag", "b");
        run("addlistener", source, "Tag", "PostSet", callback([](const Value& self) {
                omIsZOBJ(self) ? objectOf(self)->destroy() : olderOf(self)->destroy();
            }));
        // Added after the listener that destroys the source, so it would run second. It must hear
        // nothing, because the source is gone by then.
        run("addlistener", source, "Tag", "PostSet", hear);
        run("set", source, "Tag", "c");
        EXPECT_EQ(takeHeard(), Texts{"once"});
        EXPECT_EQ(call("ishandle", source), Value(false));
    }
}

TEST_F(Listeners, OnOlderObjectsLeaveNothingBehindOnceDeleted) {
    run("setappdata", olderLine, "key", 1);
    const Value both = olderPair(olderFigure, olderLine);
    // The last number is what one trigger makes heard: one entry for each object and each
    // property. Two objects with Tag and Visible give 2 * 2 = 4. Listening for "SizeChanged" on an
    // older figure is triggered by sending "ResizeEvent".
    const struct {
        std::vector<Value> inputs;
        std::function<void()> trigger;
        std::size_t heardCount;
    } cases[] = {
        {{olderLine, "Tag", "PostSet", hear}, [&] { run("set", olderLine, "Tag", "a"); }, 1},
        {{olderLine, cell({"Tag", "LineWidth", "Visible"}), "PreSet", hear},
         [&] { run("set", olderLine, "Tag", "a", "LineWidth", 2, "Visible", "off"); },
         3},
        {{both, "Tag", "PostSet", hear}, [&] { run("set", both, "Tag", "b"); }, 2},
        {{both, cell({"Tag", "Visible"}), "PostSet", hear},
         [&] { run("set", both, "Tag", "c", "Visible", "on"); },
         4},
        {{olderLine, "ApplicationData", "PostSet", hear}, [&] { run("setappdata", olderLine, "key", 2); }, 1},
        {{olderFigure, "SizeChanged", hear}, [&] { olderOf(olderFigure)->send("ResizeEvent"); }, 1},
    };
    constexpr int rounds = 200;
    // Both counts cover the whole process, so anything a round leaves behind shows, whoever owns
    // it.
    const auto machine = [] { return std::tuple(YRApplication::getObjectCount(), count_handles()); };
    for (const auto& [inputs, trigger, heardCount] : cases) {
        // The same trigger runs before and after the deletion, to be heard and then to meet
        // silence. Later rounds set values that are already there, so the counts also rely on an
        // unchanged value still raising its event.
        const auto listenAndStop = [&] {
            const Value listener = builtin(1, "addlistener", inputs).front();
            trigger();
            EXPECT_EQ(takeHeard().size(), heardCount) << ::testing::PrintToString(inputs);
            run("delete", listener);
            trigger();
            EXPECT_EQ(takeHeard(), Texts{}) << ::testing::PrintToString(inputs);
        };
        // The first may make what stands for the properties, which then stays.
        listenAndStop();
        const auto before = machine();
        // Measured after the first round, so what that round sets up for good is not counted. The
        // limit for all 200 rounds is 200 * 64 = 12800 bytes.
        const std::ptrdiff_t bytesBefore = bytesInUse();
        for (int k = 0; k < rounds; ++k) listenAndStop();
        EXPECT_EQ(machine(), before) << ::testing::PrintToString(inputs);
        // An object left for each property would take hundreds of bytes a round; containers may still grow.
        EXPECT_LT(bytesInUse() - bytesBefore, rounds * 64) << ::testing::PrintToString(inputs);
    }
    // What stood for the line's own "ApplicationData" goes with the line.
    const auto before = machine();
    olderOf(olderLine)->destroy();
    // Two objects and two handles disappear: the line itself and the one that stood for its
    // property.
    EXPECT_EQ(machine(), std::tuple(std::get<0>(before) - 2, std::get<1>(before) - 2));
}

TEST_F(Listeners, OldAndNewEventNamesReachTheOlderEvent) {
    const Value control = yorr::createObject("vq.uicontrol");
    // Each row gives the name passed to addlistener, the older event it must be tied to, and the
    // warnings expected. "WindowMouseRelease" is accepted silently, while "WindowButtonUp" reaches
    // the same event with a warning.
    const struct {
        Value source;
        const char* given;
        const char* sent;
        Texts warnings;
    } cases[] = {
        {olderFigure, "WindowButtonUp", "WindowButtonUpEvent", {"CORVANA:class:EventWillBeRenamed"}},
        {olderFigure, "WindowMouseRelease", "WindowButtonUpEvent", {}},
        {olderFigure, "FigureUpdate", "FigureUpdateEvent", {"CORVANA:class:EventWillBeRemoved"}},
        {control, "Action", "ActionEvent", {"CORVANA:class:ActionEventWillBeRenamed"}},
        {control, "ActionEvent", "ActionEvent", {"CORVANA:class:EventWillBeRenamed"}},
    };
    for (const auto& [source, given, sent, expectedWarnings] : cases) {
        const Value listener = call("addlistener", source, given, hear);
        // Taken in each pass, so that a warning is charged to the name that caused it.
        EXPECT_EQ(takeWarnings(), expectedWarnings) << given;
        olderOf(source)->send(sent);
        // What is heard is the name of the event sent, not the name given when listening.
        EXPECT_EQ(takeHeard(), Texts{sent}) << given;
        run("delete", listener);
    }
}

TEST_F(Listeners, RefusalsPairAnIdentifierWithACatalogText) {
    const Value node = yorr::createObject("yorr.Node");
    const Value none = yriCreateArray({0, 0}, {});
    // Several mistakes share an identifier and differ in their text, so both are checked. Many
    // rows also pass "f", which names no function. They must fail on the property or event first,
    // and just the row with a valid property and event gets as far as "UndefinedFunction".
    const struct {
        std::vector<Value> inputs;
        const char* identifier;
        const char* key;
    } cases[] = {
        {{number, "x"}, "addlistener:InvalidNumberOfArgs", "InvalidNumberOfArgs"},
        {{olderLine}, "addlistener:InvalidNumberOfArgs", "InvalidNumberOfArgs"},
        {{java, "x"}, "addlistener:invalidNumberOfArgs", "InvalidInputArgsJava"},
        {{empty(), "x", hear}, "addlistener:invalidinput", "InvalidInputFirstArg"},
        {{row({0, number}), "x", hear}, "addlistener:invalidFirstArgument", "InvalidInputVectorVQHandles"},
        {{77, "x", hear}, "addlistener:invalidinput", "InvalidInput"},
        {{node, "x", hear}, "addlistener:invalidinput", "InvalidInputVQOrJava"},
        {{olderPair(olderLine, node), "x", hear}, "addlistener:invalidinput", "InvalidInputVectorVQ"},
        {{number, 1, "f"}, "addlistener:invalidproperty", "InvalidPropertyEventNames"},
        {{number, 1, "PostSet", "f"}, "addlistener:invalidproperty", "InvalidPropertyCell"},
        {{number, cell({"Tag", Value()}), "PostSet", "f"}, "addlistener:invalidproperty", "InvalidProperty"},
        {{number, 1, 2, "f"}, "addlistener:invalidproperty", "InvalidPropertyCallbackStrings"},
        {{number, 1, "postset", "f"}, "addlistener:invalidproperty", "InvalidPropertyCallback"},
        {{number, "Tag", "PostSet", "f"}, "UndefinedFunction", "Undefined"},
        {{olderFigure, "Nonsense", hear}, "class:invalidEvent", "InvalidEvent"},
        {{olderFigure, "", hear}, "class:invalidEvent", "InvalidEvent"},
        {{olderPair(olderFigure, olderLine), "SizeChanged", hear},
         "class:invalidEvent",
         "InvalidEventVector"},
        {{none, "ObjectBeingDestroyed", hear}, "class:invalidEvent", "InvalidEventVector"},
    };
    for (const auto& [inputs, identifier, key] : cases) {
        // The key is the end of a catalog name: "InvalidInput" stands for the text under
        // "CORVANA:vqbuiltins:AddlistenerInvalidInput", expected after its identifier and a space.
        EXPECT_EQ(refusal(inputs), concat("CORVANA:", identifier, " ",
                                          catalog().at(concat("CORVANA:vqbuiltins:Addlistener", key))));
    }
}

TEST_F(Listeners, UnknownPropertiesOfOlderHandlesAreExplained) {
    const Value both = olderPair(olderFigure, olderLine);
    // Unlike set and get, listening on an older handle does not forgive case: "name" is refused,
    // and the text points to "Name".
    EXPECT_EQ(refusal({olderFigure, "name", "PostSet", hear}),
              "CORVANA:class:InvalidProperty One of the property names specified, namely name does not match "
              "(check case/typo). Closest match is: Name");
    // The figure does have a Name, but an array is judged by the class its elements share, and
    // that class lacks it.
    EXPECT_EQ(refusal({both, cell({"Tag", "Name"}), "PostSet", hear}),
              "CORVANA:class:InvalidProperty The common base class, vq.GObject for this vector does not have "
              "this property");
    expectErrors("addlistener", {
                                    {{both, "T", "PostSet", hear}, "CORVANA:class:InvalidProperty"},
                                    {{yriCreateArray({0, 0}, {}), cell({}), "PostSet", hear},
                                     "CORVANA:class:InvalidProperty"},
                                });
}

TEST_F(Listeners, SendReachesTheLiveObjectsWithItsData) {
    run("addlistener", number, "WindowKeyPress", hear);
    run("addlistener", olderFigure, "SizeChanged", hear);
    run("vqsend", olderFigure, "Resize");
    run("vqsend", figure, "WindowKeyPress");
    // The number 77 names no object and is passed over, so this call adds one entry. With the
    // older figure's resize and the two calls around this one, that makes four.
    run("vqsend", row({77, number}), "WindowKeyPress");
    run("vqsend", number, "WindowKeyPress", structure({{"Key", "q"}}));
    EXPECT_EQ(takeHeard().size(), 4U);
    // The fields of the structure passed to vqsend appear directly in the event data.
    EXPECT_EQ(Value(mxGetField(lastData, 0, "Key")), Value("q"));

    // The row with 77 and the data 1 fails on the data, so data is checked before handles. An
    // array is refused when it holds no live object at all.
    expectErrors("vqsend", {
                               {{number, "x"}, "CORVANA:maxlhs", 1},
                               {{77, strings({"x"}), 1}, "CORVANA:Vanquil:vqsend:incorrect_usage"},
                               {{77, "x", 1}, "CORVANA:Vanquil:vqsend:invalidEventData"},
                               {{number, "x", mxCreateStructMatrix(0, 0, {})},
                                "CORVANA:Vanquil:vqsend:invalidEventData"},
                               {{77, "x"}, "CORVANA:Vanquil:vqsend:InvalidHandleArray"},
                               {{row({number, 0}), "WindowKeyPress"}, "CORVANA:class:invalidEvent"},
                           });
    // In the last row the number comes before the root, which lacks the event. The figure still
    // hears nothing, so the whole array is checked before anything is sent.
    EXPECT_EQ(heard, Texts{});
}

}  // namespace
}  // namespace corvana::testing
