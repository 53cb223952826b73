// The settings of the command window and the interpreter. This host has no command window: it only keeps
// them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace services::io {

enum class PrintFormat : std::uint8_t {};
/// The character that follows a displayed value: a line feed, or none.
enum class FormatSpacing : std::uint16_t { compact = 0, loose = 10 };

/// Case is ignored. Raises for an unknown name.
PrintFormat getFormat(std::u16string_view name);
std::u16string_view getPrintFormatName(PrintFormat format);

/// Paging.
bool isMoreOn();
void MoreControl(bool on);

}  // namespace services::io

services::io::PrintFormat GetPrtfmt();
void SetPrtfmt(services::io::PrintFormat format);
services::io::FormatSpacing GetFormatSpacing();
void SetFormatSpacing(services::io::FormatSpacing spacing);

/// Nothing until a language has been chosen.
std::optional<std::string> svGetLanguage();
void ioLanguageSwitcher(std::string_view language);

bool nmIsDiaryEnabled();
/// "on" or "off", in any case.
void nmDiaryFcn(std::u16string_view command);
std::u16string nmGetDiaryFile();
void nmSetDiaryFile(std::u16string_view file);

bool inGetEcho();
void inEcho(bool on);

std::uint64_t ioGetNumWindowColumns();
std::uint64_t ioGetNumWindowRows();
