// The attributes are made here and not in the header: a sink may keep their values after the library that
// wrote the record is unloaded.
#include <map>
#include <string>

#include <boost/log/attributes/constant.hpp>
#include <boost/log/sources/severity_feature.hpp>

#include <corvana/diagnostic_logger.h>

#include "interpreter/machine_state.h"

namespace foundation::log {
namespace {

struct Channels {
    std::mutex mutex;
    std::map<std::string, std::atomic<unsigned>> flags;
};

std::atomic<unsigned>& flagsOf(std::string_view name) {
    auto& channels = corvana::processWide<Channels>();
    const std::scoped_lock lock(channels.mutex);
    return channels.flags[std::string(name)];
}

}  // namespace

void setChannelFlags(std::string_view name, unsigned flags) { flagsOf(name) = flags; }

detail::indent_attribute::indent_attribute() : mutable_constant(0) {}
void detail::indent_attribute::increase() { set(get() + 1); }
void detail::indent_attribute::decrease() { set(get() - 1); }

template <class Char>
basic_diagnostic_logger<Char>::basic_diagnostic_logger(std::basic_string_view<Char> name)
    : flags_(flagsOf(name)), core_(boost::log::core::get()) {
    attributes_.insert("Channel", boost::log::attributes::constant<std::string>(std::string(name)));
    attributes_.insert("Severity", boost::log::sources::aux::severity_level<unsigned>());
    attributes_.insert("Indent", indentation_);
}

template class basic_diagnostic_logger<char>;

}  // namespace foundation::log
