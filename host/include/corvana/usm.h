// Storage that lasts as long as one host-language virtual machine.
#pragma once

#include <cstddef>
#include <memory>
#include <typeinfo>

namespace foundation::usm {

namespace scope {
struct Crvvm;
}

template <class Scope>
class Detail;

/// Entries are destroyed when the machine ends. A library that may be unloaded earlier must erase its own.
template <>
class Detail<scope::Crvvm> {
public:
    using Entry = std::unique_ptr<void, void (*)(void*)>;

    /// A new slot for entries of the key type, valid in every machine of the process.
    static std::size_t getNextID(const std::type_info& key);

    /// Null when the slot is empty.
    static void* find(std::size_t slot) noexcept;
    /// Keeps an entry that is already there, and then destroys the one offered.
    static void* findOrInsert(std::size_t slot, Entry entry);
    /// Replaces an entry that is already there.
    static void* insert(std::size_t slot, Entry entry);
    /// Whether there was an entry.
    static bool erase(std::size_t slot) noexcept;
};

}  // namespace foundation::usm
