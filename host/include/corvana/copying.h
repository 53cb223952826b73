// Deep copies of graphics objects.
#pragma once

#include <span>

#include <corvana/zobj.h>

namespace vqutils::CopyContext {

/// Copies the objects with all that is below them, and gives a column of the copies.
///
/// There is one parent for all objects, one object for all parents, or a parent for each object. The copies
/// share their data with the originals, and references among the originals become references among the
/// copies. Callbacks and application data are copied only with `legacy`; listeners never are.
ArrayPtr doCopyObjects(std::span<const zobj::COSInterfacePtr> objects,
                       std::span<const zobj::COSInterfacePtr> parents, bool legacy);

}  // namespace vqutils::CopyContext

namespace GraphicsState {

/// While copies are made for printing, a copied figure does not become the current one.
bool vqIsCopyobjForPrint();
void vqSetCopyobjForPrint(bool forPrint);

}  // namespace GraphicsState
