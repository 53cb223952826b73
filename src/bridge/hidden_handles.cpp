#include "bridge/hidden_handles.h"

#include <corvana/datatypes.h>
#include <corvana/vqutils.h>

#include "bridge/external_call_adapter.h"
#include "bridge/frame.h"
#include "bridge/properties.h"

namespace vqbuiltins {
namespace {

void hideHandlesAgain() noexcept {
    try {
        setShowHiddenHandles(getExternalCallAdapter().getRootInstance(), false);
    } catch (const std::exception&) {
        // A listener on the property failed. That must not mask the error, if any, that ends the scope.
    }
}

}  // namespace

bool isShowHiddenHandlesOn(const zobj::COSInterfacePtr& root) {
    const zobj::COSValue value = readProperty(root, "ShowHiddenHandles"_name);
    return value && mxIsChar(value) && getTextView(value, false) == u"on";
}

void setShowHiddenHandles(const zobj::COSInterfacePtr& root, bool on) {
    // The host's own two values: restoring the state must not depend on there being memory for a new array.
    vqutils::crxSet(root, "ShowHiddenHandles"_name, graphics::datatype::onOffValue(on));
}

ShowHiddenHandlesGuard::ShowHiddenHandlesGuard() {
    const zobj::COSInterfacePtr root = getExternalCallAdapter().getRootInstance();
    if (!root || isShowHiddenHandlesOn(root)) return;
    turnedOn = true;
    try {
        setShowHiddenHandles(root, true);
    } catch (...) {
        hideHandlesAgain();
        throw;
    }
}

ShowHiddenHandlesGuard::~ShowHiddenHandlesGuard() {
    if (turnedOn) hideHandlesAgain();
}

std::vector<zobj::COSInterfacePtr> getChildrenShowingHidden(const zobj::COSInterfacePtr& object) {
    const ShowHiddenHandlesGuard guard;
    const ArrayPtr children = vqutils::crxGet(object, "Children"_name);
    const std::span<const zobj::COSInterfacePtr> elements = omGetArrayElements(children.get());
    return {elements.begin(), elements.end()};
}

}  // namespace vqbuiltins
