// Yes-or-no answers about handles, for builtins that check their arguments.
#pragma once

#include <corvana/array.h>

class YRInterface;

namespace vqbuiltins {

/// What isvqhandle answers for the array alone.
ArrayPtr callIsvqhandle(const mxArray* array);

// These three also accept any array of graphics objects, even an empty one or one of deleted objects.

/// There is an element, and every element is a live graphics handle.
bool isLiveGraphicsArray(const mxArray* array);
/// Some element is a live graphics handle.
bool containsLiveGraphicsHandle(const mxArray* array);
/// The array is one live graphics handle.
bool isGraphicsHandleOrObject(const mxArray* array);

/// Not null, and neither destroyed nor being destroyed.
bool isOlderObjectAlive(const YRInterface* object);
/// A live graphics object of the older object system; of the named type, unless `typeName` is null.
bool isYorrGraphicsObject(YRInterface* object, const mxArray* typeName = nullptr);

}  // namespace vqbuiltins
