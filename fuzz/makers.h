// The forms of a script that make arrays, well-formed or odd, without the library.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include <corvana/values.h>
#include <corvana/zobj.h>

namespace corvana::fuzz {

/// The values of a form's parts. Reading one that is missing or unset raises, and so ends the statement.
class Operands {
public:
    explicit Operands(std::span<const Value> values) : values_(values) {}

    std::span<const Value> all() const { return values_; }
    Operands from(std::size_t first) const;
    const Value& operator[](std::size_t index) const;
    std::string text(std::size_t index) const { return mxArrayToStdString((*this)[index]); }
    /// A number as a size or position; 0 for one that cannot be either.
    std::size_t count(std::size_t index) const;

private:
    std::span<const Value> values_;
};

using Maker = Value (*)(Operands);

/// Null when there is none of that name.
Maker findMaker(std::string_view name);

/// An object and all below it, hidden ones and components included.
std::vector<zobj::COSInterfacePtr> subtreeOf(const Value& handle);

[[noreturn]] void failScript(std::string_view reason);

}  // namespace corvana::fuzz
