// How opaque arrays and function handles get into a byte stream: as other arrays, their parts.
#pragma once

#include <string_view>

#include <corvana/array.h>

namespace corvana {

struct Codec {
    /// Stored in streams. The subclass of an opaque array, or "function_handle".
    std::string_view kind;
    Value (*toParts)(const mxArray* array);
    /// The parts come from outside, but are not null: it must raise for any that toParts cannot give.
    ArrayPtr (*fromParts)(const mxArray* parts);
};

/// Null for a kind that cannot be written.
const Codec* findCodec(std::string_view kind);

[[noreturn]] void failCannotWrite(std::string_view what);
[[noreturn]] void failBadStream(std::string_view reason);

}  // namespace corvana
