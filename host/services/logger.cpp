/*
 * Keeps recent messages by channel in a logger that belongs to the machine, and can echo them as
 * they arrive. A channel comes into being when first named, but records nothing until it is
 * enabled.
 */
#include <corvana/errors.h>
#include <corvana/logger.h>

#include "interpreter/machine_state.h"

namespace vqutils {

Logger& Logger::instance() { return corvana::machineState<Logger>(); }

void Logger::enable(const std::string& channel, std::uint64_t level, bool echo) {
    Channel& target = channels_[channel];
    target.isEnabled = true;
    target.level = level;
    target.echo = echo;
}

void Logger::log(const std::string& channel, const std::string& message) {
    Channel& target = channels_[channel];
    if (!target.isEnabled) return;
    std::string line;
    for (std::size_t k = 0; k < target.depth; ++k) line += target.step;
    line += message;

    if (target.echo) utPrintf("%s\n", line.c_str());
    // The level is the number of lines to keep, and 0 sets no limit. At level 2, a third line
    // pushes out the first.
    target.lines.push_back(std::move(line));
    while (target.level != 0 && target.lines.size() > target.level) target.lines.pop_front();
}

void Logger::undent(const std::string& channel) {
    Channel& target = channels_[channel];
    // The depth is unsigned, so going below 0 would wrap round to an enormous indentation.
    if (target.depth > 0) --target.depth;
}

}  // namespace vqutils
