// getappdata, setappdata, isappdata and rmappdata.
#include <corvana/appdata.h>
#include <corvana/string_array.h>

#include "actions/appdata/application_data_accessor.h"
#include "bridge/frame.h"
#include "bridge/handle_tests.h"
#include "bridge/handles.h"

using namespace vqbuiltins;
using Talvenor::String::isNonMissingScalarText;
using vqutil::GetSetAppData;

namespace {

using BadHandle = Message<"CORVANA:vq:dt_conv:Matrix_to_HObject", "BadHandle">;
using InvalidSecondArgumentName = Message<"CORVANA:Vanquil:Appdata", "InvalidSecondArgumentName">;

bool mayBeHandle(const mxArray* array) {
    return array && !mxIsEmpty(array) && !isNonMissingScalarText(array) && !mxIsCell(array) &&
           !mxHasFields(array);
}

/// Null for the modes without an output.
ArrayPtr accessEntries(Arguments args, GetSetAppData mode) try {
    ApplicationDataAccessor entries(arrayToGraphicsObject(args[0]));
    if (args.size() == 1) return entries.getAll();
    const std::string name = graphics::datatype::utils::getStdStringFromTextMxArray(args[1]);
    switch (mode) {
        case GetSetAppData::get: return entries.get(name);
        case GetSetAppData::is: return entries.has(name);
        case GetSetAppData::set: entries.set(name, args[2]); break;
        case GetSetAppData::remove: entries.remove(name); break;
    }
    return nullptr;
} catch (const HandleDestroyedException&) {
    raiseError<BadHandle>();
}

void getSetAppData(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[], GetSetAppData mode) {
    vqutil::checkAppDataArgs(nlhs, nrhs, mode);
    const mxArray* handle = prhs[0];
    if (!mayBeHandle(handle)) raiseError<BadHandle>();
    if (vqutil::isJavaObject(handle)) return vqutil::getSetJavaAppData(nlhs, plhs, nrhs, prhs, mode);
    if (vqutil::isYORRObject(handle)) return vqutil::getSetYORRAppData(nlhs, plhs, nrhs, prhs, mode);

    if (!isGraphicsHandleOrObject(handle)) throwInvalidArrayError();
    if (nrhs > 1 && !isNonMissingScalarText(prhs[1])) raiseError<InvalidSecondArgumentName>();
    if (!isHandleLike(handle)) throwInvalidArrayError();
    if (!mxIsScalar(handle)) raiseError<BadHandle>();
    if (ArrayPtr answer = accessEntries(argumentsOf(nrhs, prhs), mode)) plhs[0] = answer.release();
}

}  // namespace

void vqGetappdata(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    getSetAppData(nlhs, plhs, nrhs, prhs, GetSetAppData::get);
}

void vqSetappdata(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    getSetAppData(nlhs, plhs, nrhs, prhs, GetSetAppData::set);
}

void vqIsappdata(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    getSetAppData(nlhs, plhs, nrhs, prhs, GetSetAppData::is);
}

void vqRmappdata(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    getSetAppData(nlhs, plhs, nrhs, prhs, GetSetAppData::remove);
}
