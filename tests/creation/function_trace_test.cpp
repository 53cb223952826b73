/*
 * Checks the records that the traced builtins write on entry and exit. A recorder is attached to
 * the Boost.Log core, a test switches a channel on and calls builtins, and the recorder turns each
 * record into a line to compare. The core and the channel flags are shared by the whole process,
 * so the fixture has to undo both after a test.
 */
#include <boost/log/attributes/value_extraction.hpp>
#include <boost/log/sinks/basic_sink_backend.hpp>
#include <boost/log/sinks/unlocked_frontend.hpp>
#include <boost/smart_ptr/make_shared.hpp>
#include <dlfcn.h>

#include <corvana/diagnostic_logger.h>

#include "bridge/frame.h"
#include "support/builtin_test.h"

namespace corvana::testing {
namespace {

using Lines = std::vector<std::string>;

// The unlocked frontend passes records on without a lock, which fits tests that log from one
// thread. A line has one dot per nesting level, then the severity and the message: ".32 name" is
// an entry one level deep, and 64 marks an exit.
struct Recorder : boost::log::sinks::basic_sink_backend<boost::log::sinks::concurrent_feeding> {
    void consume(const boost::log::record_view& record) {
        if (isBroken) throw std::runtime_error("The sink is broken.");
        using boost::log::extract_or_throw;
        lines.push_back(concat(std::string(extract_or_throw<int>("Indent", record), '.'),
                               std::to_string(extract_or_throw<unsigned>("Severity", record)), " ",
                               extract_or_throw<std::string>("Message", record)));
    }

    Lines lines;
    bool isBroken = false;
};

class FunctionTrace : public BuiltinTest {
protected:
    static constexpr std::string_view figures = "vq::performance::vqfigure";
    static constexpr std::string_view modes = "vq::performance::quilletFigure";

    FunctionTrace() {
        core->add_sink(boost::make_shared<boost::log::sinks::unlocked_sink<Recorder>>(recorder));
    }
    // Sinks and flags left behind would carry over into the next test, which expects channels to
    // be silent until switched on.
    ~FunctionTrace() override {
        core->remove_all_sinks();
        for (const std::string_view channel : {figures, modes}) foundation::log::setChannelFlags(channel, 0);
    }

    static void switchOn(std::string_view channel) { foundation::log::setChannelFlags(channel, 0x20); }
    // Empties the recorder as it reads, so a check sees just the records since the last one.
    Lines takeLines() { return std::exchange(recorder->lines, {}); }

    const boost::log::core_ptr core = boost::log::core::get();
    const boost::shared_ptr<Recorder> recorder = boost::make_shared<Recorder>();
    const std::string figure =
        "void __cdecl createFigure(int,struct mxArray_tag *[],int,struct mxArray_tag *[])";
    const std::string convert =
        "void __cdecl vqbuiltins::figurefactory::VQFigureFactory::doConvertArgumentsToPVPairsList(const "
        "class std::vector<class Crvprotected_mxArray,class std::allocator<class Crvprotected_mxArray> > "
        "&,unsigned __int64)";
};

TEST_F(FunctionTrace, NestsItsRecordsAndMarksAThrow) {
    const std::string lookUp =
        "class zobj::COSInterfacePtr __cdecl getFigureHandle(const struct mxArray_tag *)";
    // Creates figure 1 while tracing is still off, so the traced call finds an existing figure and
    // its lookups appear in the records.
    run("figure");
    switchOn(figures);
    run("figure", 1);
    EXPECT_EQ(takeLines(), (Lines{"32 " + figure, ".32 " + convert, "..32 " + lookUp, "..64 " + lookUp,
                                  ".64 " + convert, ".32 " + lookUp, ".64 " + lookUp, "64 " + figure}));

    try {
        // Runs during unwinding, after the scopes of the failed call have closed, so their exits
        // already bear the throw mark. The call made here starts and ends normally while that
        // exception is still in flight, and its exit must stay unmarked.
        const vqbuiltins::ScopeExit whileUnwinding([&] {
            EXPECT_EQ(takeLines(), (Lines{"32 " + figure, ".32 " + convert, ".64 " + convert + " [throw]",
                                          "64 " + figure + " [throw]"}));
            run("figure", 1);
        });
        run("figure", 1, 2);
    } catch (const Error&) {
        EXPECT_EQ(takeLines().back(), "64 " + figure);
    }
}

// Three calls would trace but for one obstacle or none: the first has every flag but 0x20, the
// second has logging disabled in the core, and the third has neither.
TEST_F(FunctionTrace, WritesOnlyToAChannelThatAsksForIt) {
    foundation::log::setChannelFlags(figures, ~0x20U);
    switchOn(modes);
    run("figure");
    core->set_logging_enabled(false);
    run("createUIFigureReset");
    core->set_logging_enabled(true);
    run("createEmbeddedReset");
    const std::string reset =
        "void __cdecl createEmbeddedReset(int,struct mxArray_tag *[],int,const struct mxArray_tag *[])";
    EXPECT_EQ(takeLines(), (Lines{"32 " + reset, "64 " + reset}));
}

TEST_F(FunctionTrace, AFailingSinkStopsTheEntryButNotTheExit) {
    switchOn(figures);
    // The sink breaks midway through this call, after its entry was recorded. The exit record then
    // fails, but the call must still return its figure. The next call fails at entry, before
    // creating anything, so one figure remains.
    const Value made =
        call("figure", "CreateFcn", callback([&](const Value&) { recorder->isBroken = true; }));
    EXPECT_EQ(errorOf([&] { run("figure"); }), "CORVANA:internal:UnexpectedException");
    EXPECT_EQ(get(0, "Children"), made);
}

TEST_F(FunctionTrace, DoesNotKeepTheLibraryLoaded) {
    switchOn(modes);
    void* library = dlopen(VQBUILTINS_LIBRARY, RTLD_NOW);
    ASSERT_TRUE(library) << dlerror();
    reinterpret_cast<vqbuiltins::Gateway*>(dlsym(library, "createUIFigureReset"))(0, nullptr, 0, nullptr);
    EXPECT_EQ(takeLines().size(), 2U);
    dlclose(library);
    // RTLD_NOLOAD finds a library only if it is still in memory, so null means that tracing left
    // no reference holding it there.
    EXPECT_FALSE(dlopen(VQBUILTINS_LIBRARY, RTLD_NOW | RTLD_NOLOAD));

    // Tracing again after the unload shows that nothing left in the logging core points into the
    // library's vanished code.
    run("createUIFigureReset");
    EXPECT_EQ(takeLines().size(), 2U);
}

}  // namespace
}  // namespace corvana::testing
