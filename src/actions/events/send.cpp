// Sending a named event to graphics objects.
#include <vector>

#include <corvana/interaction.h>

#include "bridge/frame.h"
#include "bridge/handle_tests.h"
#include "bridge/handles.h"

using namespace vqbuiltins;

namespace {

using IncorrectUsage = Message<"CORVANA:Vanquil:vqsend", "incorrect_usage">;
using InvalidEventData = Message<"CORVANA:Vanquil:vqsend", "invalidEventData">;
using InvalidHandleArray = Message<"CORVANA:Vanquil:vqsend", "InvalidHandleArray">;

}  // namespace

void vqSend(int nlhs, mxArray*[], int nrhs, const mxArray* prhs[]) {
    checkArgumentCounts(nlhs, 0, nrhs, 2, 3);
    if (!mxIsChar(prhs[1])) raiseError<IncorrectUsage>();
    // Event data is optional, but when given it must have fields and at least one element.
    if (nrhs == 3 && (!mxHasFields(prhs[2]) || mxIsEmpty(prhs[2]))) raiseError<InvalidEventData>();
    if (!containsLiveGraphicsHandle(prhs[0])) raiseError<InvalidHandleArray>();

    // A copy of the argument pointers, so the first can be replaced without changing the caller's
    // array.
    std::vector<const mxArray*> inputs(prhs, prhs + nrhs);
    const ArrayPtr objects = mxIsDouble(prhs[0]) ? doubleHandlesToObjects(prhs[0]) : nullptr;
    // The vector merely borrows the converted array, so `objects` has to stay in scope until
    // vq2Send returns.
    if (objects && !mxIsEmpty(objects.get())) inputs.front() = objects.get();
    vq2Send(inputs);
}
