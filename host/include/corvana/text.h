// Text encodings and comparisons. Narrow text is UTF-8 throughout the host.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace fl::i18n {

/// UTF-16 to UTF-8. An unpaired surrogate is kept, so different texts stay different.
std::string to_string(std::u16string_view text);

/// UTF-8 to UTF-16. A malformed byte becomes U+FFFD.
std::u16string to_ustring(std::string_view text);

/// UTF-16 to ASCII. Every other character becomes a question mark.
std::string codecvt_ustring_to_ascii(std::u16string_view text);

class QzLocale {
public:
    static const QzLocale& global();

    /// The locale's language and territory, as in "en_US".
    std::string_view name() const { return "en_US"; }
};

}  // namespace fl::i18n

constexpr char utLowerCase(char letter) {
    return letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter;
}

/// The text with its ASCII letters in lower case.
std::string utLowerCase(std::string_view text);

/// Whether two texts are equal, ignoring the case of ASCII letters.
bool utStrmatchi(std::string_view left, std::string_view right);

/// Whether `text` begins with `prefix`, ignoring the case of ASCII letters.
bool utStartsWithIgnoringCase(std::string_view text, std::string_view prefix);

namespace corvana {

/// A string literal as a template argument.
template <std::size_t Size>
struct Literal {
    constexpr Literal(const char (&text)[Size]) { std::copy_n(text, Size, characters); }
    constexpr std::string_view view() const { return {characters, Size - 1}; }

    char characters[Size]{};
};

/// Joins texts of any kind.
template <class... Parts>
std::string concat(const Parts&... parts) {
    std::string text;
    ((text += parts), ...);
    return text;
}

}  // namespace corvana
