// findobj chooses where a search starts. The objects' own methods read the query and do the search.
#include <limits>
#include <vector>

#include <corvana/string_array.h>
#include <corvana/tree.h>

#include "bridge/external_call_adapter.h"
#include "bridge/frame.h"
#include "bridge/handles.h"

using namespace vqbuiltins;
using corvana::Value;

namespace {

using NotFound = Message<"CORVANA:findobj", "notfound">;
using BadInput = Message<"CORVANA:findobj", "badinput">;
using NotSupported = Message<"CORVANA:findobj", "NotSupported", Text>;
using BadHandle2 = Message<"CORVANA:vq:g_object", "BadHandle2">;

// Tells whether the first argument already belongs to the query, in which case the search starts
// at the root. Text, a struct with fields and a non-empty cell count as query. An empty cell or a
// struct without fields does not, and the caller answers those with an empty result.
bool findobjHasNoHandleArgument(Arguments args) {
    if (args.empty()) return true;
    const mxArray* first = args.front();
    return mxIsChar(first) || Talvenor::String::isString(first) ||
           (mxHasFields(first) && mxGetNumberOfFields(first) > 0) || (mxIsCell(first) && !mxIsEmpty(first));
}

/// The objects in the shape of their handles; null unless the array holds objects or numbers that all name
/// one.
Value doubleHandlesToObjectArray(const mxArray* handles) {
    if (omIsZOBJ(handles)) return handles;
    ArrayPtr objects = doubleHandlesToObjects(handles);
    if (mxIsEmpty(objects.get())) return {};
    // Puts back the shape of the input, so a 2-by-3 matrix of handles gives 2-by-3 objects. The
    // element counts agree because the conversion yields either an object for each number or
    // nothing.
    mxSetDimensions(objects.get(), mxGetDimensions(handles));
    return objects;
}

void findobjOlderHandles(mxArray* plhs[], Arguments args) {
    if (args.empty()) raiseError<BadInput>();
    const mxArray* handles = args.front();
    // Doubles get here only after their lookup as current objects failed, so they are reported as
    // bad handles.
    if (mxIsDouble(handles)) raiseError<BadHandle2>();
    if (!mxIsA(handles, "java") && !isOlderHandleArray(handles)) raiseError<BadInput>();

    const bool isFlat =
        args.size() >= 2 && mxIsChar(args[1]) && utStrmatchi(mxArrayToStdString(args[1]), "flat");
    // The option and the depth are named variables because the query holds bare pointers to them,
    // and they must live until the method has returned.
    const Value option = "-depth";
    // Older objects take the search depth as an option. Arguments (h, "flat", "Tag", "a") become
    // "-depth", 0, "Tag", "a"; without "flat" the depth is infinite and nothing but h is dropped.
    const Value depth = isFlat ? 0 : std::numeric_limits<double>::infinity();
    std::vector<const mxArray*> query{option, depth};
    query.insert(query.end(), args.begin() + (isFlat ? 2 : 1), args.end());

    const corvana::Method* find = findMethod(handles, "find"_name);
    if (!find) raiseError<NotSupported>(mxGetClassName(handles));
    corvana::Outputs<> found;
    invokeMethod(*find, handles, 1, found.slots(), query);
    plhs[0] = found.take().release();
}

}  // namespace

void findobjWrapper(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    checkArgumentCounts(nlhs, 1, nrhs, 0, unlimited);
    const Arguments args = argumentsOf(nrhs, prhs);
    const bool startsAtRoot = findobjHasNoHandleArgument(args);
    // Reading the first argument is allowed here because a call without arguments has already been
    // classed as starting at the root.
    if (!startsAtRoot && (mxIsEmpty(args[0]) || mxHasFields(args[0]))) {
        plhs[0] = omCreateZOBJMatrix(0, 1, "corvana.graphics.GraphicsPlaceholder"_name).release();
        return;
    }

    const Value starts = startsAtRoot ? Value(getExternalCallAdapter().getRootInstance())
                                      : doubleHandlesToObjectArray(args[0]);
    // A null value means the handles are not current objects, so the older system gets the
    // untouched arguments.
    if (!starts) return findobjOlderHandles(plhs, args);
    std::vector<const mxArray*> inputs{starts.get()};
    // When the search starts at the root, the first argument is part of the query and is kept.
    // Otherwise it was the handle, whose place the converted objects have taken.
    inputs.insert(inputs.end(), args.begin() + (startsAtRoot ? 0 : 1), args.end());
    const mxInputs counted(inputs.data(), checkedSizeToInt(inputs.size()));
    if (!omCallMethod(omGetCOSClassID(starts), "findobj"_name, COSGetPublicClient(), nlhs, plhs, counted))
        raiseError<NotFound>();
}

void findobjInternalWrapper(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    vqutils::DefaultFindobjClassInfo::setFindAllObjects(true);
    // The flag is shared state that the search reads, so it is switched off on every way out,
    // including an error raised by findobjWrapper.
    const ScopeExit switchOff([] { vqutils::DefaultFindobjClassInfo::setFindAllObjects(false); });
    findobjWrapper(nlhs, plhs, nrhs, prhs);
}
