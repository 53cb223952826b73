// The ordered name/value list in which a converter keeps properties. Searches ignore letter case.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include <corvana/array.h>
#include <corvana/text.h>

namespace vqbuiltins::handle2struct {

using corvana::Value;

struct VQPropPair {
    std::string name;
    Value value;
};

/// Two entries may have the same name.
using VQPropMap = std::vector<VQPropPair>;

/// The first entry of that name, or null. Valid until the map changes.
template <class Map>
auto* findProperty(Map& map, std::string_view name) {
    const auto found =
        std::ranges::find_if(map, [name](const VQPropPair& entry) { return utStrmatchi(entry.name, name); });
    return found == map.end() ? nullptr : &*found;
}

inline void appendProperty(VQPropMap& map, std::string_view name, Value value) {
    map.push_back({std::string(name), std::move(value)});
}

inline void prependProperty(VQPropMap& map, std::string_view name, Value value) {
    map.insert(map.begin(), {std::string(name), std::move(value)});
}

/// Removes the first entry of that name and gives its value; null when there is none.
inline Value takeProperty(VQPropMap& map, std::string_view name) {
    VQPropPair* entry = findProperty(map, name);
    if (!entry) return {};
    Value value = std::move(entry->value);
    map.erase(map.begin() + (entry - map.data()));
    return value;
}

inline void removeProperty(VQPropMap& map, std::string_view name) { takeProperty(map, name); }

}  // namespace vqbuiltins::handle2struct
