// Exceptions, warnings and the message catalog.
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include <boost/exception/exception.hpp>

#include <corvana/text.h>

namespace resource_core {

/// Names a catalog message and carries its arguments.
struct BaseMsgID {
    using Argument = std::variant<std::uint64_t, std::string, std::u16string>;

    std::vector<Argument> arguments;
    std::string component;   ///< As in "CORVANA:plot".
    std::string identifier;  ///< As in "InvalidFirstInput".
};

}  // namespace resource_core

namespace fl::i18n::MessageCatalog {

/// The catalog's text with the arguments filled in. An unknown message gives its full identifier.
std::u16string get_message(const resource_core::BaseMsgID& message, const QzLocale& locale);

}  // namespace fl::i18n::MessageCatalog

namespace foundation::core::except {

/// The base of all host exceptions. Each can be cloned and rethrown, so boost::current_exception keeps its
/// type.
class IException : public std::exception, public boost::exception_detail::clone_base {
public:
    const char* what() const noexcept override;

protected:
    explicit IException(std::string text);

private:
    std::string text_;
};

/// Carries control between parts of a program; not meant for users.
class IInternalException : public IException {
protected:
    explicit IInternalException(std::string text);
};

/// An error that a user sees: an identifier and a text.
class IUserException : public IException {
public:
    const std::string& errorIdentifier() const { return identifier_; }
    std::string GetMessageTxt() const { return what(); }

protected:
    IUserException(std::string identifier, std::string text);

private:
    std::string identifier_;
};

/// A user error whose text comes from the catalog.
class IMsgIDException : public IUserException {
public:
    explicit IMsgIDException(const resource_core::BaseMsgID& descriptor);
    /// Reports `identifier` in place of the descriptor's own.
    IMsgIDException(const resource_core::BaseMsgID& descriptor, std::string identifier);

    /// The full identifier, which errors and warnings report and the catalog is keyed by: the component and
    /// the identifier, joined by a colon. The component "CORVANA:legacy_two_part" stands for "CORVANA" alone.
    static std::string get_error_id(const resource_core::BaseMsgID& descriptor);
};

/// Gives `Derived` its clone and rethrow operations.
template <class Derived, class Base>
class Cloneable : public Base {
public:
    using Base::Base;

    const IException* clone() const override { return new Derived(static_cast<const Derived&>(*this)); }
    [[noreturn]] void rethrow() const override { throw static_cast<const Derived&>(*this); }
};

/// The exception type of one message; `Tag` tells the messages apart.
template <class Tag, class StandardBase = std::exception>
class Exception final : public Cloneable<Exception<Tag, StandardBase>, IMsgIDException> {
    static_assert(std::is_base_of_v<StandardBase, IMsgIDException>);

public:
    using Cloneable<Exception, IMsgIDException>::Cloneable;
};

}  // namespace foundation::core::except

namespace corvana {

/// What to catch: every error that has an identifier.
using Error = foundation::core::except::IUserException;

/// An error whose text is given rather than looked up.
class HostError final : public foundation::core::except::Cloneable<HostError, Error> {
public:
    HostError(std::string identifier, std::string text) : Cloneable(std::move(identifier), std::move(text)) {}
};

/// Throws a HostError whose text is the parts joined.
template <class... Parts>
[[noreturn]] void fail(std::string_view identifier, const Parts&... parts) {
    throw HostError(std::string(identifier), concat(parts...));
}

struct Warning {
    std::string identifier;
    std::string text;
};

}  // namespace corvana

namespace matrix {

enum class ErrorMode { quiet = 0, record = 1 };

ErrorMode getErrorMode();
void setErrorMode(ErrorMode mode);

/// The identifier of the last error that the legacy hook recorded; empty when there was none.
const std::string& lastLegacyError();

namespace detail {

[[noreturn]] void error_maxlhs();
[[noreturn]] void error_maxrhs();
[[noreturn]] void error_minrhs();

/// The legacy hook: records an error that is about to be thrown, unless the error mode is quiet.
void do_legacy_mx_error(const foundation::core::except::IUserException& error);

}  // namespace detail
}  // namespace matrix

/// The host's predefined errors.
enum class mxErrorNumber { wrongArgumentType = 15, outOfMemory = 17 };

[[noreturn]] void mxErrMsg(mxErrorNumber error);
[[noreturn, gnu::format(printf, 2, 3)]] void mxErrMsgIdAndTxt(const char* identifier, const char* format,
                                                              ...);

/// Warnings reach the embedding program unless their identifier is switched off.
void mxWarningMsgId(const resource_core::BaseMsgID& descriptor);
[[gnu::format(printf, 2, 3)]] void mxWarningMsgIdAndTxt(const char* identifier, const char* format, ...);

class utWarningManager;

/// The warning states of the current virtual machine. Every warning starts switched on.
utWarningManager& utGetWarningManagerContext();
bool utGetWarningStatus(const utWarningManager& manager, std::string_view identifier);
void utSetWarningStatus(utWarningManager& manager, std::string_view identifier, bool on);

/// Writes to the host's text output.
[[gnu::format(printf, 1, 2)]] void utPrintf(const char* format, ...);
