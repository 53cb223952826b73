// Makes each array allocation of a call fail in turn. The leak checker watches over what is left behind.
#include <corvana/copying.h>
#include <corvana/interpreter.h>

#include "support/builtin_test.h"

namespace corvana::testing {
namespace {

// A passing shortage lets the clean-up allocate again after the failure; a lasting one makes it
// manage without new arrays.
enum class Shortage { passing, lasting };

/// While it lives, the n-th array allocation fails; in a lasting shortage, so do all after it.
class FailingAllocation {
public:
    FailingAllocation(std::size_t n, Shortage shortage) : before_(matrix::setAllocationPolicy(allows)) {
        // Leaves count at zero, so counting starts with this object. No array may be allocated
        // between setting the policy and this line, or it would be judged by the old state.
        state = {n, shortage};
    }
    // A copy would put the earlier policy back a second time, possibly while the original is still
    // at work.
    FailingAllocation(const FailingAllocation&) = delete;
    FailingAllocation& operator=(const FailingAllocation&) = delete;
    ~FailingAllocation() { matrix::setAllocationPolicy(before_); }

    // Can be asked after the object is gone: the count stands still once the policy is put back,
    // and lasts until the next FailingAllocation.
    static bool wasReached() { return state.count >= state.failing; }

private:
    struct State {
        std::size_t failing;
        Shortage shortage;
        std::size_t count;
    };

    static bool allows(std::size_t) {
        ++state.count;
        // With failing at 3, a passing shortage refuses the third request and grants the fourth,
        // while a lasting one grants the first two and no more. Refused requests are counted as
        // well.
        return state.shortage == Shortage::passing ? state.count != state.failing
                                                   : state.count < state.failing;
    }

    // Shared because the policy is a static function with no object to look into. Two
    // FailingAllocations alive at once would therefore disturb each other.
    static inline State state{};
    matrix::AllocationPolicy before_;
};

/// A figure with something of everything, in a runtime of its own.
struct Scene {
    Scene() {
        runtime.setWarningHandler([](const Warning&) {});
        // Keeps the plotted line in place while the patch is added.
        runtime.run("hold", axes, "on");
        runtime.run("patch", axes, row({0, 1, 1}), row({0, 0, 1}), "r");
        runtime.run("text", axes, 1, 2, "label", "HandleVisibility", "off");
        runtime.run("set", runtime.call("get", axes, "Title"), "String", "title");
        runtime.run("set", line, "UIContextMenu", runtime.call("uicontextmenu", figure));
        // A link from one object to another, which tryWithFailure reads back after the failed
        // call.
        runtime.run("setappdata", axes, "peer", line);
        runtime.run("uicontrol", figure, "CreateFcn", callback([](const Value&) {}));
    }

    /// All that a builtin may change for the length of a call.
    Value savedStates() {
        const auto isOn = [](const char* warning) {
            return utGetWarningStatus(utGetWarningManagerContext(), concat("CORVANA:Figure:", warning));
        };
        return cell({runtime.call("get", 0, "ShowHiddenHandles"), runtime.call("get", 0, "CallbackObject"),
                     matrix::getErrorMode() == matrix::ErrorMode::record,
                     GraphicsState::vqIsCopyobjForPrint(), isOn("SetResize"), isOn("SetPosition"),
                     isOn("SetOuterPosition"), letsInterruptsThrough()});
    }

    bool letsInterruptsThrough() {
        // Asks for an interrupt and makes a harmless call. If a builtin had left interrupts
        // blocked, the call would go through and the answer would be false.
        runtime.requestInterrupt();
        return errorOf([&] { runtime.run("ishandle", 0); }) == "CORVANA:interrupted";
    }

    Value allObjects() { return runtime.call("findobjinternal", 0); }

    // Declared first because the members below are made with it, and so destroyed after them.
    Runtime runtime;
    Value figure = runtime.call("figure");
    Value axes = runtime.call("axes", figure);
    Value line = runtime.call("plot", axes, row({1, 4, 9}));
};

struct Operation {
    const char* builtin;
    // Run on a new scene for each attempt, before allocations start to fail, so that what it
    // allocates is not counted.
    std::vector<Value> (*inputs)(Scene&);
    /// Whether a failed call must leave the same objects in the tree.
    bool rollsBack;
};

const Operation operations[] = {
    {"plot",
     [](Scene& scene) -> std::vector<Value> {
         return {scene.axes, row({1, 2}), rows({{1, 2}, {3, 4}}), "r--", "DisplayName", "y"};
     },
     false},
    {"copyobj",
     [](Scene& scene) -> std::vector<Value> {
         return {scene.figure, 0};
     },
     false},
    {"cloneobj", [](Scene& scene) -> std::vector<Value> { return {scene.figure}; }, false},
    {"setappdata",
     [](Scene& scene) -> std::vector<Value> {
         return {scene.axes, "list", cell({1, "a"})};
     },
     true},
    {"handle2struct", [](Scene& scene) -> std::vector<Value> { return {scene.figure}; }, true},
    {"struct2handle",
     [](Scene& scene) -> std::vector<Value> {
         // The structure is made here, ahead of the failure, so that just the loading is put to
         // the test.
         return {scene.runtime.call("handle2struct", scene.figure), 0, "convert"};
     },
     true},
};

/// False when the call takes fewer than n allocations.
bool tryWithFailure(const Operation& operation, std::size_t n, Shortage shortage) {
    SCOPED_TRACE(concat(operation.builtin, ", allocation ", std::to_string(n)));
    Scene scene;
    const std::vector<Value> inputs = operation.inputs(scene);
    const auto callBuiltin = [&] { scene.runtime.invoke(0, operation.builtin, inputs); };
    const Value states = scene.savedStates();
    const Value objects = scene.allObjects();

    const std::string error = errorOf([&] {
        // Lives inside the lambda, so the usual policy is back before the error is examined and
        // the scene compared.
        const FailingAllocation failure(n, shortage);
        callBuiltin();
    });
    EXPECT_NE(error, "CORVANA:internal:UnexpectedException");
    EXPECT_EQ(scene.savedStates(), states);
    EXPECT_EQ(scene.runtime.call("getappdata", scene.axes, "peer"), scene.line);
    // A call may get over a refused allocation and succeed, and then new objects are right. The
    // tree is compared just for calls that failed.
    if (!error.empty() && operation.rollsBack) {
        EXPECT_EQ(scene.allObjects(), objects);
    }
    // The same inputs in the same scene must now work, which shows that the failure left nothing
    // half done in them.
    EXPECT_EQ(errorOf(callBuiltin), "");
    return FailingAllocation::wasReached();
}

TEST(FailingAllocations, LeaveEveryStateAsItWasAndTheNextCallWorking) {
    for (const Operation& operation : operations) {
        for (const Shortage shortage : {Shortage::passing, Shortage::lasting}) {
            // For a call that makes five allocations, n runs from 1 to 5 and the loop ends at 6,
            // when the sixth is never asked for. Ending at 1 would mean that no failure was ever
            // tried, hence the check below.
            std::size_t n = 1;
            while (tryWithFailure(operation, n, shortage)) ++n;
            EXPECT_GT(n, 1U) << operation.builtin;
        }
    }
}

}  // namespace
}  // namespace corvana::testing
