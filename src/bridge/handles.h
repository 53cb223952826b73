// Conversions between numeric handles, object arrays and object references, and method calls on them.
#pragma once

#include <corvana/zobj.h>

namespace vqbuiltins {

/// The host's conversion from numeric handles to objects; null when it has none.
const zobj::COSTypeConversion* handleConversion();

/// The object that a number names, or null.
zobj::COSInterface* objectForHandle(double handle);

/// The object that the first element of a real double array names; else null.
zobj::COSInterface* doubleToGraphicsObject(const mxArray* array);

/// The same, if it is a graphics or block-diagram object.
zobj::COSInterface* asGraphicsObject(const mxArray* array);

/// The first object of an object array, or the one that a double array's first real part names. Accepts null.
zobj::COSInterfacePtr arrayToGraphicsObject(const mxArray* array);

/// A column of the objects that a real double array names. When any element names none, or for any other
/// array, an empty array of the class "handle".
ArrayPtr doubleHandlesToObjects(const mxArray* array);

/// Neither null, deleted nor being deleted.
inline bool isLiveObject(const zobj::COSInterfacePtr& object) { return object && !object->isInvalid(); }

/// Whether the reference is not null and its object is of that class, deleted or not.
inline bool isInstanceOf(const zobj::COSInterfacePtr& object, zobj::COSInternedBase className) {
    return object && object->isA(className);
}

/// An array of handles of the older object system.
bool isOlderHandleArray(const mxArray* array);

/// Objects of either object system, Java objects, or a live numeric handle. Accepts null.
bool isHandleLike(const mxArray* array);

/// Null when the class of `target` has no such method.
inline const corvana::Method* findMethod(const mxArray* target, zobj::COSInternedBase name) {
    return mxGetInfo(target).findMethod(name);
}

/// Calls the method with `target` in front of the inputs, and answers the host's success flag.
inline bool invokeMethod(const corvana::Method& method, const mxArray* target, int nlhs, mxArray** plhs,
                         mxInputs inputs) {
    return method.invokeOn(target, nlhs, plhs, inputs);
}

/// Both raise MethodCallFailed when there is no object or no such method.
void callObjectMethod(const zobj::COSInterfacePtr& object, zobj::COSInternedBase method, int nlhs,
                      mxArray** plhs, mxInputs inputs);
void callArrayMethod(ArrayPtr objects, zobj::COSInternedBase method, int nlhs, mxArray** plhs,
                     mxInputs inputs);

}  // namespace vqbuiltins
