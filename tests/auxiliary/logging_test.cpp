/*
 * Exercises the logger built-in with its channel histories, and the two built-ins that record
 * usage events. The logger tests write to channel "c", read its history back as an array, and
 * capture the standard streams where the text itself matters. The usage tests inspect the
 * in-process list of logged events, and a list size of one also proves that the incomplete calls
 * before it recorded nothing.
 */
#include <cmath>

#include <corvana/coded_arrays.h>
#include <corvana/quelm.h>

#include "support/builtin_test.h"

namespace corvana::testing {
namespace {

using namespace ::testing::internal;

class Logger : public BuiltinTest {
protected:
    void log(std::initializer_list<const char*> lines) {
        for (const char* line : lines) run("logger", "log", "c", line);
    }
    Value history() { return call("convertHistoryToArray", "c"); }
};

TEST_F(Logger, KeepsTheIndentedLinesOfAnEnabledChannel) {
    log({"early"});
    run("logger", "enable", "c");
    run("logger", "setIndentString", "c", "> ");
    // An undent at depth zero has no effect. If the depth went negative, the following indent
    // would only bring it back to zero and the line below would lack its "> ".
    run("logger", "undent", "c");
    run("logger", "indent", "c");
    log({"größer"});
    run("logger", "undent", "c");
    // The channel name is wrapped by strings here, so it does not select "c", and the line must
    // not show up in the history checked below.
    run("logger", "log", strings({"c"}), "to the channel without a name");
    log({"out"});
    run("logger", "disable", "c");
    log({"late"});
    // Lines logged before enabling or after disabling are dropped, but disabling keeps what was
    // already stored.
    EXPECT_EQ(history(), strings({"> größer", "out"}));

    CaptureStdout();
    run("logger", "history", "c");
    EXPECT_EQ(GetCapturedStdout(), "> größer\nout\n");
    run("logger", "clearHistory", "c");
    EXPECT_EQ(history(), reshaped(strings({}), {1, 0}));
}

TEST_F(Logger, ReadsTheLevelFromATextOrANumber) {
    // Each level is paired with how many of three logged lines remain. Text is read up to its
    // first non-numeric character, so " 2x" means 2, and fractions are cut, so 2.9 means 2.
    // Negative numbers and values that are not a plain scalar or text set no limit here, and all
    // three lines stay.
    const std::pair<Value, std::size_t> linesKept[] = {
        {" 2x", 2},          {2.9, 2},
        {-2.9, 3},           {row({1, 1}), 3},
        {true, 1},           {as(mxClassID::int8, Value(2)), 2},
        {cell({2}), 3},      {structure({{"level", 2}}), 3},
        {strings({"2"}), 3}, {durations(Value(2)), 3},
    };
    for (const auto& [level, count] : linesKept) {
        // Clearing the history before each level makes the count depend on that level alone.
        run("logger", "disable", "c");
        run("logger", "clearHistory", "c");
        run("logger", "enable", "c", level);
        log({"a", "b", "c"});
        EXPECT_EQ(mxGetN(history()), count) << level;
    }
    // Text without a leading number and NaN are invalid, while 3000000000 and -3e9 are numbers
    // that do not fit a signed 32-bit integer.
    expectErrors("logger", {
                               {{"enable", "c", "x"}, "CORVANA:logger:InvalidLevel"},
                               {{"enable", "c", std::nan("")}, "CORVANA:logger:InvalidLevel"},
                               {{"enable", "c", "3000000000"}, "CORVANA:logger:LevelOutOfRange"},
                               {{"enable", "c", -3e9}, "CORVANA:logger:LevelOutOfRange"},
                           });
}

TEST_F(Logger, ComplainsOfBadOperationsAndFlagsWithoutFailing) {
    CaptureStderr();
    CaptureStdout();
    run("logger", "Enable", "c");
    // The flag 1 is a double, not a logical, so it draws a message but the channel is still
    // enabled: "quiet" reaches the history without being printed. With true, "loud" is printed as
    // well, and enabling again does not clear the history.
    run("logger", "enable", "c", 0, 1);
    log({"quiet"});
    run("logger", "enable", "c", 0, true);
    log({"loud"});
    EXPECT_EQ(GetCapturedStdout(), "loud\n");
    EXPECT_EQ(GetCapturedStderr(), "Unknown operation\ninput must be logical\n");
    EXPECT_EQ(history(), strings({"quiet", "loud"}));

    expectErrors("logger", {
                               {{"log", "c"}, "CORVANA:minrhs"},
                               {{"log", "c", "a", "b"}, "CORVANA:maxrhs"},
                               {{"setIndentString", "c"}, "CORVANA:minrhs"},
                           });
}

using UsageLog = BuiltinTest;
using Entries = quelm::QuelmData::Entries;

TEST_F(UsageLog, RecordsNamedEventsWithWholePairs) {
    run("logquelm");
    run("logquelm", "zoom", "Mode");
    // Only this call has a name with a value. Both "Mode" pairs are kept in call order, so a
    // repeated name does not overwrite the earlier entry.
    run("logquelm", "zoom", "Mode", "In", strings({"Mode"}), "out");
    ASSERT_EQ(quelm::loggedEvents().size(), 1U);
    const quelm::Event& event = quelm::loggedEvents().back();
    EXPECT_EQ(event.identification.eventKey, "CRV_GRAPHICS_ZOOM");
    EXPECT_EQ(event.identification.appComponent, "CRV_GRAPHICS");
    EXPECT_EQ(event.data.entries, (Entries{{"Mode", "In"}, {"Mode", "out"}}));
    EXPECT_FALSE(event.option.allowBatching);
}

TEST_F(UsageLog, LooksForTablesInTheFirstTwoCells) {
    const Value arguments = cell({Value(), make("table"), call("timetable", durations(Value(1)))});
    run("QUELMLogger", "", arguments);
    // An empty function name and an argument that is not a cell each leave the log unchanged. In
    // the last call the timetable sits in the third cell, so it is not noticed.
    run("QUELMLogger", "bar", 1);
    run("QUELMLogger", "bar", arguments);
    ASSERT_EQ(quelm::loggedEvents().size(), 1U);
    EXPECT_EQ(quelm::loggedEvents().back().data.entries,
              (Entries{{"fcn_name", "bar"}, {"has_table", true}, {"has_timetable", false}}));
}

}  // namespace
}  // namespace corvana::testing
