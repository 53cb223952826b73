// Errors and warnings with identifiers. Their texts are in the host's catalog.
//
//     using BadSize = Message<"CORVANA:contourc", "BadSize", Text, Number>;
//     raiseError<BadSize>(name, count);
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <corvana/errors.h>

namespace vqbuiltins {

using resource_core::BaseMsgID;
using UserException = foundation::core::except::IUserException;

/// A descriptor with so many arguments, each the number 0.
BaseMsgID makeBaseMsgID(std::string_view component, std::string_view identifier, std::size_t argumentCount);

// The three kinds of message arguments.
struct Text {
    Text(std::string_view text) : value(text) {}
    Text(const std::string& text) : value(text) {}
    Text(const char* text) : value(text ? text : "") {}
    std::string value;
};

struct WideText {
    WideText(std::u16string_view text) : value(text) {}
    WideText(const std::u16string& text) : value(text) {}
    std::u16string value;
};

struct Number {
    Number(std::uint64_t number) : value(number) {}
    std::uint64_t value;
};

/// Declares a message: its catalog key, the kinds of its arguments and an exception type of its own. Spell
/// the two texts out: a test reads these declarations and compares them with the catalog.
template <corvana::Literal Component, corvana::Literal Identifier, class... Arguments>
struct Message {
    using Exception = foundation::core::except::Exception<Message, std::exception>;

    static BaseMsgID descriptor(Arguments... arguments) {
        BaseMsgID message = makeBaseMsgID(Component.view(), Identifier.view(), 0);
        (message.arguments.emplace_back(std::move(arguments.value)), ...);
        return message;
    }

    /// The full identifier, as the host forms it from the component and the identifier.
    static std::string identifier() {
        return foundation::core::except::IMsgIDException::get_error_id(
            makeBaseMsgID(Component.view(), Identifier.view(), 0));
    }
};

/// The catalog's text for a descriptor, as UTF-8.
std::string messageText(const BaseMsgID& descriptor);

template <class M>
std::string messageText(const auto&... arguments) {
    return messageText(M::descriptor(arguments...));
}

/// The raise path: tells the host's legacy hook of the error, then throws it.
template <class Exception>
[[noreturn]] void raiseException(const Exception& error) {
    matrix::detail::do_legacy_mx_error(error);
    throw error;
}

template <class M>
[[noreturn]] void raiseError(const auto&... arguments) {
    raiseException(typename M::Exception(M::descriptor(arguments...)));
}

/// A direct throw, which the legacy hook does not see.
template <class M>
[[noreturn]] void throwError(const auto&... arguments) {
    throw typename M::Exception(M::descriptor(arguments...));
}

/// The message's exception under an identifier other than its catalog key, to throw or to raise.
template <class M>
typename M::Exception errorAs(std::string_view identifier, const auto&... arguments) {
    return {M::descriptor(arguments...), std::string(identifier)};
}

template <class M>
void issueWarning(const auto&... arguments) {
    mxWarningMsgId(M::descriptor(arguments...));
}

// ---- Messages that several areas use ---------------------------------------------------------------------

using InvalidArray = Message<"CORVANA:vq", "InvalidArray">;
using NotALiveObject = Message<"CORVANA:vqbuiltins", "InvalidHandle">;
using OutOfMemory = Message<"CORVANA:vqbuiltins", "OutOfMemory">;
using NotEnoughInputArguments = Message<"CORVANA:vqbuiltins", "NotEnoughInputArguments">;
using P64BitSize = Message<"CORVANA:legacy_two_part", "p64bitsize">;
using MissingNotSupported = Message<"CORVANA:string", "MissingNotSupported">;
using MustBeStringScalarOrCharacterVector = Message<"CORVANA:string", "MustBeStringScalarOrCharacterVector">;
/// The name given, then the class name.
using InvalidProperty = Message<"CORVANA:vq", "InvalidProperty", Text, Text>;
/// The class name, then the name given.
using AmbiguousProperty = Message<"CORVANA:vq", "AmbiguousProperty", Text, Text>;

using InvalidArrayException = InvalidArray::Exception;
using InvalidPropertyException = InvalidProperty::Exception;

[[noreturn]] void throwInvalidArrayError();
[[noreturn]] void throwMissingNotSupported();

}  // namespace vqbuiltins
