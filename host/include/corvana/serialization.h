// Arrays as streams of bytes.
#pragma once

#include <cstddef>
#include <span>

#include <corvana/array.h>

/// A uint8 row that mxDeserialize accepts. Function handles are written by name and objects by handle number;
/// what has neither, and nesting deeper than 256, raises "CORVANA:serialize:CannotWrite".
ArrayPtr mxSerialize(const mxArray* array);

/// Runs no code. An object that no longer exists comes back as a deleted placeholder, an older one as a null
/// element. Bytes that are cut short, damaged or of another version raise "CORVANA:serialize:BadStream", and
/// take memory only in proportion to their number.
ArrayPtr mxDeserialize(std::span<const std::byte> bytes);
