/*
 * Keeps callbacks in a queue that belongs to the running virtual machine and runs them in the
 * order of posting, on the stack of whoever drains the queue. One drain runs a bounded batch, the
 * other runs events until a condition holds. Both go through the same step, so an event may itself
 * drain the queue.
 */
#include <cstdint>
#include <deque>

#include <corvana/errors.h>
#include <corvana/event_queue.h>
#include <corvana/interpreter.h>

#include "interpreter/machine_state.h"

using namespace corvana;

namespace {

struct EventQueue {
    /// The event is taken off first, since it may wait and so run those behind it.
    void runNext() {
        const std::function<void()> event = std::move(pending.front());
        pending.pop_front();
        ++started;
        event();
    }

    std::deque<std::function<void()>> pending;
    std::uint64_t started = 0;
};

}  // namespace

void corvana::postCallback(std::function<void()> callback) {
    if (callback) machineState<EventQueue>().pending.push_back(std::move(callback));
}

void svWS_ProcessPendingEvents() {
    auto& queue = machineState<EventQueue>();
    // Events posted meanwhile are left for the next call: with 5 started and 3 pending, the loop
    // ends once 8 have started. Those run by a nested wait count too.
    for (const std::uint64_t last = queue.started + queue.pending.size(); queue.started < last;)
        queue.runNext();
}

void services::svWS_ProcessEventsUntil(const std::function<bool()>& predicate) {
    auto& queue = machineState<EventQueue>();
    while (!predicate()) {
        utInterruptMode(utInterruptMode::on).throwIfInterruptsPendingAndOriginallyEnabled();
        if (queue.pending.empty()) {
            fail("CORVANA:events:WaitCannotEnd",
                 "The wait would never end, since no event is queued. Post the events before waiting.");
        }
        queue.runNext();
    }
}
