/*
 * Holds the settings for display format, spacing, language, diary, echo and paging behind free
 * functions that read or replace one at a time. The setters and getters share one Settings record,
 * obtained from machineState, so a getter returns what the matching setter stored last. The
 * window's size is fixed and not part of that record.
 */
#include <array>

#include <corvana/errors.h>
#include <corvana/settings.h>

#include "interpreter/machine_state.h"

using namespace services::io;

namespace {

// A name's position is its PrintFormat code, in both directions, so the order must match the
// enumeration: "longE" is at 3 and converts to code 3.
constexpr std::array<std::u16string_view, 10> formatNames{
    u"short", u"long", u"shortE", u"longE", u"shortG", u"longG", u"hex", u"bank", u"+", u"rational"};

struct Settings {
    // Starts as code 0, which the table calls "short".
    PrintFormat format{};
    FormatSpacing spacing = FormatSpacing::loose;
    // Has no value until ioLanguageSwitcher is called.
    std::optional<std::string> language;
    std::u16string diaryFile = u"diary";
    bool diary = false;
    bool echo = false;
    bool more = false;
};

Settings& settings() { return corvana::machineState<Settings>(); }

bool sameWord(std::u16string_view left, std::u16string_view right) {
    return utStrmatchi(fl::i18n::to_string(left), fl::i18n::to_string(right));
}

}  // namespace

PrintFormat services::io::getFormat(std::u16string_view name) {
    for (std::size_t code = 0; code < formatNames.size(); ++code) {
        if (sameWord(formatNames[code], name)) return static_cast<PrintFormat>(code);
    }
    corvana::fail("CORVANA:format:Unknown", "There is no display format '", fl::i18n::to_string(name), "'.");
}

std::u16string_view services::io::getPrintFormatName(PrintFormat format) {
    // A code outside the table makes at() throw instead of reading past the end.
    return formatNames.at(static_cast<std::size_t>(format));
}

bool services::io::isMoreOn() { return settings().more; }
void services::io::MoreControl(bool on) { settings().more = on; }

PrintFormat GetPrtfmt() { return settings().format; }
void SetPrtfmt(PrintFormat format) { settings().format = format; }
FormatSpacing GetFormatSpacing() { return settings().spacing; }
void SetFormatSpacing(FormatSpacing spacing) { settings().spacing = spacing; }

std::optional<std::string> svGetLanguage() { return settings().language; }
void ioLanguageSwitcher(std::string_view language) { settings().language = language; }

bool nmIsDiaryEnabled() { return settings().diary; }
// Any word other than "on" switches the diary off.
void nmDiaryFcn(std::u16string_view command) { settings().diary = sameWord(command, u"on"); }
std::u16string nmGetDiaryFile() { return settings().diaryFile; }
void nmSetDiaryFile(std::u16string_view file) { settings().diaryFile = file; }

bool inGetEcho() { return settings().echo; }
void inEcho(bool on) { settings().echo = on; }

std::uint64_t ioGetNumWindowColumns() { return 80; }
std::uint64_t ioGetNumWindowRows() { return 24; }
