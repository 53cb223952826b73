#include <memory>
#include <unordered_map>

#include <corvana/names.h>

#include "interpreter/machine_state.h"

namespace zobj::internal {
namespace {

/// Each key views the text of its own entry.
using Names = std::unordered_map<std::string_view, std::unique_ptr<InternedText>>;

}  // namespace

COSInternedBase findInterned(std::string_view text) {
    const auto& names = corvana::processWide<Names>();
    const auto found = names.find(text);
    return found == names.end() ? COSInternedBase() : COSInternedBase(found->second.get());
}

COSInternedBase makeInterned(std::string_view text) {
    if (const COSInternedBase known = findInterned(text)) return known;
    auto& names = corvana::processWide<Names>();
    auto entry = std::make_unique<InternedText>(InternedText{std::string(text), names.size() + 1});
    const COSInternedBase name(entry.get());
    names.emplace(name.text(), std::move(entry));
    return name;
}

}  // namespace zobj::internal
