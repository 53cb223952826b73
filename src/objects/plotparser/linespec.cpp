/*
 * Splits a LineSpec text into colour, line style and marker, for C++ callers and for the host.
 * parseLineSpec does the work for both and reports a bad text through isValid. requireLineSpec
 * turns that into an error, while linespecWrapper answers with empty parts and a report that the
 * caller can inspect.
 */
#include "objects/plotparser/linespec.h"

#include <corvana/linespec.h>
#include <corvana/string_array.h>
#include <corvana/values.h>

#include "bridge/frame.h"

namespace vqbuiltins {
namespace {

using graphics::datatype::utils::getStdStringFromTextMxArray;
using Talvenor::String::isNonMissingScalarText;

using InvalidInput = Message<"CORVANA:colstyle", "InvalidInput">;
using InvalidSecondArg = Message<"CORVANA:colstyle", "InvalidSecondArg">;

LineSpecMode readMode(const mxArray* option) {
    if (!isNonMissingScalarText(option) || !utStrmatchi(getStdStringFromTextMxArray(option), "plot")) {
        raiseError<InvalidSecondArg>();
    }
    return LineSpecMode::plot;
}

corvana::Value invalidLineSpecReport() {
    return corvana::structure(
        {{"message", "Invalid LineSpec string."}, {"identifier", "CORVANA:colstyle:InvalidLinespec"}});
}

}  // namespace

LineSpecParts parseLineSpec(std::string_view text, LineSpecMode mode) {
    LineSpecParts parts;
    parts.isValid = gui_objects::convert_from_string_utils::stringToColorMarkerLineStyle(
        text, parts.color, parts.lineStyle, parts.marker);
    // The two sides differ when exactly one part is missing. "o" gets the line style "none" and
    // "--" the marker "none", while "r" and "r--o" stay as they are.
    if (parts.isValid && mode == LineSpecMode::plot && parts.lineStyle.empty() != parts.marker.empty()) {
        (parts.lineStyle.empty() ? parts.lineStyle : parts.marker) = "none";
    }
    return parts;
}

LineSpecParts requireLineSpec(std::string_view text, LineSpecMode mode) {
    LineSpecParts parts = parseLineSpec(text, mode);
    if (!parts.isValid) raiseError<UnrecognizedLineStyleParameter>();
    return parts;
}

}  // namespace vqbuiltins

void linespecWrapper(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    using namespace vqbuiltins;
    if (nrhs < 1 || nrhs > 2 || !isNonMissingScalarText(prhs[0])) raiseError<InvalidInput>();
    const LineSpecMode mode = nrhs == 2 ? readMode(prhs[1]) : LineSpecMode::asWritten;

    LineSpecParts parts = parseLineSpec(getStdStringFromTextMxArray(prhs[0]), mode);
    // Drops whatever was filled in before the text proved invalid. isValid stays false, which the
    // fourth output relies on.
    if (!parts.isValid) parts = {};

    // The first output is set even when nlhs is 0, as the host's calling convention allows.
    // release() hands each array to the caller.
    plhs[0] = mxCreateString(parts.lineStyle).release();
    if (nlhs > 1) plhs[1] = mxCreateString(parts.color).release();
    if (nlhs > 2) plhs[2] = mxCreateString(parts.marker).release();
    if (nlhs > 3) plhs[3] = (parts.isValid ? corvana::empty() : invalidLineSpecReport()).toArray().release();
}
