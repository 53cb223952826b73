// The builtins that record usage events on behalf of host-language code.
#include <string>
#include <vector>

#include <boost/algorithm/string/case_conv.hpp>

#include <corvana/quelm.h>
#include <corvana/string_array.h>

#include "bridge/frame.h"
#include "objects/plot/usage_event.h"

using namespace vqbuiltins;
using graphics::datatype::utils::getStdStringFromTextMxArray;

// Expects an event name followed by key-value pairs, so a valid call has an odd argument count: a
// name and two pairs make 5.
void logquelm(int, mxArray*[], int nrhs, const mxArray* prhs[]) {
    // An even count, 0 included, returns silently, and testing it first keeps prhs[0] from being
    // read when there are no arguments.
    if (nrhs % 2 == 0 || !prhs[0]) return;

    quelm::DataIdentification identification;
    identification.setProduct("CRV");
    identification.setAppComponent("CRV_GRAPHICS");
    // The name is upper-cased with its prefix, so "zoom" gives "CRV_GRAPHICS_ZOOM". The classic
    // locale keeps the key the same under any user locale.
    identification.setEventKey(
        boost::to_upper_copy("CRV_GRAPHICS_" + getStdStringFromTextMxArray(prhs[0]), std::locale::classic()));

    quelm::QuelmData data;
    for (int k = 1; k < nrhs; k += 2) {
        std::string key = getStdStringFromTextMxArray(prhs[k]);
        data.setKeyValue(std::move(key), getStdStringFromTextMxArray(prhs[k + 1]));
    }
    quelm::logQuelmData(std::move(identification), std::move(data), {.allowBatching = false});
}

void QUELMLoggerWrapper(int nlhs, ArrayPtr[], int nrhs, const mxArray* prhs[]) {
    checkArgumentCounts(nlhs, 0, nrhs, 2, 2);
    const std::string name = getStdStringFromTextMxArray(prhs[0]);
    if (!prhs[1] || !mxIsCell(prhs[1])) return;

    // The vector holds borrowed pointers: the elements still belong to the cell array in prhs[1].
    std::vector<const mxArray*> arguments(numberOfElements(prhs[1]));
    for (std::size_t k = 0; k < arguments.size(); ++k) arguments[k] = mxGetCell(prhs[1], k);
    logTableSyntaxUsage(name, arguments);
}
