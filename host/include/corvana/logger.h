// The graphics library's diagnostic logger.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>

namespace vqutils {

/// Named channels of lines. A channel exists from its first use, and starts disabled.
class Logger {
public:
    /// That of the current virtual machine.
    static Logger& instance();

    /// The channel keeps its latest `level` lines, or all for 0. With `echo`, it prints each line too.
    void enable(const std::string& channel, std::uint64_t level, bool echo);
    void disable(const std::string& channel) { channels_[channel].isEnabled = false; }

    /// Adds the message behind the channel's indentation, unless the channel is disabled.
    void log(const std::string& channel, const std::string& message);
    /// Oldest first.
    const std::deque<std::string>& history(const std::string& channel) { return channels_[channel].lines; }
    void clearHistory(const std::string& channel) { channels_[channel].lines.clear(); }

    void setIndentString(const std::string& channel, const std::string& text) {
        channels_[channel].step = text;
    }
    void indent(const std::string& channel) { ++channels_[channel].depth; }
    /// Does nothing at the left margin.
    void undent(const std::string& channel);

private:
    struct Channel {
        bool isEnabled = false;
        bool echo = false;
        std::uint64_t level = 0;
        std::size_t depth = 0;
        std::string step = "  ";
        std::deque<std::string> lines;
    };

    std::map<std::string, Channel> channels_;
};

}  // namespace vqutils
