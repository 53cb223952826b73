#include "objects/function_trace.h"

#include <exception>

#include <boost/log/sources/record_ostream.hpp>
#include <boost/log/sources/severity_feature.hpp>

#include <corvana/diagnostic_logger.h>

namespace vqbuiltins {
namespace {

constexpr unsigned entrySeverity = 32;
constexpr unsigned exitSeverity = 64;

boost::log::record openRecord(TraceChannel& channel, unsigned severity) {
    if (!channel.core().get_logging_enabled()) return {};
    const std::scoped_lock lock(channel.mutex());
    boost::log::sources::aux::get_severity_level() = severity;
    return channel.core().open_record(channel.attributes());
}

void writeRecord(TraceChannel& channel, unsigned severity, std::string_view signature,
                 std::string_view suffix) {
    boost::log::record record = openRecord(channel, severity);
    if (!record) return;
    boost::log::record_ostream(record) << signature << suffix << std::flush;
    channel.core().push_record(std::move(record));
}

}  // namespace

TraceChannel vqfigureChannel("vq::performance::vqfigure");
TraceChannel quilletFigureChannel("vq::performance::quilletFigure");

FunctionTraceScope::FunctionTraceScope(TraceChannel& target, std::string_view text)
    : channel(target),
      active((target.flags() & entrySeverity) != 0),
      signature(text),
      exceptionsAtEntry(std::uncaught_exceptions()) {
    if (!active) return;
    writeRecord(channel, entrySeverity, signature, "");
    channel.indentation().increase();
}

FunctionTraceScope::~FunctionTraceScope() {
    if (!active) return;
    try {
        channel.indentation().decrease();
        const bool isUnwinding = std::uncaught_exceptions() > exceptionsAtEntry;
        writeRecord(channel, exitSeverity, signature, isUnwinding ? " [throw]" : "");
    } catch (...) {
        // A failing sink loses the record; it must not change how the traced function ends.
    }
}

}  // namespace vqbuiltins
