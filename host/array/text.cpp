// Encodings, comparisons and character arrays.
#include <algorithm>

#include <corvana/array.h>
#include <corvana/text.h>

namespace {

constexpr char32_t replacementCharacter = 0xFFFD;

bool isHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit < 0xDC00; }
bool isLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit < 0xE000; }

template <class Character>
bool isAscii(std::basic_string_view<Character> text) {
    return std::ranges::all_of(text, [](Character c) { return static_cast<char32_t>(c) < 0x80; });
}

// Writes a lead byte that tells the length, then six bits in each further byte. For 0x20AC there
// are two continuations, giving E2, 82 and AC.
void appendUtf8(std::string& text, char32_t point) {
    const int continuations = point < 0x80 ? 0 : point < 0x800 ? 1 : point < 0x10000 ? 2 : 3;
    constexpr unsigned leadMarks[] = {0x00, 0xC0, 0xE0, 0xF0};
    text += static_cast<char>(leadMarks[continuations] | point >> 6 * continuations);
    for (int k = continuations - 1; k >= 0; --k) text += static_cast<char>(0x80 | (point >> 6 * k & 0x3F));
}

/// Reads one code point and removes it from the front of `text`.
char32_t takeCodePoint(std::string_view& text) {
    const auto lead = static_cast<unsigned char>(text.front());
    text.remove_prefix(1);
    if (lead < 0x80) return lead;
    // Bytes 80 to BF only continue a sequence, C0 and C1 could only start an overlong one, and
    // those above F4 would pass 0x10FFFF. Just this one byte is consumed.
    if (lead < 0xC2 || lead > 0xF4) return replacementCharacter;

    const int continuations = lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    // Leaves the payload of the lead byte: the mask is 0x1F, 0x0F or 0x07 for one, two or three
    // continuations.
    char32_t point = lead & (0x3F >> continuations);
    for (int k = 0; k < continuations; ++k) {
        // The byte that does not fit stays in `text` and is read as the next lead, so C3 41 gives
        // a replacement character and then "A".
        if (text.empty() || (text.front() & 0xC0) != 0x80) return replacementCharacter;
        point = point << 6 | (text.front() & 0x3F);
        text.remove_prefix(1);
    }
    // A value that would fit a shorter sequence is refused: E0 80 80 decodes to 0, which is below
    // 0x800.
    constexpr char32_t smallest[] = {0, 0x80, 0x800, 0x10000};
    return point < smallest[continuations] || point > 0x10FFFF ? replacementCharacter : point;
}

}  // namespace

std::string fl::i18n::to_string(std::u16string_view text) {
    // The narrowing function puts '?' for what is not ASCII, so it may be used only after this
    // test.
    if (isAscii(text)) return codecvt_ustring_to_ascii(text);
    std::string narrow;
    for (std::size_t k = 0; k < text.size(); ++k) {
        char32_t point = text[k];
        if (isHighSurrogate(point) && k + 1 < text.size() && isLowSurrogate(text[k + 1])) {
            // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The increment skips the low
            // half, which would otherwise be written again.
            point = 0x10000 + ((point - 0xD800) << 10) + (text[++k] - 0xDC00);
        }
        appendUtf8(narrow, point);
    }
    return narrow;
}

std::u16string fl::i18n::to_ustring(std::string_view text) {
    std::u16string wide;
    // UTF-16 takes no more units than UTF-8 takes bytes, so the text is not reallocated as it
    // grows.
    wide.reserve(text.size());
    while (!text.empty()) {
        const char32_t point = takeCodePoint(text);
        if (point < 0x10000) {
            wide += static_cast<char16_t>(point);
        } else {
            wide += static_cast<char16_t>(0xD800 + ((point - 0x10000) >> 10));
            // 0x10000 has no bits among the low ten, so it need not be subtracted here: 0x1F600
            // gives DE00.
            wide += static_cast<char16_t>(0xDC00 + (point & 0x3FF));
        }
    }
    return wide;
}

// Gives one character for each unit, so a surrogate pair becomes two question marks.
std::string fl::i18n::codecvt_ustring_to_ascii(std::u16string_view text) {
    std::string ascii(text.size(), '\0');
    std::ranges::transform(text, ascii.begin(),
                           [](char16_t c) { return c < 0x80 ? static_cast<char>(c) : '?'; });
    return ascii;
}

const fl::i18n::QzLocale& fl::i18n::QzLocale::global() {
    static constexpr QzLocale locale;
    return locale;
}

std::string utLowerCase(std::string_view text) {
    std::string lower(text);
    for (char& letter : lower) letter = utLowerCase(letter);
    return lower;
}

bool utStrmatchi(std::string_view left, std::string_view right) {
    return std::ranges::equal(left, right, [](char a, char b) { return utLowerCase(a) == utLowerCase(b); });
}

bool utStartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    // substr() stops at the end of a short text, whose length then differs from that of the
    // prefix, and the comparison fails.
    return utStrmatchi(text.substr(0, prefix.size()), prefix);
}

ArrayPtr matrix::create(std::string_view text) {
    if (!isAscii(text)) return create(fl::i18n::to_ustring(text));
    ArrayPtr array = mxCreateNumericMatrix(1, text.size(), mxClassID::character);
    std::ranges::copy(text, mxMutableElements<char16_t>(array.get()).begin());
    return array;
}

ArrayPtr matrix::create(std::u16string_view text) {
    return create<char16_t>({1, text.size()}, std::span(text));
}

// Empty text becomes 0-by-0 here, whereas matrix::create() would make it 1-by-0.
ArrayPtr mxCreateString(std::string_view text) {
    return text.empty() ? mxCreateNumericMatrix(0, 0, mxClassID::character) : matrix::create(text);
}

ArrayPtr mxCreateString_UTF16(std::u16string_view text) {
    return text.empty() ? mxCreateString("") : matrix::create(text);
}

// Reads the elements in storage order, so a character matrix comes out column by column: rows "ab"
// and "cd" give "acbd". The class is not checked here, as it is in mxArrayToString().
std::string mxArrayToStdString(const mxArray* array) {
    const std::span<const char16_t> characters = mxElements<char16_t>(array);
    return fl::i18n::to_string({characters.data(), characters.size()});
}

std::optional<std::string> mxArrayToString(const mxArray* array) {
    if (!array || !mxIsChar(array)) return std::nullopt;
    return mxArrayToStdString(array);
}
