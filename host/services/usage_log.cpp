/*
 * Keeps usage events in a queue that belongs to the machine's state. Once logCapacity events are
 * held, each new one pushes out the oldest.
 */
#include <corvana/quelm.h>

#include "interpreter/machine_state.h"

namespace quelm {
namespace {

struct UsageLog : std::deque<Event> {};

}  // namespace

void logQuelmData(DataIdentification identification, QuelmData data, QuelmOption option) {
    auto& log = corvana::machineState<UsageLog>();
    if (log.size() == logCapacity) log.pop_front();
    log.push_back({std::move(identification), std::move(data), option});
}

const std::deque<Event>& loggedEvents() { return corvana::machineState<UsageLog>(); }

}  // namespace quelm
