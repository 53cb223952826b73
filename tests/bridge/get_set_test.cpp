/*
 * Covers get and set for the handles they accept: graphics objects, their numbers, older handles
 * and Java objects, and then the settings reached through handle 0. Several tests write through
 * one form of a handle and read through another, which shows that both lead to the same object.
 * The GetSet tests use the figure, axes and rectangle of BridgeTest, while LegacyRoot starts from
 * the plain fixture. A call on 0 is answered from the settings only if it names exactly one of
 * them; otherwise it goes on to the root object.
 */
#include <cmath>

#include <corvana/class_builder.h>
#include <corvana/coded_arrays.h>
#include <corvana/interpreter.h>
#include <corvana/settings.h>

#include "bridge_test.h"
#include "yorr/classes.h"

namespace corvana::testing {
namespace {

const Module testClasses([] {
    zobj::defineClass("test.NoMethods");
    // These methods exist but cannot be called, which must be reported as a failed call and not as
    // an unknown method.
    zobj::defineClass("test.UncallableMethods").method("get", nullptr).method("set", nullptr);
    yorr::extendClass("test.OlderNoMethods");
});

using GetSet = BridgeTest;

TEST_F(GetSet, ReachObjectsAndNumericHandlesAlike) {
    const Value other = addRectangle();
    const Value numbers = row({numberOf(box), numberOf(other)});
    builtin(0, "set", {box, "linew", 2});
    EXPECT_EQ(call("get", numberOf(box), "LineWidth"), Value(2));
    // The values form one row per handle and one column per name, so "a" goes to the first
    // rectangle and "b" to the second.
    run("set", numbers, cell({"Tag"}), reshaped(cell({"a", "b"}), {2, 1}));
    EXPECT_EQ(ask("get", {other, "Tag"}), Value("b"));
    EXPECT_EQ(call("get", numbers, "Tag"), reshaped(cell({"a", "b"}), {2, 1}));
    // Without a name, get returns a struct with the properties as its fields.
    EXPECT_EQ(Value(mxGetField(call("get", numberOf(box)), 0, "Tag")), Value("a"));
}

TEST_F(GetSet, TheHandleDecidesEvenWhenAValueIsAnObject) {
    const Value older = yorr::createObject("vq.line");
    for (const Value& value : {axes, older}) {
        // The first argument is a plain number while the value is an object of either system.
        // Choosing the target by whichever argument is an object would set the property on the
        // wrong one.
        run("set", numberOf(box), "UserData", value);
        EXPECT_EQ(get(box, "UserData"), value);
    }
}

TEST_F(GetSet, ReachOlderHandlesAsArraysAndAsNumbers) {
    const Value line = yorr::createObject("vq.line");
    // The number stands for the same line, so a width set through the array is read through the
    // number, and the tag goes the other way.
    const Value number = call("double", line);
    builtin(0, "set", {line, "LineWidth", 3});
    EXPECT_EQ(call("get", number, "LineWidth"), Value(3));
    run("set", number, "Tag", "old");
    EXPECT_EQ(ask("get", {line, "tag"}), Value("old"));
}

TEST_F(GetSet, ReachJavaObjectsAndTheirCallbacks) {
    const Value button = yorr::createJavaObject("demo.Button", {{"Label", "OK"}}, {"Clicked"});
    run("set", button, "Label", "Go");
    EXPECT_EQ(call("get", button, "Label"), Value("Go"));
    // The callback property cannot be read until it has been set once. Setting accepts any case,
    // and the value is then found under the usual spelling.
    EXPECT_EQ(errorOf([&] { call("get", button, "ClickedCallback"); }), "CORVANA:class:InvalidProperty");
    run("set", button, "clickedCALLBACK", "beep");
    EXPECT_EQ(call("get", button, "ClickedCallback"), Value("beep"));

    // After the Java object is destroyed, set does nothing and returns quietly, while get reports
    // an error.
    YRInterfaceType::fromArray(button)->destroy();
    EXPECT_TRUE(builtin(0, "set", {button, "Label", "Gone"}).empty());
    EXPECT_EQ(errorOf([&] { call("get", button, "Label"); }), "CORVANA:class:CannotConvertToHandle");
}

TEST_F(GetSet, AnEmptyHandleGivesAnEmptyResult) {
    // An empty handle gives an empty result only when an output is asked for; the empty cell two
    // lines below gives one even without.
    EXPECT_EQ(call("get", empty()), empty());
    EXPECT_TRUE(builtin(0, "get", {empty()}).empty());
    EXPECT_EQ(builtin(0, "get", {cell({})}), std::vector{empty()});
    EXPECT_EQ(call("get", empty(), "Tag"), empty());
    // The result has no rows, as there are no handles, but just one column for the two names.
    EXPECT_EQ(call("get", empty(), cell({"A", "B"})), reshaped(cell({}), {0, 1}));
    EXPECT_EQ(call("get", empty(), cell({})), cell({}));
    EXPECT_EQ(call("get", cell({}), cell({"A"})), cell({}));
    EXPECT_EQ(call("set", empty(), "Tag", "x"), empty());
    EXPECT_TRUE(builtin(0, "set", {empty(), "Tag", "x"}).empty());
}

TEST_F(GetSet, RejectWhatIsNoUsableHandle) {
    // The number has to be taken while the rectangle still exists.
    const double gone = numberOf(box);
    run("delete", box);
    // Both functions share the handle check, so set reports bad handles under get identifiers too;
    // only the two method errors differ by name.
    for (const std::string_view name : {"get", "set"}) {
        const std::string method =
            name == "get" ? "CORVANA:graphics:GetMethod" : "CORVANA:graphics:SetMethod";
        // One dead number spoils the whole array, even next to the valid 0. Text and sparse input
        // get a different identifier from structs, strings and dates.
        expectErrors(name, {
                               {{}, "CORVANA:maxlhs", 2},
                               {{}, "CORVANA:minrhs"},
                               {{make("test.NoMethods")}, method + "Unknown"},
                               {{yorr::createObject("test.OlderNoMethods")}, method + "Unknown"},
                               {{make("test.UncallableMethods")}, method + "Failed"},
                               {{box}, "CORVANA:class:InvalidHandle"},
                               {{gone}, "CORVANA:class:InvalidHandle"},
                               {{row({0, gone})}, "CORVANA:class:InvalidHandle"},
                               {{withImaginary(1, 1)}, "CORVANA:class:InvalidHandle"},
                               {{"text"}, "CORVANA:get:BadHandle2"},
                               {{sparse(0.5)}, "CORVANA:get:BadHandle2"},
                               {{structure({})}, "CORVANA:get:BadHandle1"},
                               {{strings({"text"})}, "CORVANA:get:BadHandle1"},
                               {{strings({"a", "b"}), "Tag"}, "CORVANA:get:BadHandle1"},
                               {{strings({std::nullopt})}, "CORVANA:get:BadHandle1"},
                               {{datetimes(row({1, 2}))}, "CORVANA:get:BadHandle1"},
                               {{durations(Value(1)), "Tag"}, "CORVANA:get:BadHandle1"},
                               {{categorical({"x"})}, "CORVANA:get:BadHandle1"},
                           });
    }
    // An empty handle does not switch off the checks: the name must still be text, and set still
    // needs a value.
    expectErrors("get",
                 {{{0, "Format", 1}, "CORVANA:maxrhs"}, {{empty(), 5}, "CORVANA:system:invalidArgGet"}});
    expectErrors("set", {{{empty(), "Tag"}, "CORVANA:set:BadHandleType"}});
}

using LegacyRoot = BuiltinTest;

TEST_F(LegacyRoot, EachSettingReadsBackAsTheHostKeepsIt) {
    // The kept column is the host's own spelling, whatever case was given. Recursion limits lose
    // their fraction, so 20.9 becomes 20, and both 1e12 and NaN end up at the largest int.
    const struct {
        Value name, given, kept;
    } cases[] = {
        {"format", "LONGE", "longE"},
        {"FormatSpacing", "COMPACT", "compact"},
        {strings({"Language"}), strings({"de_DE"}), "de_DE"},
        {"Lang", "fr_FR", "fr_FR"},
        {"Diary", "On", "on"},
        {"DiaryFile", "tägebuch.txt", "tägebuch.txt"},
        {"ECHO", "ON", "on"},
        {"More", "on", "on"},
        {"Echo", "Off", "off"},
        {"RecursionLimit", 20.9, 20},
        {"RecursionLimit", as(mxClassID::int8, 30), 30},
        {"RecursionLimit", 1e12, 2147483647},
        {"RecursionLimit", NAN, 2147483647},
    };
    // The rows build on one another and run in order, so the last row for a setting decides the
    // state checked after the loop.
    for (const auto& [name, given, kept] : cases) {
        run("set", 0, name, given);
        EXPECT_EQ(call("get", 0, name), kept) << name;
    }
    // Asking the host's own functions shows that the settings really changed, and not just a copy
    // that get reads back.
    EXPECT_EQ(svGetLanguage(), "fr_FR");
    EXPECT_TRUE(nmIsDiaryEnabled() && services::io::isMoreOn() && !inGetEcho());
    EXPECT_EQ(call("get", 0, "CommandWindowSize"), row({80, 24}));
}

TEST_F(LegacyRoot, BadValuesChangeNothing) {
    constexpr std::string_view badValue = "CORVANA:vq:propswch:FindObjFailed";
    // Each setting has its own conversion, hence the different identifiers. The text "100" is not
    // parsed as a number, and the window size can be read but not set.
    expectErrors(
        "set", {
                   {{0, "Format", "tiny"}, badValue},
                   {{0, "FormatSpacing", "tight"}, badValue},
                   {{0, "Echo", "yes"}, badValue},
                   {{0, "Diary", 1}, badValue},
                   {{0, "RecursionLimit", -1}, badValue},
                   {{0, "RecursionLimit", "100"}, "CORVANA:vq:dt_conv:Matrix_to_int:ExpectedNumeric"},
                   {{0, "RecursionLimit", row({1, 2})}, "CORVANA:vq:dt_conv:Matrix_to_int:ExpectedScalar"},
                   {{0, "RecursionLimit", cell({1})}, "CORVANA:invalidConversion"},
                   {{0, "DiaryFile", 1}, "CORVANA:vq:set_chck:Matrix_to_string_set_check_fcn:ExpectedString"},
                   {{0, "CommandWindowSize", row({80, 24})}, "CORVANA:root:SetZeroNotAllowed"},
               });
    // Only the negative limit also gives a warning; comparing the full list would catch an extra
    // one from the other calls.
    EXPECT_EQ(takeWarnings(), std::vector<std::string>{"CORVANA:vq:set_chk:ExpectedNonNegativeInteger"});
    // These are the starting values, so none of the failed calls has left a trace.
    EXPECT_EQ(call("get", 0, "Format"), Value("short"));
    EXPECT_EQ(call("get", 0, "RecursionLimit"), Value(500));
}

TEST_F(LegacyRoot, EveryOtherCallGoesToTheObject) {
    const double figure = numberOf(make("corvana.ui.Figure"));
    // With this value the spacing has no name that get could return, so the last call below falls
    // through to the object, which has no such property.
    SetFormatSpacing(static_cast<services::io::FormatSpacing>(3));
    constexpr std::string_view unknown = "CORVANA:vq:InvalidProperty";
    // "Form" fits both Format and FormatSpacing and therefore selects neither, while "Lang" above
    // is unique. A figure, or an array of two zeros, does not reach the settings either.
    expectErrors("get", {{{0, "Form"}, unknown},
                         {{figure, "Format"}, unknown},
                         {{row({0, 0}), "Echo"}, unknown},
                         {{0, "FormatSpacing"}, unknown}});
    // Only a single name and value can reach the settings; two pairs go to the object even though
    // both names are settings.
    expectErrors("set", {{{0, "Echo", "on", "More", "on"}, unknown}});
}

}  // namespace
}  // namespace corvana::testing
