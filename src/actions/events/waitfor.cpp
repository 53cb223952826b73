// waitfor on graphics objects, and the registration of both implementations with the host.
#include <string>

#include <corvana/vqutils.h>
#include <corvana/waiting.h>

#include "actions/events/legacy_waitfor.h"
#include "bridge/frame.h"
#include "bridge/handles.h"

namespace vqbuiltins {
namespace {

using AmbiguousWaitforProperty = Message<"CORVANA:waitfor", "AmbiguousProperty">;

// Resolves a possibly abbreviated name against the class first, then looks up the full name on the
// object itself. No match gives null, while a name that fits several properties raises an error.
const zobj::COSPropInfo* findWaitforProperty(const zobj::COSInterfacePtr& object, const std::string& name) {
    try {
        const zobj::COSPropInfo* match = vqutils::getAmbiguousMatchingPropInfo(&object->getClass(), name);
        return match ? object->findProperty(match->getInternedName()) : nullptr;
    } catch (const vqutils::AmbiguousPropInfoException&) {
        raiseError<AmbiguousWaitforProperty>();
    }
}

// Differs from its base in the property lookup, which it supplies as findWaitforProperty.
class WaitforTerminatingConditionVQ final : public zobj::WaitforTerminatingConditionZobj {
public:
    WaitforTerminatingConditionVQ(const zobj::COSInterfacePtr& object, const std::string& propertyName,
                                  const mxArray* value)
        : WaitforTerminatingConditionZobj(object, propertyName, value, findWaitforProperty) {}
};

class WaitForOpVQ final : public zobj::WaitForOpZobj {
public:
    void execute(int nlhs, mxArray*[], int nrhs, const mxArray* prhs[]) override {
        checkArgumentCounts(nlhs, 0, nrhs, 1, 3);
        const zobj::COSInterfacePtr object = getObjectFromMatrix(prhs[0]);
        // An input that yields no graphics object ends the call quietly, before the optional
        // arguments are parsed.
        if (!object) return;

        std::string propertyName;
        const mxArray* value = nullptr;
        parseOptionalArguments(argumentsOf(nrhs, prhs), propertyName, value);
        WaitforTerminatingConditionVQ condition(object, propertyName, value);
        executeWaitLoop(condition);
    }

private:
    // Narrows the base lookup to graphics objects: an object of another class becomes null, which
    // execute takes as nothing to wait for.
    zobj::COSInterfacePtr getObjectFromMatrix(const mxArray* array) override {
        const zobj::COSInterfacePtr object = WaitForOpZobj::getObjectFromMatrix(array);
        return isInstanceOf(object, "corvana.graphics.Graphics"_name) ? object : zobj::COSInterfacePtr();
    }
};

// A plain function, as the host's hook requires; each call gets its own operation, so nested waits
// share no state through it.
void vqWaitfor(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    WaitForOpVQ().execute(nlhs, plhs, nrhs, prhs);
}

/// Keeps the host's hooks filled from load to unload. What it leaves behind is the host's own code, since the
/// library's is about to go.
class WaitForPluginManager {
public:
    WaitForPluginManager() { install(legacyWaitfor, vqWaitfor); }
    ~WaitForPluginManager() { install(zobj::ignoreWaitFor, zobj::ignoreWaitFor); }

private:
    // Replaces both hooks together, so loading and unloading cannot leave one of them behind.
    static void install(zobj::WaitForImpl legacy, zobj::WaitForImpl graphics) {
        zobj::registerWaitForImpl_Legacy(legacy);
        zobj::registerWaitForImpl_VQ(graphics);
    }
};

// Nothing refers to this object by name. Its construction at load and its destruction at unload do
// the work, so it must not be removed as unused.
const WaitForPluginManager pluginManager;

}  // namespace
}  // namespace vqbuiltins
