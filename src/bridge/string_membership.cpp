// ismember for two string arrays, in time linear in their sizes.
#include <algorithm>
#include <bit>
#include <functional>
#include <vector>

#include <corvana/string_array.h>

#include "bridge/frame.h"

using namespace vqbuiltins;
using Talvenor::String::Element;

namespace {

std::u16string_view textOf(const Element& element) {
    if (!element) throwMissingNotSupported();
    return *element;
}

/// A set that refers to an array's own texts. It is one flat table, since with many strings the time goes
/// into fetching memory, and a set of nodes fetches several times for each search.
class TextSet {
public:
    explicit TextSet(std::span<const Element> members) : slots(std::bit_ceil(members.size() * 3 / 2 + 1)) {
        for (const Element& member : members) {
            const std::size_t hash = hashOf(member);
            slots[find(member, hash)] = {hash, &member};
        }
    }

    bool contains(const Element& text) const { return slots[find(text, hashOf(text))].member != nullptr; }

private:
    struct Slot {
        std::size_t hash = 0;
        const Element* member = nullptr;
    };

    static std::size_t hashOf(const Element& text) { return std::hash<std::u16string_view>()(textOf(text)); }

    /// The slot that has the text, else the free one where it belongs. One slot at least is always free.
    std::size_t find(const Element& text, std::size_t hash) const {
        const std::size_t mask = slots.size() - 1;
        std::size_t at = hash & mask;
        while (slots[at].member && (slots[at].hash != hash || *slots[at].member != text))
            at = (at + 1) & mask;
        return at;
    }

    std::vector<Slot> slots;
};

}  // namespace

void ismemberForStringArraysBuiltin(int nlhs, ArrayPtr plhs[], int nrhs, const mxArray* prhs[]) {
    checkArgumentCounts(nlhs, 1, nrhs, 2, 2);
    const auto candidates = Talvenor::String::getString(prhs[0]);
    const auto members = Talvenor::String::getString(prhs[1]);

    // Without candidates, a missing member is no error.
    const TextSet set(candidates.empty() ? candidates : members);

    ArrayPtr answers = mxCreateNumericArray(mxGetDimensions(prhs[0]), mxClassID::logical);
    std::ranges::transform(candidates, mxMutableElements<bool>(answers.get()).begin(),
                           [&](const auto& candidate) { return set.contains(candidate); });
    plhs[0] = std::move(answers);
}
