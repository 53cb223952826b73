// The byte format. A count is 8 bytes, and all numbers are little-endian.
//
//     stream    = "CRVB" version:1 array crc32:4
//     array     = 0                                    unset
//               | class:1 flags:1 count extent... body
//               | class:1 kind:text array              opaque or function handle: its codec's parts
//     body      = element bytes                        full numbers, logical values, characters
//               | count index... element bytes         sparse
//               | array...                             cell
//               | [name:text] count text... array...   structure or object, field by field
//     text      = count UTF-8 bytes
#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#include <boost/crc.hpp>

#include <corvana/errors.h>
#include <corvana/serialization.h>

#include "array/codecs.h"
#include "array/numeric.h"
#include "interpreter/machine_state.h"

using namespace corvana;

namespace {

static_assert(std::endian::native == std::endian::little && sizeof(std::size_t) == 8,
              "Counts and elements are copied as they lie in memory.");

using Bytes = std::span<const std::byte>;

constexpr std::string_view signature = "CRVB";
constexpr std::uint8_t version = 1;
// Takes the place of the class byte for a null array, so no class may have the number 0.
constexpr mxClassID unset{0};
constexpr std::uint8_t complexFlag = 1;
constexpr std::uint8_t sparseFlag = 2;
// Writer and Reader share this limit and test it at the same point, so what one writes the other
// does not refuse for its depth. It also bounds their recursion. 256 levels pass; an array at the
// 257th is refused.
constexpr int deepestNesting = 256;

std::uint32_t checksum(Bytes bytes) {
    boost::crc_32_type crc;
    crc.process_bytes(bytes.data(), bytes.size());
    return crc.checksum();
}

// Both sides branch on this right after the class byte. For these classes a kind and an array of
// parts follow, without flags or dimensions.
bool needsCodec(mxClassID id) { return id == mxClassID::opaque || id == mxClassID::function; }

// Appends everything to one buffer that is never cleared, so a Writer serves for a single stream.
class Writer {
public:
    ArrayPtr writeStream(const mxArray* array) {
        writeBytes(std::as_bytes(std::span(signature)));
        write(version);
        writeArray(array);
        // The checksum is computed before its own bytes are appended, so it covers the signature,
        // the version and the array, just as readStream recomputes it.
        write(checksum(bytes_));
        return matrix::detail::createFromBytes({1, bytes_.size()}, {mxClassID::uint8}, bytes_);
    }

private:
    void writeBytes(Bytes bytes) {
        // The allocation policy is asked only when the buffer has to grow, not for every small
        // write.
        if (bytes_.size() + bytes.size() > bytes_.capacity())
            reserveArrayMemory(bytes_.size() + bytes.size(), 1);
        const std::size_t start = bytes_.size();
        // May move the buffer, so the given bytes must not lie within it.
        bytes_.resize(start + bytes.size());
        std::ranges::copy(bytes, bytes_.data() + start);
    }

    // The C++ type of the argument sets its width in the stream, so changing a type changes the
    // format.
    void write(const auto& number) { writeBytes(std::as_bytes(std::span(&number, 1))); }

    template <class T>
    void writeList(std::span<const T> items) {
        // The count is one of items, not bytes: the text "ab" takes 8 bytes for the count 2 and
        // then 2 bytes.
        write(items.size());
        writeBytes(std::as_bytes(items));
    }

    void writeArray(const mxArray* array) {
        // Comes before the depth test, as in readArray: an unset value takes one byte and is
        // allowed at any depth.
        if (!array) return write(unset);
        if (depth_ == deepestNesting) failCannotWrite("an array that is nested so deeply");
        // The depth counts the arrays around this one, not its neighbours, so a long cell of flat
        // arrays stays shallow.
        const ScopedValue nested(depth_, depth_ + 1);
        write(array->classId);
        if (needsCodec(array->classId)) return writeParts(array);

        // Without the cast the flags would be an int and take four bytes, where the reader expects
        // one.
        write(static_cast<std::uint8_t>((array->isComplex ? complexFlag : 0) |
                                        (array->isSparse ? sparseFlag : 0)));
        writeList(mxGetDimensions(array));
        if (mxHasFields(array)) {
            writeFields(array);
        } else if (mxIsCell(array)) {
            for (std::size_t k = 0; k < array->count; ++k) writeArray(mxGetCell(array, k));
        } else if (const auto* sparse = contentsIf<SparseContents>(array)) {
            writeList<std::size_t>(sparse->indices);
            // No length is written: the reader derives it from the number of indices and the
            // element size.
            writeBytes(mxBytes(sparse->values));
        } else {
            writeBytes(mxBytes(array));
        }
    }

    void writeFields(const mxArray* array) {
        // Only objects carry a class name; the reader decides by the class byte whether to expect
        // one.
        if (!mxIsStruct(array)) writeList<char>(mxGetClassName(array));
        write(mxGetNumberOfFields(array));
        for (const std::string& name : mxGetFieldNames(array)) writeList<char>(name);
        // All elements of the first field come first, then those of the second. Two elements with
        // fields a and b are written as a of 0, a of 1, b of 0, b of 1; readFields undoes exactly
        // this order.
        for (std::size_t field = 0; field < mxGetNumberOfFields(array); ++field) {
            for (std::size_t k = 0; k < array->count; ++k) writeArray(mxGetFieldByNumber(array, k, field));
        }
    }

    void writeParts(const mxArray* array) {
        const Codec* codec = findCodec(mxIsOpaque(array) ? mxGetSubclass(array) : mxGetClassName(array));
        if (!codec) failCannotWrite(concat("a value of the class ", mxGetClassName(array)));
        // The reader looks the codec up by this kind, so findCodec must lead from it back to the
        // same codec.
        writeList<char>(codec->kind);
        // The parts are written as an ordinary array, one level deeper. They must not be null,
        // because readParts refuses an unset value here.
        writeArray(codec->toParts(array));
    }

    std::vector<std::byte> bytes_;
    int depth_ = 0;
};

/// Makes nothing before it has read the bytes that fill it, so a false count cannot take much memory.
class Reader {
public:
    // Keeps only a view, as do the texts it reads, so the bytes must outlive the reading.
    explicit Reader(Bytes bytes) : rest_(bytes) {}

    ArrayPtr readStream() {
        const Bytes all = rest_;
        if (asText(take(signature.size())) != signature) failBadStream("it is no byte stream");
        // Tested before the checksum, so that a stream of another version is reported as such and
        // not as damaged.
        if (read<std::uint8_t>() != version) failBadStream("it is of another version");

        // Takes all but the last four bytes. The minimum keeps the subtraction from wrapping when
        // fewer are left; reading the checksum then fails. Of a 100-byte stream, 5 bytes are gone
        // already, the body is 91, and the checksum covers 96.
        const Bytes body = take(rest_.size() - std::min(rest_.size(), sizeof(std::uint32_t)));
        const Bytes covered = all.first(all.size() - rest_.size());
        if (read<std::uint32_t>() != checksum(covered)) failBadStream("it is damaged or cut short");

        // Goes back to the body now that the checksum has matched. As the checksum is no longer
        // part of the rest, no array can read into it.
        rest_ = body;
        ArrayPtr array = readArray();
        // An unset outermost value is refused, as mxSerialize refuses to write one, and so are
        // bytes left over after the array.
        if (!array || !rest_.empty()) failBadStream("it does not hold exactly one array");
        return array;
    }

private:
    static std::string_view asText(Bytes bytes) {
        return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
    }

    Bytes take(std::size_t count, std::size_t elementSize = 1) {
        // Divides rather than multiplies, so a huge count cannot overflow: with 20 bytes left, at
        // most two elements of 8 bytes pass. The element size must not be 0.
        if (count > rest_.size() / elementSize) failBadStream("it ends too early");
        const Bytes taken = rest_.first(count * elementSize);
        rest_ = rest_.subspan(taken.size());
        return taken;
    }

    template <class T = std::size_t>
    T read() {
        T number;
        // Copied, because a number can lie at any offset in the stream, aligned or not.
        std::memcpy(&number, take(sizeof number).data(), sizeof number);
        return number;
    }

    std::string_view readText() { return asText(take(read())); }

    template <class ReadOne>
    auto readMany(std::size_t count, ReadOne readOne) {
        // Grows item by item and reserves nothing for the count. Every item takes at least one
        // byte of the stream, so a false count ends in the error of take.
        std::vector<decltype(readOne())> items;
        while (items.size() < count) items.push_back(readOne());
        return items;
    }

    std::vector<std::size_t> readCounts() {
        return readMany(read(), [this] { return read(); });
    }

    std::vector<ArrayPtr> readArrays(std::size_t count) {
        return readMany(count, [this] { return readArray(); });
    }

    ArrayPtr readArray() {
        const auto id = read<mxClassID>();
        if (id == unset) return nullptr;
        // Refuses numbers beyond the last class as well as those that have no name.
        if (id > mxClassID::object || mxArrayClassIDName(id).empty())
            failBadStream("it names an unknown class");
        if (depth_ == deepestNesting) failBadStream("its arrays are nested too deeply");
        const ScopedValue nested(depth_, depth_ + 1);
        if (needsCodec(id)) return readParts();

        const auto flags = read<std::uint8_t>();
        const std::vector<std::size_t> dimensions = readCounts();
        // Must wait for the dimensions, since only matrices can be sparse. Bits without a meaning
        // are refused too, and cells, structures and objects may have no flag at all.
        if ((flags & ~flagsAllowedFor(id, dimensions)) != 0) failBadStream("an array's flags do not fit it");
        if (id == mxClassID::cell) return readCells(dimensions);
        if (id == mxClassID::structure || id == mxClassID::object) return readFields(id, dimensions);
        const matrix::detail::ElementType type{id, static_cast<mxComplexity>((flags & complexFlag) != 0)};
        return (flags & sparseFlag) != 0 ? readSparse(type, dimensions) : readNumbers(type, dimensions);
    }

    static int flagsAllowedFor(mxClassID id, mxDimensions dimensions) {
        // Relies on the order of the class numbers, by which logical values and characters lie
        // outside this range.
        const bool mayBeComplex = id >= mxClassID::float64 && id <= mxClassID::uint64;
        const bool mayBeSparse =
            (id == mxClassID::float64 || id == mxClassID::logical) && dimensions.size() == 2;
        return (mayBeComplex ? complexFlag : 0) | (mayBeSparse ? sparseFlag : 0);
    }

    ArrayPtr readNumbers(matrix::detail::ElementType type, mxDimensions dimensions) {
        // The size is asked of an empty array of the type, which needs no memory for elements.
        const std::size_t elementSize =
            mxGetElementSize(mxCreateNumericMatrix(0, 0, type.id, type.complexity).get());
        // The bytes are taken before the array is made, so dimensions that promise more than the
        // stream holds fail without a large allocation.
        const Bytes elements = take(checkedProduct(dimensions), elementSize);
        const auto isNoTruthValue = [](std::byte element) { return element > std::byte{1}; };
        // A bool whose byte is neither 0 nor 1 would have undefined behaviour when read.
        if (type.id == mxClassID::logical && std::ranges::any_of(elements, isNoTruthValue)) {
            failBadStream("a logical value is neither true nor false");
        }
        return matrix::detail::createFromBytes(dimensions, type, elements);
    }

    ArrayPtr readSparse(matrix::detail::ElementType type, mxDimensions dimensions) {
        const boost::intrusive_ptr sparse(new SparseContents);
        const std::vector<std::size_t>& indices = sparse->indices = readCounts();
        // Finds any neighbours that do not strictly rise, duplicates such as 4, 4 included. The
        // last index is then the largest, so testing it alone bounds them all. mxMustBeFull relies
        // on this, as it copies to these positions without a check.
        if (std::ranges::adjacent_find(indices, std::greater_equal()) != indices.end() ||
            (!indices.empty() && indices.back() >= checkedProduct(dimensions))) {
            failBadStream("a sparse array's indices are out of order or range");
        }
        sparse->values = readNumbers(type, {indices.size(), 1});
        ArrayPtr array = makeArray(type.id, dimensions, sparse);
        array->isSparse = true;
        // Taken from the values, so that the array and its column agree on the element size.
        array->isComplex = mxIsComplex(sparse->values);
        return array;
    }

    ArrayPtr readCells(mxDimensions dimensions) {
        // The cells are read before the cell array is made, because the dimensions are only a
        // claim until the stream has supplied that many.
        std::vector<ArrayPtr> cells = readArrays(checkedProduct(dimensions));
        ArrayPtr array = mxCreateCellArray(dimensions);
        for (std::size_t k = 0; k < cells.size(); ++k) mxSetCell(array.get(), k, std::move(cells[k]));
        return array;
    }

    ArrayPtr readFields(mxClassID id, mxDimensions dimensions) {
        const std::string_view className = id == mxClassID::object ? readText() : "";
        const std::vector<std::string_view> names = readMany(read(), [this] { return readText(); });
        const std::size_t count = checkedProduct(dimensions);
        std::vector<ArrayPtr> values = readArrays(checkedProduct({count, names.size()}));
        ArrayPtr array = mxCreateStructArray(dimensions, names);
        for (std::size_t k = 0; k < values.size(); ++k) {
            // Inverts the order of writeFields: with three elements, k = 4 is element 1 of field
            // 1. With no elements there are no values, so the loop never divides by zero.
            mxSetFieldByNumber(array.get(), k % count, k / count, std::move(values[k]));
        }
        if (id == mxClassID::object) mxSetClassName(array.get(), className);
        return array;
    }

    ArrayPtr readParts() {
        const Codec* codec = findCodec(readText());
        // Without a codec the parts are not read at all, since the error below ends the reading
        // anyway.
        const ArrayPtr parts = codec ? readArray() : nullptr;
        if (!parts) failBadStream("it holds a value of an unknown kind");
        return codec->fromParts(parts.get());
    }

    Bytes rest_;
    int depth_ = 0;
};

constexpr std::string_view badStream = "CORVANA:serialize:BadStream";

}  // namespace

void corvana::failCannotWrite(std::string_view what) {
    fail("CORVANA:serialize:CannotWrite", "A byte stream cannot hold ", what, ".");
}

void corvana::failBadStream(std::string_view reason) {
    fail(badStream, "The byte stream cannot be read: ", reason, ".");
}

ArrayPtr mxSerialize(const mxArray* array) {
    // Only the outermost value must be set; unset values within cells and fields are written as
    // such.
    if (!array) failCannotWrite("an unset value");
    return Writer().writeStream(array);
}

ArrayPtr mxDeserialize(std::span<const std::byte> bytes) try {
    return Reader(bytes).readStream();
} catch (const Error& error) {
    // Shortage of memory keeps its own identifier, so callers can tell it from a bad stream, and
    // errors of the reader already have the right form. Any other Error, such as one raised while
    // a codec rebuilds its value, is reported below as a bad stream with its message kept.
    if (error.errorIdentifier() == badStream || error.errorIdentifier() == "CORVANA:nomem") throw;
    // The array functions have refused what the stream describes.
    fail(badStream, "The byte stream cannot be read. ", error.what());
}
