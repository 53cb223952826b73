// The host's share in application data: the argument counts, and the objects that are not of its class-object
// system.
#pragma once

#include <corvana/array.h>

namespace vqutil {

enum class GetSetAppData { get = 0, set = 1, is = 2, remove = 3 };

/// Raises the count errors of the mode's builtin.
void checkAppDataArgs(int nlhs, int nrhs, GetSetAppData mode);

bool isJavaObject(const mxArray* array);
/// An array of older handles, or the numeric handle of one older object.
bool isYORRObject(const mxArray* array);

/// Each does the whole work of the mode's builtin, once the counts are checked.
void getSetJavaAppData(int nlhs, mxArray** plhs, int nrhs, const mxArray* const* prhs, GetSetAppData mode);
void getSetYORRAppData(int nlhs, mxArray** plhs, int nrhs, const mxArray* const* prhs, GetSetAppData mode);

}  // namespace vqutil
