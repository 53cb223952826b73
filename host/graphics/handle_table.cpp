/*
 * Gives graphics owners numeric handles and finds the owners again from the numbers. Fractional
 * handles come from a vector of slots whose free members form a linked list, while whole numbers
 * claimed by callers live in a map of their own. Destroying a fractional handle raises its slot's
 * generation, so the old number no longer matches once the slot has a new user.
 */
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <vector>

#include <corvana/handle_table.h>

#include "interpreter/machine_state.h"

using graphics_util::HandleOwner;

namespace {

// A fractional handle is (slot + 1) + (2 * generation + 1) / fractionScale. The whole part finds the owner
// without hashing; the fraction is too fine to collide with everyday data and tells the slot's users apart.
constexpr std::uint32_t generations = 1U << 19;
constexpr double fractionScale = 2.0 * generations;

struct HandleTable {
    struct Slot {
        HandleOwner* owner = nullptr;
        std::uint32_t generation = 0;
        std::uint32_t nextFree = 0;
        bool inUse = false;
    };

    double handleOf(std::size_t index) const {
        // The first slot in generation 0 gives 1 + 1 / 1048576. The odd numerator stays below the
        // scale, so the result is never a whole number.
        return static_cast<double>(index + 1) + (2 * slots[index].generation + 1) / fractionScale;
    }

    Slot* slotOf(double handle) {
        // The negated form also turns NaN away, which the cast below could not convert.
        if (!(handle >= 1 && handle < static_cast<double>(slots.size() + 1))) return nullptr;
        const auto index = static_cast<std::size_t>(handle) - 1;
        return slots[index].inUse && handleOf(index) == handle ? &slots[index] : nullptr;
    }

    std::vector<Slot> slots;
    /// One more than the index of the first free slot; 0 when there is none.
    std::uint32_t firstFree = 0;
    std::size_t slotsInUse = 0;
    std::map<double, HandleOwner*> wholeNumbers;
};

HandleTable& table() { return corvana::processWide<HandleTable>(); }

}  // namespace

int graphics_util::getContextIndex() { return 0; }

double new_handle(HandleOwner* owner) {
    HandleTable& handles = table();
    // A new slot becomes the only free one; its nextFree of 0 then empties the list again.
    if (handles.firstFree == 0) {
        handles.slots.emplace_back();
        handles.firstFree = static_cast<std::uint32_t>(handles.slots.size());
    }
    const std::size_t index = handles.firstFree - 1;
    HandleTable::Slot& slot = handles.slots[index];
    handles.firstFree = slot.nextFree;
    slot.owner = owner;
    slot.inUse = true;
    ++handles.slotsInUse;
    return handles.handleOf(index);
}

bool claim_integer_handle(int number, HandleOwner* owner) {
    // An existing entry is left alone: claiming a taken number returns false and keeps its owner.
    return table().wholeNumbers.emplace(number, owner).second;
}

void destroy_handle(double handle) noexcept {
    HandleTable& handles = table();
    if (HandleTable::Slot* slot = handles.slotOf(handle)) {
        slot->inUse = false;
        --handles.slotsInUse;
        // A slot that has used up its generations is retired, because its next fraction would pass
        // 1 and run into the following slot's handles.
        if (++slot->generation == generations) return;
        // Truncated, the handle is the index plus one, which is how the free list stores its
        // links.
        slot->nextFree = std::exchange(handles.firstFree, static_cast<std::uint32_t>(handle));
    } else if (!std::isnan(handle)) {
        // NaN must not reach the map: it orders neither before nor after any key and would match
        // an unrelated one.
        handles.wholeNumbers.erase(handle);
    }
}

HandleOwner* handle2pointer(double handle, int) noexcept {
    HandleTable& handles = table();
    if (const HandleTable::Slot* slot = handles.slotOf(handle)) return slot->owner;
    if (std::isnan(handle)) return nullptr;
    const auto found = handles.wholeNumbers.find(handle);
    return found == handles.wholeNumbers.end() ? nullptr : found->second;
}

int get_max_integer_handle() { return std::numeric_limits<int>::max() - 1; }

std::size_t count_handles() noexcept {
    const HandleTable& handles = table();
    return handles.slotsInUse + handles.wholeNumbers.size();
}
