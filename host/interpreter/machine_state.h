// Where the host keeps its state.
#pragma once

#include <utility>

#include <corvana/usm.h>

namespace corvana {

/// The current virtual machine's one object of this type, made on first use. Everything that a program can
/// change lives in such objects, so that a new machine starts afresh.
template <class State>
State& machineState() {
    using Storage = foundation::usm::Detail<foundation::usm::scope::Crvvm>;
    static const std::size_t slot = Storage::getNextID(typeid(State));
    void* state = Storage::find(slot);
    if (!state) {
        state = Storage::findOrInsert(slot,
                                      {new State(), [](void* entry) { delete static_cast<State*>(entry); }});
    }
    return *static_cast<State*>(state);
}

/// The process's one object of this type. It is never destroyed, so exit-time destructors can still use it.
template <class Table>
Table& processWide() {
    static Table* const table = new Table();
    return *table;
}

/// Gives a variable a value for a scope.
template <class T>
class ScopedValue {
public:
    ScopedValue(T& variable, T value)
        : variable_(variable), before_(std::exchange(variable, std::move(value))) {}
    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;
    ~ScopedValue() { variable_ = std::move(before_); }

private:
    T& variable_;
    T before_;
};

}  // namespace corvana
