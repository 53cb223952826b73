// Diagnostic channels. Their records go to the Boost.Log core, whose sinks the embedding program chooses.
//
// A record has the attributes "Channel" (std::string), "Severity" (unsigned) and "Indent" (int).
#pragma once

#include <atomic>
#include <mutex>
#include <string_view>

#include <boost/log/attributes/attribute_set.hpp>
#include <boost/log/attributes/mutable_constant.hpp>
#include <boost/log/core/core.hpp>

namespace foundation::log {

/// Sets the flag word of every channel with that name, present or future. A severity is also the flag that
/// asks for its records. Channels start with none.
void setChannelFlags(std::string_view name, unsigned flags);

namespace detail {

class indent_attribute : public boost::log::attributes::mutable_constant<int> {
public:
    indent_attribute();

    void increase();
    void decrease();
};

}  // namespace detail

/// Defined for char.
template <class Char>
class basic_diagnostic_logger {
public:
    explicit basic_diagnostic_logger(std::basic_string_view<Char> name);

    unsigned flags() const { return flags_.load(std::memory_order_relaxed); }
    /// Hold it while opening a record.
    std::mutex& mutex() { return mutex_; }
    boost::log::core& core() const { return *core_; }
    /// "Severity" reads the calling thread's severity level.
    const boost::log::attribute_set& attributes() const { return attributes_; }
    detail::indent_attribute& indentation() { return indentation_; }

private:
    const std::atomic<unsigned>& flags_;
    std::mutex mutex_;
    boost::log::core_ptr core_;
    boost::log::attribute_set attributes_;
    detail::indent_attribute indentation_;
};

extern template class basic_diagnostic_logger<char>;

}  // namespace foundation::log
