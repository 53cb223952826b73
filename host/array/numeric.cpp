// Arrays of numbers, logical values and characters.
#include "array/numeric.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <new>

#include <sys/mman.h>

#include <corvana/errors.h>

namespace corvana {
namespace {

/// Fresh memory costs a fault for each page that is touched, which can take longer than filling it. This is
/// advice only: a system without huge pages ignores it.
void preferHugePages(void* memory, std::size_t size) {
    // std::align moves the local pointer up to the next 2 MiB boundary and takes the skipped bytes
    // off the local size. It returns null when no whole huge page is left, so small blocks get no
    // advice. A block of 5 MiB that starts 1 MiB past a boundary skips 1 MiB and gets advice for
    // the remaining 4.
    constexpr std::size_t hugePage = std::size_t{2} << 20U;
    if (std::align(hugePage, hugePage, memory, size)) madvise(memory, size - size % hugePage, MADV_HUGEPAGE);
}

/// Elements too large for the array's own buffer. They follow this object in one allocation.
class alignas(std::max_align_t) Block final : public Contents {
public:
    // The only way to make a block, since the class's own operator new is deleted. The result has
    // no reference yet; the ContentsPtr that receives it takes the first.
    static Block* create(std::size_t size) {
        // The policy is asked before the allocation, and for the elements alone, without the
        // header.
        reserveArrayMemory(size, 1);
        // calloc hands out large blocks already zeroed, without touching their pages.
        void* memory = std::calloc(1, sizeof(Block) + size);
        if (!memory) mxErrMsg(mxErrorNumber::outOfMemory);
        preferHugePages(memory, size);
        // The constructor sets the header only. The elements behind it keep the zeros of calloc,
        // which new arrays and mxMustBeFull rely on.
        return ::new (memory) Block(size);
    }
    static void* operator new(std::size_t) = delete;
    // Deleting through a Contents pointer ends here by way of the virtual destructor. The memory
    // came from calloc, so it must go back through free.
    static void operator delete(void* memory) { std::free(memory); }

    // The elements start one whole Block past this one. The alignment of the class makes its size
    // a multiple of that alignment, so every element type is aligned there. Constness is cast
    // away, so whoever writes must have unshared the contents first.
    std::byte* bytes() const { return reinterpret_cast<std::byte*>(const_cast<Block*>(this) + 1); }

    // Goes through create, because a plain copy of the object would leave out the elements that
    // lie behind it.
    Contents* clone() const override {
        Block* copy = create(size_);
        std::memcpy(copy->bytes(), bytes(), size_);
        return copy;
    }
    bool equals(const Contents& other, bool) const override {
        return std::memcmp(bytes(), static_cast<const Block&>(other).bytes(), size_) == 0;
    }

private:
    explicit Block(std::size_t size) : Contents(HoldingNoArrays()), size_(size) {}

    // In bytes, not elements, and without the header.
    std::size_t size_;
};

// Only for full arrays of numbers: the cast takes any contents for a Block, so sparse arrays and
// cells must be ruled out first. The address goes stale once unshareContents replaces the
// contents.
const std::byte* storageOf(const mxArray* array) {
    return array->contents ? static_cast<const Block&>(*array->contents).bytes() : array->small;
}

/// Calls `visit` with a zero of the class's element type.
template <class Visitor>
auto withElementType(mxClassID id, Visitor visit) {
    // The zero carries only its type. The visitor is compiled for all twelve classes and must
    // return the same type for each, since the return type is deduced.
    switch (id) {
        case mxClassID::logical: return visit(bool{});
        case mxClassID::character: return visit(char16_t{});
        case mxClassID::float64: return visit(double{});
        case mxClassID::float32: return visit(float{});
        case mxClassID::int8: return visit(std::int8_t{});
        case mxClassID::uint8: return visit(std::uint8_t{});
        case mxClassID::int16: return visit(std::int16_t{});
        case mxClassID::uint16: return visit(std::uint16_t{});
        case mxClassID::int32: return visit(std::int32_t{});
        case mxClassID::uint32: return visit(std::uint32_t{});
        case mxClassID::int64: return visit(std::int64_t{});
        case mxClassID::uint64: return visit(std::uint64_t{});
        default:
            fail("CORVANA:array:WrongClass", "Expected numbers, but the value is ", mxArrayClassIDName(id),
                 ".");
    }
}

/// The real and imaginary parts of a full array, as one sequence.
template <class T>
std::span<const T> partsOf(const mxArray* array) {
    // Complex elements lie interleaved, real part first, and the count is one of elements: three
    // complex numbers give a span of six parts.
    return {reinterpret_cast<const T*>(storageOf(array)), array->count * (array->isComplex ? 2 : 1)};
}

// Rests on the enumeration giving real the value 0 and complex the value 1.
mxComplexity complexityOf(const mxArray* array) { return static_cast<mxComplexity>(array->isComplex); }

template <class To>
To saturate(double value) {
    // Floating-point targets take a plain cast, and so does bool, where every value but zero
    // becomes true, NaN included.
    if constexpr (std::is_floating_point_v<To> || std::is_same_v<To, bool>) {
        return static_cast<To>(value);
    } else {
        using Limits = std::numeric_limits<To>;
        // NaN would pass both comparisons below and reach the cast, whose result is then
        // undefined.
        if (std::isnan(value)) return 0;
        // Halves go away from zero: 2.5 becomes 3, and -2.5 becomes -3.
        const double rounded = std::round(value);
        // The bounds are compared as doubles before the cast, which is undefined out of range. For
        // uint8, 300 gives 255 and -5 gives 0. The largest int64 becomes 2^63 as a double, one too
        // many for the type, so the test must include equality.
        if (rounded <= static_cast<double>(Limits::min())) return Limits::min();
        if (rounded >= static_cast<double>(Limits::max())) return Limits::max();
        return static_cast<To>(rounded);
    }
}

// The result has the dimensions and complexity of the source, so both hold equally many parts and
// the parts can be converted one by one. The two nested dispatches pick the pair of types.
ArrayPtr convertFull(const mxArray* array, mxClassID id) {
    ArrayPtr result = mxCreateNumericArray(mxGetDimensions(array), id, complexityOf(array));
    std::byte* target = mxMutableBytes(result.get()).data();
    withElementType(array->classId, [&]<class From>(From) {
        withElementType(id, [&]<class To>(To) {
            std::ranges::transform(partsOf<From>(array), reinterpret_cast<To*>(target),
                                   [](From part) { return saturate<To>(static_cast<double>(part)); });
        });
    });
    return result;
}

// The null test must come first, as holdsNumbers reads the class.
void requireFullNumbers(const mxArray* array) {
    if (!array || !holdsNumbers(array) || array->isSparse) failWrongClass(array, "a full array of numbers");
}

}  // namespace

bool equalNumbers(const mxArray* left, const mxArray* right, bool nanEqualsNan) {
    // Arrays with the same storage are equal at once only if NaN counts as equal to itself;
    // otherwise a shared array that holds a NaN differs from its own copy.
    if (nanEqualsNan && storageOf(left) == storageOf(right)) return true;
    return withElementType(left->classId, [&]<class T>(T) {
        return std::ranges::equal(partsOf<T>(left), partsOf<T>(right), [&](T a, T b) {
            if constexpr (std::is_floating_point_v<T>) {
                // If only b is NaN, the comparison below already yields false.
                if (nanEqualsNan && std::isnan(a)) return std::isnan(b);
            }
            return a == b;
        });
    });
}

// The positions must agree exactly before the values, which lie in the same order, are compared as
// ordinary arrays with the same treatment of NaN.
bool SparseContents::equals(const Contents& other, bool nanEqualsNan) const {
    const auto& sparse = static_cast<const SparseContents&>(other);
    return indices == sparse.indices && mxAreMatricesEqualNanOptional(values, sparse.values, nanEqualsNan);
}

}  // namespace corvana

using namespace corvana;

ArrayPtr matrix::detail::do_create_numeric(mxDimensions dimensions, mxClassID id, mxComplexity complexity) {
    ArrayPtr array = makeArray(id, dimensions, nullptr);
    // Must be set before the element size is asked for, since that doubles for complex arrays.
    array->isComplex = complexity == mxComplexity::complex;
    const std::size_t size = checkedProduct({array->count, mxGetElementSize(array.get())});
    // Up to 32 bytes stay within the array: four doubles or two complex ones. Five doubles take 40
    // bytes and get a Block. The elements are zero in both cases.
    if (size > sizeof array->small) array->contents = Block::create(size);
    return array;
}

ArrayPtr matrix::detail::createFromBytes(mxDimensions dimensions, ElementType type,
                                         std::span<const std::byte> bytes) {
    ArrayPtr array = do_create_numeric(dimensions, type.id, type.complexity);
    const std::span<std::byte> target = mxMutableBytes(array.get());
    // The bytes must match exactly, imaginary parts included: a 3-by-1 real double array takes 24,
    // a complex one 48.
    if (target.size() != bytes.size())
        fail("CORVANA:array:ElementCount", "The elements do not fit the dimensions.");
    std::ranges::copy(bytes, target.begin());
    return array;
}

const void* matrix::detail::checkedData(const mxArray* array, ElementType type) {
    if (!array || array->classId != type.id || complexityOf(array) != type.complexity || array->isSparse) {
        failWrongClass(array,
                       concat("a full ", type.complexity == mxComplexity::complex ? "complex " : "real ",
                              mxArrayClassIDName(type.id), " array"));
    }
    return storageOf(array);
}

// Checks first, so that an array of the wrong kind is refused before its contents are unshared.
// The address is taken last, because unsharing can move the elements.
void* matrix::detail::checkedMutableData(mxArray* array, ElementType type) {
    checkedData(array, type);
    unshareContents(array);
    return const_cast<std::byte*>(storageOf(array));
}

std::span<const std::byte> mxBytes(const mxArray* array) {
    requireFullNumbers(array);
    return {storageOf(array), array->count * mxGetElementSize(array)};
}

std::span<std::byte> mxMutableBytes(mxArray* array) {
    const std::size_t size = mxBytes(array).size();
    unshareContents(array);
    return {const_cast<std::byte*>(storageOf(array)), size};
}

// Counts both parts of a complex element, so complex single precision gives 8. Raises an error for
// classes that hold no numbers.
std::size_t mxGetElementSize(const mxArray* array) {
    return withElementType(array->classId, [](auto zero) { return sizeof zero; }) *
           (array->isComplex ? 2 : 1);
}

std::complex<double> mxGetNumber(const mxArray* array, std::size_t index) {
    if (!array || !holdsNumbers(array)) failWrongClass(array, "numbers");
    checkIndex(index, array->count);
    if (array->isSparse) {
        const auto& sparse = contentsOf<SparseContents>(array);
        // The indices ascend, so a binary search will do, and an index that is not stored stands
        // for zero. With indices 2, 5 and 9, asking for 5 finds position 1, which is the place of
        // its value in the full column; the call below therefore recurses just once.
        const auto found = std::ranges::lower_bound(sparse.indices, index);
        if (found == sparse.indices.end() || *found != index) return 0;
        return mxGetNumber(sparse.values, found - sparse.indices.begin());
    }
    return withElementType(array->classId, [&]<class T>(T) -> std::complex<double> {
        const std::span<const T> parts = partsOf<T>(array);
        if (!array->isComplex) return static_cast<double>(parts[index]);
        return {static_cast<double>(parts[2 * index]), static_cast<double>(parts[2 * index + 1])};
    });
}

bool mxIsLogicalScalarTrue(const mxArray* array) {
    return array && mxIsLogicalScalar(array) && mxGetScalar(array) != 0;
}

ArrayPtr mxCreateDoubleScalar(double value) {
    // One double always fits the array's own buffer, so no contents are needed.
    ArrayPtr array = makeArray(mxClassID::float64, {1, 1}, nullptr);
    std::memcpy(array->small, &value, sizeof value);
    return array;
}

ArrayPtr mxCreateLogicalScalar(bool value) { return matrix::create<bool>({1, 1}, {value}); }

ArrayPtr mxCreateSparse(const mxArray* array) {
    if (!(mxIsDouble(array) || mxIsLogical(array)) || array->higherDimensions) {
        failWrongClass(array, "a double or logical matrix");
    }
    // Sparse input must leave here, because the loop below reads the elements through storageOf.
    if (array->isSparse) return mxCreateSharedDataCopy(array);

    const boost::intrusive_ptr sparse(new SparseContents);
    const std::size_t size = mxGetElementSize(array);
    std::vector<std::byte> values;
    for (std::size_t index = 0; index < array->count; ++index) {
        // A complex element is dropped only if both parts are zero. NaN differs from zero and is
        // kept.
        if (mxGetNumber(array, index) == 0.0) continue;
        sparse->indices.push_back(index);
        // Copies the element's bytes whole, imaginary part included. The elements 0, 7, 0, -1 give
        // the indices 1 and 3 and the values 7 and -1; going upwards keeps the indices ascending.
        values.insert(values.end(), storageOf(array) + index * size, storageOf(array) + (index + 1) * size);
    }
    sparse->values = matrix::detail::createFromBytes({sparse->indices.size(), 1},
                                                     {array->classId, complexityOf(array)}, values);

    // The dimensions remain those of the full matrix, so the array's count includes the zeros,
    // while that of the values does not.
    ArrayPtr result = makeArray(array->classId, mxGetDimensions(array), sparse);
    result->isSparse = true;
    result->isComplex = array->isComplex;
    return result;
}

ArrayPtr mxMustBeFull(const mxArray* array) {
    if (!array->isSparse) return mxCreateSharedDataCopy(array);
    const auto& sparse = contentsOf<SparseContents>(array);
    // Starts out all zero, so only the stored elements need copying.
    ArrayPtr full = mxCreateNumericArray(mxGetDimensions(array), array->classId, complexityOf(array));
    std::byte* target = mxMutableBytes(full.get()).data();
    const std::size_t size = mxGetElementSize(array);
    for (std::size_t k = 0; k < sparse.indices.size(); ++k) {
        // With 8-byte elements, the indices 1 and 3 put the first two values at bytes 8 and 24.
        std::memcpy(target + sparse.indices[k] * size, storageOf(sparse.values) + k * size, size);
    }
    return full;
}

// An array that already has the class is returned as it is, so the result can still be sparse; a
// converted one is full. Null means that the value holds no numbers, which callers must test for.
ArrayPtr mxMustBe(const mxArray* array, mxClassID id) {
    if (array->classId == id) return mxCreateSharedDataCopy(array);
    if (mxIsOpaque(array) || array->classId == mxClassID::object) {
        // Opaque arrays and objects first turn into doubles, which the inner call then converts to
        // the wanted class.
        return mxMustBe(array->contents->toDouble(array).get(), id);
    }
    if (!holdsNumbers(array)) return nullptr;
    return array->isSparse ? convertFull(mxMustBeFull(array).get(), id) : convertFull(array, id);
}

ArrayPtr mxMustBeFullDouble(const mxArray* array) {
    ArrayPtr converted = mxMustBe(array, mxClassID::float64);
    if (!converted) failNotConvertible(array);
    // Still sparse only if the input was a sparse double array, which mxMustBe hands back
    // unconverted.
    return converted->isSparse ? mxMustBeFull(converted.get()) : std::move(converted);
}
