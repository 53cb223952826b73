// The library's own diagnostic output: a record on entering a function and one on leaving it.
#pragma once

#include <string_view>

namespace foundation::log {
template <class Char>
class basic_diagnostic_logger;
}

namespace vqbuiltins {

using TraceChannel = foundation::log::basic_diagnostic_logger<char>;

/// For creating figures, and for the figure mode switches.
extern TraceChannel vqfigureChannel;
extern TraceChannel quilletFigureChannel;

/// Traces the function that declares it, and indents the records in between. While the channel is off, it
/// allocates nothing.
class FunctionTraceScope {
public:
    /// `text` must outlive the scope. Readers of the trace match on it, so it is fixed, whatever the
    /// compiler.
    FunctionTraceScope(TraceChannel& target, std::string_view text);
    FunctionTraceScope(const FunctionTraceScope&) = delete;
    FunctionTraceScope& operator=(const FunctionTraceScope&) = delete;
    ~FunctionTraceScope();

private:
    TraceChannel& channel;
    const bool active;
    const std::string_view signature;
    const int exceptionsAtEntry;
};

}  // namespace vqbuiltins
