// ismember for two string arrays, in time linear in their sizes.
#include <algorithm>
#include <memory_resource>
#include <unordered_set>

#include <corvana/string_array.h>

#include "bridge/frame.h"

using namespace vqbuiltins;

namespace {

std::u16string_view textOf(const Talvenor::String::Element& element) {
    if (!element) throwMissingNotSupported();
    return *element;
}

}  // namespace

void ismemberForStringArraysBuiltin(int nlhs, ArrayPtr plhs[], int nrhs, const mxArray* prhs[]) {
    checkArgumentCounts(nlhs, 1, nrhs, 2, 2);
    const auto candidates = Talvenor::String::getString(prhs[0]);
    const auto members = Talvenor::String::getString(prhs[1]);

    // The set views the input's own texts and takes its nodes from an arena, so no text is copied or freed.
    std::pmr::monotonic_buffer_resource arena;
    std::pmr::unordered_set<std::u16string_view> set(&arena);
    if (!candidates.empty()) {
        set.reserve(members.size());
        for (const auto& member : members) set.insert(textOf(member));
    }

    ArrayPtr answers = mxCreateNumericArray(mxGetDimensions(prhs[0]), mxClassID::logical);
    std::ranges::transform(candidates, mxMutableElements<bool>(answers.get()).begin(),
                           [&](const auto& candidate) { return set.contains(textOf(candidate)); });
    plhs[0] = std::move(answers);
}
