// Seeing the objects whose handles are hidden.
#pragma once

#include <vector>

#include <corvana/zobj.h>

namespace vqbuiltins {

bool isShowHiddenHandlesOn(const zobj::COSInterfacePtr& root);
void setShowHiddenHandles(const zobj::COSInterfacePtr& root, bool on);

/// Makes the root show hidden handles for a scope. Callbacks that run meanwhile see them too.
class ShowHiddenHandlesGuard {
public:
    ShowHiddenHandlesGuard();
    ShowHiddenHandlesGuard(const ShowHiddenHandlesGuard&) = delete;
    ShowHiddenHandlesGuard& operator=(const ShowHiddenHandlesGuard&) = delete;
    ~ShowHiddenHandlesGuard();

private:
    bool turnedOn = false;
};

/// The object's children, hidden ones included, in the order of its property "Children".
std::vector<zobj::COSInterfacePtr> getChildrenShowingHidden(const zobj::COSInterfacePtr& object);

}  // namespace vqbuiltins
