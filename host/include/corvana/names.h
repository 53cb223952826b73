// Interned names of classes, properties, methods, events and functions.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <corvana/text.h>

namespace zobj {

class COSInternedBase;

namespace internal {

struct InternedText {
    std::string text;
    std::size_t serial;
};

/// Equal texts give equal names. A name stays valid to the end of the process.
COSInternedBase makeInterned(std::string_view text);

/// The name if the text was ever interned, else the null name. Suits lookups of text from outside.
COSInternedBase findInterned(std::string_view text);

}  // namespace internal

/// A name that compares in one step. The null name names nothing, and reads as empty text.
class COSInternedBase {
public:
    COSInternedBase() = default;
    explicit COSInternedBase(const internal::InternedText* entry) : entry_(entry) {}

    explicit operator bool() const { return entry_ != nullptr; }
    std::string_view text() const { return entry_ ? std::string_view(entry_->text) : std::string_view(""); }
    /// Counts up from 1 in the order of interning; 0 for the null name.
    std::size_t serial() const { return entry_ ? entry_->serial : 0; }

    bool operator==(const COSInternedBase&) const = default;

private:
    const internal::InternedText* entry_ = nullptr;
};

}  // namespace zobj

/// `"Color"_name` interns its text once and is free from then on.
template <corvana::Literal Text>
zobj::COSInternedBase operator""_name() {
    static const zobj::COSInternedBase name = zobj::internal::makeInterned(Text.view());
    return name;
}
