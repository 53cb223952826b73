/*
 * Governs the life of the one running virtual machine and the slots in which machineState keeps
 * its objects. A type keeps its slot number for the whole process, while ending a machine empties
 * the slots, so the next machine fills them afresh. Modules queue their definitions when
 * constructed, and these run when a machine starts or a module is loaded.
 */
#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

#include <corvana/dispatcher.h>
#include <corvana/machine.h>
#include <corvana/usm.h>

#include "interpreter/machine_state.h"
#include "zobj/objects.h"

using namespace corvana;
using Storage = foundation::usm::Detail<foundation::usm::scope::Crvvm>;

namespace {

struct Machine {
    bool isRunning = false;
    std::vector<Storage::Entry> entries;
    std::vector<void (*)()> pendingModules;
};

Storage::Entry noEntry() { return {nullptr, nullptr}; }

void runPendingModules() {
    // The list is emptied first, so a definition runs once, and a module that is constructed
    // meanwhile joins the next list.
    for (const auto define : std::exchange(processWide<Machine>().pendingModules, {})) define();
}

void discardState() {
    // Destroying an entry may make or release others.
    for (bool anyErased = true; anyErased;) {
        zobj::destroyAllObjects();
        anyErased = false;
        for (std::size_t slot = processWide<Machine>().entries.size(); slot-- > 0;)
            anyErased |= Storage::erase(slot);
    }
}

}  // namespace

std::size_t Storage::getNextID(const std::type_info&) {
    auto& entries = processWide<Machine>().entries;
    entries.push_back(noEntry());
    return entries.size() - 1;
}

void* Storage::find(std::size_t slot) noexcept { return processWide<Machine>().entries[slot].get(); }

void* Storage::findOrInsert(std::size_t slot, Entry entry) {
    void* existing = find(slot);
    return existing ? existing : insert(slot, std::move(entry));
}

void* Storage::insert(std::size_t slot, Entry entry) {
    void* inserted = entry.get();
    processWide<Machine>().entries[slot].swap(entry);
    return inserted;
}

bool Storage::erase(std::size_t slot) noexcept {
    // The slot is already empty when the old object's destructor runs. If that asks for the same
    // state, it gets a new object, which the next round of discardState removes.
    return std::exchange(processWide<Machine>().entries[slot], noEntry()) != nullptr;
}

VirtualMachine::VirtualMachine() {
    auto& machine = processWide<Machine>();
    if (machine.isRunning) throw std::logic_error("Only one virtual machine can run at a time.");
    runPendingModules();
    // Set last, so that a definition that throws doesn't leave the process marked as running a
    // machine.
    machine.isRunning = true;
}

VirtualMachine::~VirtualMachine() {
    discardState();
    processWide<Machine>().isRunning = false;
}

Module::Module(void (*define)()) { processWide<Machine>().pendingModules.push_back(define); }

const Crvdispatcher* Crvdispatcher::getDispatcher() {
    return processWide<Machine>().isRunning ? &processWide<Crvdispatcher>() : nullptr;
}

void crvdLoadModuleForPackageOrClass(zobj::COSInternedBase) { runPendingModules(); }
