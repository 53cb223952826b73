// The usage log. This host keeps the latest events in memory and sends nothing anywhere.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace quelm {

/// The part of the product that an event comes from.
struct DataSource {
    void setProduct(std::string_view name) { product = name; }
    void setAppComponent(std::string_view name) { appComponent = name; }

    std::string product;
    std::string appComponent;
};

struct DataIdentification : DataSource {
    void setEventKey(std::string_view key) { eventKey = key; }

    std::string eventKey;
};

/// Keys with texts or logical values, in the order given. A key may be repeated.
struct QuelmData {
    using Value = std::variant<std::string, bool>;
    using Entries = std::vector<std::pair<std::string, Value>>;

    void setKeyValue(std::string key, Value value) { entries.emplace_back(std::move(key), std::move(value)); }

    Entries entries;
};

struct QuelmOption {
    /// A host that sends events may gather this one with others. Here it is only recorded.
    bool allowBatching = true;
};

struct Event {
    DataIdentification identification;
    QuelmData data;
    QuelmOption option;
};

/// Beyond so many events, the oldest are dropped.
inline constexpr std::size_t logCapacity = 256;

void logQuelmData(DataIdentification identification, QuelmData data, QuelmOption option);

/// The events of the current virtual machine, oldest first.
const std::deque<Event>& loggedEvents();

}  // namespace quelm
