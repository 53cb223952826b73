/*
 * Serves reads and writes of command window and interpreter settings addressed through the handle
 * 0. Both entry points look the name up in one table, whose rows pair a name with a getter and a
 * setter, and then call the function they need. Setters check the value before they touch the
 * host, so a refused value leaves the setting as it was. The state lives in the host, except for
 * the last known language, which is kept here.
 */
#include "bridge/legacy_root.h"

#include <limits>
#include <utility>

#include <boost/algorithm/string/predicate.hpp>

#include <corvana/interpreter.h>
#include <corvana/settings.h>
#include <corvana/string_array.h>

using services::io::FormatSpacing;

namespace vqbuiltins {
namespace {

using BadPropertyValueFound = Message<"CORVANA:vq:g_object", "BadPropertyValueFound">;
using SetZeroNotAllowed = Message<"CORVANA:root", "SetZeroNotAllowed", Text>;
using ExpectedNumeric = Message<"CORVANA:vq:dt_conv:Matrix_to_int", "ExpectedNumeric">;
using ExpectedScalar = Message<"CORVANA:vq:dt_conv:Matrix_to_int", "ExpectedScalar">;
using ExpectedString = Message<"CORVANA:vq:set_chck:Matrix_to_string_set_check_fcn", "ExpectedString">;
using ExpectedNonNegativeInteger = Message<"CORVANA:vq:set_chk", "ExpectedNonNegativeInteger">;

// Read in both directions: the getter looks for the code, the setter for the word.
constexpr std::pair<std::string_view, FormatSpacing> formatSpacingNames[] = {
    {"loose", FormatSpacing::loose},
    {"compact", FormatSpacing::compact},
};

[[noreturn]] void throwBadRootPropertyValue(std::string_view propertyName) {
    // The inner message is turned into text first, because it fills the first of the three
    // arguments of FindObjFailed.
    raiseError<FindObjFailed>(messageText<BadPropertyValueFound>(), "root", propertyName);
}

// ---- Reading values. `name` is the property's name as the caller typed it. -------------------------------

/// For a setting that takes one of a few words.
std::string readLegacyTextValue(std::string_view name, const mxArray* value) {
    if (!Talvenor::String::isNonMissingScalarText(value)) throwBadRootPropertyValue(name);
    return graphics::datatype::utils::getStdStringFromTextMxArray(value);
}

/// For a setting that takes any text.
std::string readFreeText(const mxArray* value) {
    if (!Talvenor::String::isNonMissingScalarText(value)) raiseError<ExpectedString>();
    return graphics::datatype::utils::getStdStringFromTextMxArray(value);
}

bool isOnOffText(std::string_view text) { return utStrmatchi(text, "on") || utStrmatchi(text, "off"); }

// Gives back the word as the caller typed it, not a normalized one, so whoever uses the result
// must still compare without regard to case.
std::string readOnOffText(std::string_view name, const mxArray* value) {
    std::string text = readLegacyTextValue(name, value);
    if (!isOnOffText(text)) throwBadRootPropertyValue(name);
    return text;
}

// ---- The settings ----------------------------------------------------------------------------------------

template <bool (*isOn)()>
ArrayPtr getSwitch() {
    return mxCreateString(isOn() ? "on" : "off");
}

// The host function is a template parameter, so that each switch gets a plain function whose
// address fits the table.
template <void (*turn)(bool on)>
void setSwitch(std::string_view name, const mxArray* value) {
    // The text is known to be "on" or "off" by now, so one comparison decides: whatever is not
    // "on" means off.
    turn(utStrmatchi(readOnOffText(name, value), "on"));
}

ArrayPtr getFormat() { return mxCreateString_UTF16(services::io::getPrintFormatName(GetPrtfmt())); }

void setFormat(std::string_view name, const mxArray* value) {
    const std::u16string text = fl::i18n::to_ustring(readLegacyTextValue(name, value));
    try {
        // getFormat runs before SetPrtfmt, so a name that it rejects with an exception never
        // reaches the current format. The handler replaces that exception with the usual error for
        // a bad property value.
        SetPrtfmt(services::io::getFormat(text));
    } catch (const std::exception&) {
        throwBadRootPropertyValue(name);
    }
}

ArrayPtr getSpacing() {
    for (const auto& [text, code] : formatSpacingNames) {
        if (code == GetFormatSpacing()) return mxCreateString(text);
    }
    return nullptr;
}

void setSpacing(std::string_view name, const mxArray* value) {
    const std::string given = readLegacyTextValue(name, value);
    for (const auto& [text, code] : formatSpacingNames) {
        // The setting changes only on a match. A word that matches no row falls out of the loop
        // and raises.
        if (utStrmatchi(text, given)) return SetFormatSpacing(code);
    }
    throwBadRootPropertyValue(name);
}

ArrayPtr getRecursionLimit() { return mxCreateDoubleScalar(inGetMaxFrameCount()); }

void setRecursionLimit(std::string_view, const mxArray* value) {
    // A single character would pass the scalar test below, so text has to be turned away first.
    if (mxIsChar(value)) raiseError<ExpectedNumeric>();
    if (!mxIsScalar(value)) raiseError<ExpectedScalar>();
    const double limit = mxGetScalar(mxMustBeFullDouble(value).get());
    if (limit < 0) {
        issueWarning<ExpectedNonNegativeInteger>();
        // The negative value gets a warning that says what was expected, then the error that stops
        // the call. The error spells the name in this fixed form, however the caller typed it.
        throwBadRootPropertyValue("RecursionLimit");
    }
    constexpr int largest = std::numeric_limits<int>::max();
    // Converting a double beyond the range of int is undefined, so the limit is capped before the
    // cast. The cast drops fractions: 500.7 becomes 500, while 1e12 and infinity become
    // 2147483647.
    inSetMaxFrameCount(limit <= largest ? static_cast<int>(limit) : largest);
}

/// The last language that the host reported, for the times when it reports none.
ArrayPtr getLanguage() {
    // Runs on the first call only. The locale's name seeds the cache, so there is a text to return
    // even if the host has not reported a language yet.
    static std::string cachedLanguageText(fl::i18n::QzLocale::global().name());
    cachedLanguageText = svGetLanguage().value_or(cachedLanguageText);
    return mxCreateString(cachedLanguageText);
}

void setLanguage(std::string_view, const mxArray* value) { ioLanguageSwitcher(readFreeText(value)); }

void setDiary(std::string_view name, const mxArray* value) {
    nmDiaryFcn(fl::i18n::to_ustring(readOnOffText(name, value)));
}

ArrayPtr getDiaryFile() { return mxCreateString_UTF16(nmGetDiaryFile()); }

void setDiaryFile(std::string_view, const mxArray* value) {
    nmSetDiaryFile(fl::i18n::to_ustring(readFreeText(value)));
}

ArrayPtr getWindowSize() {
    // One row, columns before rows: a window 80 characters wide and 24 lines high gives [80 24].
    return matrix::create<double>(
        {1, 2}, {static_cast<double>(ioGetNumWindowColumns()), static_cast<double>(ioGetNumWindowRows())});
}

// Fills the setter's place for a setting that can only be read. With it no row has a null setter,
// and setLegacyRootProperty can call through the pointer unchecked.
void refuseToSet(std::string_view name, const mxArray*) { raiseError<SetZeroNotAllowed>(name); }

struct LegacyRootProperty {
    std::string_view name;
    ArrayPtr (*get)();
    void (*set)(std::string_view name, const mxArray* value);
};

// Names are compared in full, so "Format" does not catch "FormatSpacing" and the order of the rows
// does not matter. A new row needs both functions, since neither pointer is tested before the
// call.
constexpr LegacyRootProperty legacyRootProperties[] = {
    {"Format", getFormat, setFormat},
    {"FormatSpacing", getSpacing, setSpacing},
    {"RecursionLimit", getRecursionLimit, setRecursionLimit},
    {"Language", getLanguage, setLanguage},
    {"Lang", getLanguage, setLanguage},
    {"Diary", getSwitch<nmIsDiaryEnabled>, setDiary},
    {"DiaryFile", getDiaryFile, setDiaryFile},
    {"Echo", getSwitch<inGetEcho>, setSwitch<inEcho>},
    {"More", getSwitch<services::io::isMoreOn>, setSwitch<services::io::MoreControl>},
    {"CommandWindowSize", getWindowSize, refuseToSet},
};

// The pointer refers to the constant table, so it stays valid and nobody has to free it. The
// handle is tested before the name is converted, which spares calls for other handles that work.
const LegacyRootProperty* findLegacyRootProperty(const mxArray* handle, const mxArray* name) {
    if (!mxIsScalar(handle) || mxGetScalar(handle) != 0) return nullptr;
    if (!Talvenor::String::isNonMissingScalarText(name)) return nullptr;
    const std::string text = graphics::datatype::utils::getStdStringFromTextMxArray(name);
    for (const LegacyRootProperty& property : legacyRootProperties) {
        // Every access to the root comes by here. Comparing the lengths first spares it most uses of the
        // locale.
        if (property.name.size() == text.size() && boost::iequals(property.name, text)) return &property;
    }
    return nullptr;
}

}  // namespace

ArrayPtr getLegacyRootProperty(const mxArray* handle, const mxArray* name) {
    const LegacyRootProperty* property = findLegacyRootProperty(handle, name);
    return property ? property->get() : nullptr;
}

bool setLegacyRootProperty(const mxArray* handle, const mxArray* name, const mxArray* value) {
    const LegacyRootProperty* property = findLegacyRootProperty(handle, name);
    // Passes the name as the caller spelled it, not as the table does, for use in error texts. A
    // refused value leaves by exception, so true means that the setter finished.
    if (property) property->set(graphics::datatype::utils::getStdStringFromTextMxArray(name), value);
    return property != nullptr;
}

}  // namespace vqbuiltins
