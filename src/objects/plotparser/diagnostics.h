// What the plot parsers record, and the messages that several of them use.
#pragma once

#include <algorithm>
#include <optional>

#include <vqbuiltins/plot_parser.h>

#include "bridge/messages.h"

namespace vqbuiltins {

using InvalidFirstData = Message<"CORVANA:vqbuiltins", "InvalidFirstInput">;
using InvalidSecondData = Message<"CORVANA:vqbuiltins", "InvalidSecondInput">;
using InvalidThirdData = Message<"CORVANA:vqbuiltins", "InvalidThirdInput">;
using VectorLengthMismatch = Message<"CORVANA:plot", "VectorLengthMismatch">;
using TableSyntaxNotSupported = Message<"CORVANA:graphics:chart", "TableSyntaxNotSupported">;

template <class M>
Diagnostic diagnostic(const auto&... arguments) {
    return {M::identifier(), messageText<M>(arguments...)};
}

/// The message's text under an identifier other than its catalog key.
template <class M>
Diagnostic diagnosticAs(std::string identifier) {
    return {std::move(identifier), messageText<M>()};
}

inline Diagnostic diagnosticOf(const UserException& error) {
    return {error.errorIdentifier(), error.GetMessageTxt()};
}

inline Diagnostic tooFewInputs() { return diagnosticAs<NotEnoughInputArguments>("CORVANA:minrhs"); }
inline Diagnostic lengthMismatch() { return diagnosticAs<VectorLengthMismatch>("CORVANA:samelen"); }

/// The error for a coordinate that is no data, under the component of the builtin, as in "CORVANA:plot".
inline Diagnostic invalidCoordinate(std::string_view component, Dimension dimension) {
    using corvana::concat;
    switch (dimension) {
        case Dimension::x: return diagnosticAs<InvalidFirstData>(concat(component, ":InvalidFirstInput"));
        case Dimension::y: return diagnosticAs<InvalidSecondData>(concat(component, ":InvalidSecondInput"));
        default: return diagnosticAs<InvalidThirdData>(concat(component, ":InvalidThirdInput"));
    }
}

/// The same for the first of X, Y and Z that is null, if any is.
inline std::optional<Diagnostic> firstRejected(std::string_view component, mxInputs coordinates) {
    const auto rejected = std::ranges::find(coordinates, nullptr);
    if (rejected == coordinates.end()) return std::nullopt;
    return invalidCoordinate(component, static_cast<Dimension>(rejected - coordinates.begin()));
}

inline void raiseRecordedError(const AbstractPlotParser& parser) {
    if (parser.isErrorFree()) return;
    mxErrMsgIdAndTxt(parser.getErrorIdentifier().c_str(), "%s", parser.getErrorMessage().c_str());
}

}  // namespace vqbuiltins
