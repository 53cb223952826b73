/*
 * Supplies the default services, which get function handles from the host's str2func and collect
 * children with hidden ones included, and gives access to whichever service is installed.
 */
#include "handle2struct/services.h"

#include <corvana/interpreter.h>

#include "bridge/hidden_handles.h"

namespace vqbuiltins::handle2struct {
namespace {

class DefaultFunctionHandleRetriever final : public FunctionHandleRetriever {
    ArrayPtr getFunctionHandle(std::string_view name) override {
        return inCallForResult("str2func", {Value(name)});
    }
};

class DefaultChildCollector final : public ChildCollector {
    ObjectList collect(const COSInterfacePtr& object) override { return getChildrenShowingHidden(object); }
};

}  // namespace

// The reference holds only until another retriever is installed or this one is deleted.
FunctionHandleRetriever& getFunctionHandleRetriever() {
    return FunctionHandleRetriever::instance<DefaultFunctionHandleRetriever>();
}

ChildCollector& getChildCollector() { return ChildCollector::instance<DefaultChildCollector>(); }

}  // namespace vqbuiltins::handle2struct
