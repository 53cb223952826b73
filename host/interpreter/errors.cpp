// Errors, warnings and their texts.
#include <cstdarg>
#include <cstdio>
#include <iostream>
#include <set>
#include <stdexcept>

#include <corvana/errors.h>
#include <corvana/machine.h>

#include "interpreter/catalog.h"
#include "interpreter/machine_state.h"

using namespace corvana;
using resource_core::BaseMsgID;

// Turns message descriptors and printf formats into text, raises errors, and passes warnings to a
// replaceable handler. A descriptor goes through get_error_id, which builds the catalog key, and
// messageText, which fills in the arguments; the functions that take a format use formatted
// instead. Both kinds of warning meet in issue, which asks the utWarningManager whether the
// identifier is switched on. The catalog comes from processWide, but the error mode, the last
// legacy identifier and the warning manager come from machineState.
class utWarningManager {
public:
    // Holds only what is off, so an identifier never seen before counts as on. std::less<> allows
    // a lookup by string_view without building a std::string.
    std::set<std::string, std::less<>> switchedOff;
    std::function<void(const Warning&)> handler = [](const Warning& warning) {
        std::cerr << "Warning: " << warning.text << '\n';
    };
};

namespace {

struct ErrorState {
    matrix::ErrorMode mode = matrix::ErrorMode::record;
    std::string lastLegacyError;
};

std::string argumentText(const BaseMsgID::Argument& argument) {
    if (const auto* number = std::get_if<std::uint64_t>(&argument)) return std::to_string(*number);
    if (const auto* wide = std::get_if<std::u16string>(&argument)) return fl::i18n::to_string(*wide);
    return std::get<std::string>(argument);
}

// Falls back to the identifier if the catalog has no entry. Inserted arguments are not scanned
// again, so braces inside them stay as they are.
std::string messageText(const BaseMsgID& message) {
    std::string identifier = foundation::core::except::IMsgIDException::get_error_id(message);
    const auto entry = catalog().find(identifier);
    if (entry == catalog().end()) return identifier;

    std::string text;
    for (std::string_view rest = entry->second; !rest.empty();) {
        const bool isPlaceholder = rest.size() >= 3 && rest[0] == '{' && rest[2] == '}';
        // npos exceeds any argument count, so ordinary characters take the else branch. So does a
        // placeholder without an argument, which stays visible. Only one digit is read: "{10}" is
        // plain text.
        const std::size_t index = isPlaceholder ? static_cast<std::size_t>(rest[1] - '0') : std::string::npos;
        if (index < message.arguments.size()) {
            text += argumentText(message.arguments[index]);
            rest.remove_prefix(3);
        } else {
            text += rest.front();
            rest.remove_prefix(1);
        }
    }
    return text;
}

[[gnu::format(printf, 1, 0)]] std::string formatted(const char* format, std::va_list arguments) {
    // The first vsnprintf uses up the list it is given, so it gets a copy. It returns the length
    // without the terminator: "%d rows" with 12 gives 7, and the second call may write 8
    // characters, the last being the string's own terminator. A negative length, meaning failure,
    // becomes an empty string.
    std::va_list forMeasuring;
    va_copy(forMeasuring, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, forMeasuring);
    va_end(forMeasuring);
    std::string text(std::max(length, 0), '\0');
    std::vsnprintf(text.data(), text.size() + 1, format, arguments);
    return text;
}

void issue(const Warning& warning) {
    const utWarningManager& manager = utGetWarningManagerContext();
    if (utGetWarningStatus(manager, warning.identifier)) manager.handler(warning);
}

}  // namespace

const Catalog& corvana::catalog() { return processWide<Catalog>(); }

void corvana::defineMessages(std::initializer_list<Catalog::value_type> messages) {
    for (const auto& message : messages) {
        // insert keeps an existing entry and returns false in second. Rows added before the
        // duplicate stay in the catalog.
        if (!processWide<Catalog>().insert(message).second) {
            throw std::logic_error(concat("The message ", message.first, " is defined twice."));
        }
    }
}

// The locale is ignored: the catalog has one text for each identifier.
std::u16string fl::i18n::MessageCatalog::get_message(const BaseMsgID& message, const QzLocale&) {
    return to_ustring(messageText(message));
}

namespace foundation::core::except {

IException::IException(std::string text) : text_(std::move(text)) {}

const char* IException::what() const noexcept { return text_.c_str(); }

IInternalException::IInternalException(std::string text) : IException(std::move(text)) {}

IUserException::IUserException(std::string identifier, std::string text)
    : IException(std::move(text)), identifier_(std::move(identifier)) {}

IMsgIDException::IMsgIDException(const BaseMsgID& descriptor)
    : IMsgIDException(descriptor, get_error_id(descriptor)) {}

// The given identifier replaces only the one reported; the text is still looked up by the
// descriptor's own.
IMsgIDException::IMsgIDException(const BaseMsgID& descriptor, std::string identifier)
    : IUserException(std::move(identifier), messageText(descriptor)) {}

std::string IMsgIDException::get_error_id(const BaseMsgID& descriptor) {
    // The oldest messages have two parts only: their component stands for the product word alone.
    constexpr std::string_view twoPartComponent = "CORVANA:legacy_two_part";
    const std::string_view component =
        descriptor.component == twoPartComponent ? std::string_view("CORVANA") : descriptor.component;
    return concat(component, ":", descriptor.identifier);
}

}  // namespace foundation::core::except

namespace matrix {

ErrorMode getErrorMode() { return machineState<ErrorState>().mode; }
void setErrorMode(ErrorMode mode) { machineState<ErrorState>().mode = mode; }
const std::string& lastLegacyError() { return machineState<ErrorState>().lastLegacyError; }

void detail::error_maxlhs() { fail("CORVANA:maxlhs", "Too many outputs were requested."); }
void detail::error_maxrhs() { fail("CORVANA:maxrhs", "Too many inputs were given."); }
void detail::error_minrhs() { fail("CORVANA:minrhs", "Not enough inputs were given."); }

void detail::do_legacy_mx_error(const Error& error) {
    auto& state = machineState<ErrorState>();
    // In quiet mode the previous identifier stays in place and is not cleared.
    if (state.mode != ErrorMode::quiet) state.lastLegacyError = error.errorIdentifier();
}

}  // namespace matrix

void mxErrMsg(mxErrorNumber error) {
    if (error == mxErrorNumber::outOfMemory)
        fail("CORVANA:nomem", "There is not enough memory for this array.");
    // Reached only for other errors, because fail does not return; hence no else is needed.
    fail("CORVANA:wrongArgumentType", "An input is of the wrong type.");
}

void mxErrMsgIdAndTxt(const char* identifier, const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    const std::string text = formatted(format, arguments);
    // va_end has to come before fail, which does not come back here.
    va_end(arguments);
    fail(identifier, text);
}

void mxWarningMsgId(const BaseMsgID& descriptor) {
    // The text is built before issue checks the status, even for a warning that is switched off.
    issue({foundation::core::except::IMsgIDException::get_error_id(descriptor), messageText(descriptor)});
}

void mxWarningMsgIdAndTxt(const char* identifier, const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    std::string text = formatted(format, arguments);
    va_end(arguments);
    issue({identifier, std::move(text)});
}

utWarningManager& utGetWarningManagerContext() { return machineState<utWarningManager>(); }

bool utGetWarningStatus(const utWarningManager& manager, std::string_view identifier) {
    return !manager.switchedOff.contains(identifier);
}

void utSetWarningStatus(utWarningManager& manager, std::string_view identifier, bool on) {
    if (!on) {
        manager.switchedOff.emplace(identifier);
    } else if (const auto entry = manager.switchedOff.find(identifier); entry != manager.switchedOff.end()) {
        // Switching on means removing the entry; an identifier that was not off needs no change.
        manager.switchedOff.erase(entry);
    }
}

void VirtualMachine::setWarningHandler(std::function<void(const Warning&)> handler) {
    // The handler must hold a callable: calling an empty std::function throws
    // std::bad_function_call at the next warning issued.
    utGetWarningManagerContext().handler = std::move(handler);
}

void utPrintf(const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    const std::string text = formatted(format, arguments);
    va_end(arguments);
    std::cout << text;
}
