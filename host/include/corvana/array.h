// The array type and its operations.
//
// Arrays are column-major. Copies share their elements until one of them is written. Every function checks
// the class and the index it is given and raises a user error rather than read what is not there. No
// function accepts a null array unless it says so; cells and fields may be unset, and then read as null.
#pragma once

#include <complex>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

struct mxArray_tag;
using mxArray = mxArray_tag;

namespace zobj {
class COSInterfacePtr;
}

enum class mxClassID : std::uint8_t {
    cell = 1,
    structure = 2,
    logical = 3,
    character = 4,
    float64 = 6,
    float32,
    int8,
    uint8,
    int16,
    uint16,
    int32,
    uint32,
    int64,
    uint64,
    function = 16,
    opaque = 17,  ///< Strings, times, categories, and the objects of both object systems and of Java.
    object = 18,  ///< A structure that bears a class name.
};

enum class mxComplexity : bool { real, complex };

namespace corvana {

/// A read-only list parameter that also accepts a braced list. Never store one.
template <class T>
class ListView : public std::span<const T> {
public:
    using std::span<const T>::span;
    ListView(std::span<const T> items) : std::span<const T>(items) {}
    ListView(std::initializer_list<T> items) : std::span<const T>(items.begin(), items.size()) {}
};

}  // namespace corvana

using mxDimensions = corvana::ListView<std::size_t>;
using mxInputs = corvana::ListView<const mxArray*>;

// ---- Ownership -------------------------------------------------------------------------------------------

namespace matrix {

/// Gives up one claim on the array, and frees it with the last. Accepts null.
void destroyArray(const mxArray* array) noexcept;

/// Decides whether array memory of that size may be taken; a refusal is reported as being out of memory.
using AllocationPolicy = bool (*)(std::size_t bytes);

/// Installs a policy and returns the one before. The first refuses only blocks above 8 GiB.
AllocationPolicy setAllocationPolicy(AllocationPolicy policy);

namespace detail {
struct mxDestroy_deleter {
    void operator()(mxArray* array) const noexcept { destroyArray(array); }
};
}  // namespace detail
}  // namespace matrix

/// The sole owner of an array, who may change it.
using ArrayPtr = std::unique_ptr<mxArray, matrix::detail::mxDestroy_deleter>;

namespace corvana {

/// A share in an array that nobody can change; may be null. Copying one allocates nothing.
class Value {
public:
    Value() = default;
    Value(ArrayPtr array) noexcept;
    /// Keeps the array's present value, whatever its owner does with it later.
    Value(const mxArray* array);
    Value(const char* text) : Value(std::string_view(text)) {}
    Value(const std::string& text) : Value(std::string_view(text)) {}
    Value(std::string_view text);
    Value(const zobj::COSInterfacePtr& object);
    /// A logical scalar for a bool, a double scalar for any other number.
    template <class Number>
        requires std::is_arithmetic_v<Number>
    Value(Number number);

    Value(const Value& other) : Value(other.array_) {}
    Value(Value&& other) noexcept : array_(std::exchange(other.array_, nullptr)) {}
    Value& operator=(Value other) noexcept {
        std::swap(array_, other.array_);
        return *this;
    }
    ~Value() {
        if (array_) matrix::destroyArray(array_);
    }

    const mxArray* get() const { return array_; }
    operator const mxArray*() const { return array_; }

    /// The value as an array of the caller's own; null stays null. No element is copied.
    ArrayPtr toArray() const&;
    ArrayPtr toArray() &&;

private:
    const mxArray* array_ = nullptr;
};

}  // namespace corvana

/// Holds an array that it either owns, together with its copies, or only borrows. May be empty.
class Crvprotected_mxArray {
public:
    Crvprotected_mxArray() = default;
    /// Owns the array.
    Crvprotected_mxArray(ArrayPtr array) : Crvprotected_mxArray(corvana::Value(std::move(array))) {}
    Crvprotected_mxArray(corvana::Value value) : owner_(std::move(value)) {}
    /// Borrows the array, which must outlive the holder and its copies.
    static Crvprotected_mxArray borrow(const mxArray* array) {
        Crvprotected_mxArray holder;
        holder.borrowed_ = array;
        return holder;
    }

    const mxArray* get() const { return borrowed_ ? borrowed_ : owner_.get(); }
    explicit operator bool() const { return get() != nullptr; }

    /// Hands the caller an array to own, as for an output slot, and leaves the holder empty.
    [[nodiscard]] mxArray* Unprotect();

private:
    const mxArray* borrowed_ = nullptr;
    corvana::Value owner_;
};

// ---- Class and shape -------------------------------------------------------------------------------------

mxClassID mxGetClassID(const mxArray* array);
/// As in "double", "string" or "corvana.ui.Figure". Valid while the array lives.
std::string_view mxGetClassName(const mxArray* array);
std::string_view mxArrayClassIDName(mxClassID id);
/// The family of an opaque array ("zobj", "handle", "java", "string", ...); empty for any other array.
std::string_view mxGetSubclass(const mxArray* array);
/// Whether the array is of the named class, or of a class derived from it.
bool mxIsA(const mxArray* array, std::string_view className);
/// Whether a built-in class or a class of the class-object system has that name.
bool mxFindClass(std::string_view className);

inline bool mxIsCell(const mxArray* array) { return mxGetClassID(array) == mxClassID::cell; }
inline bool mxIsStruct(const mxArray* array) { return mxGetClassID(array) == mxClassID::structure; }
inline bool mxIsLogical(const mxArray* array) { return mxGetClassID(array) == mxClassID::logical; }
inline bool mxIsChar(const mxArray* array) { return mxGetClassID(array) == mxClassID::character; }
inline bool mxIsDouble(const mxArray* array) { return mxGetClassID(array) == mxClassID::float64; }
inline bool mxIsOpaque(const mxArray* array) { return mxGetClassID(array) == mxClassID::opaque; }
/// A floating-point or integer class; logical and character arrays are not numeric.
bool mxIsNumeric(const mxArray* array);
bool mxIsComplex(const mxArray* array);
bool mxIsSparse(const mxArray* array);
/// Of class double, neither sparse nor complex: exactly what mxElements<double> accepts.
bool mxIsPlainDouble(const mxArray* array);

/// At least two; no trailing ones after the second. Valid until the array is reshaped or destroyed.
std::span<const std::size_t> mxGetDimensions(const mxArray* array);
std::size_t mxGetNumberOfElements(const mxArray* array);
std::size_t mxGetM(const mxArray* array);
/// The product of all dimensions after the first.
std::size_t mxGetN(const mxArray* array);
inline bool mxIsEmpty(const mxArray* array) { return mxGetNumberOfElements(array) == 0; }
inline bool mxIsScalar(const mxArray* array) { return mxGetNumberOfElements(array) == 1; }
/// Two dimensions, at least one of which is 1.
bool mxIsVector(const mxArray* array);
/// Reshapes; the number of elements must stay the same.
void mxSetDimensions(mxArray* array, mxDimensions dimensions);

/// Same class, dimensions and elements. Accepts null, which equals only null. NaN differs from NaN.
bool mxAreMatricesEqual(const mxArray* left, const mxArray* right);
bool mxAreMatricesEqualNanOptional(const mxArray* left, const mxArray* right, bool nanEqualsNan);

/// A copy that shares the elements. Since writing unshares them, it serves wherever a deep copy would.
ArrayPtr mxCreateSharedDataCopy(const mxArray* array);
inline ArrayPtr mxCreateDeepCopy(const mxArray* array) { return mxCreateSharedDataCopy(array); }

// ---- Numbers, logical values and characters --------------------------------------------------------------

namespace matrix::detail {

/// A zeroed numeric, logical or character array.
ArrayPtr do_create_numeric(mxDimensions dimensions, mxClassID id, mxComplexity complexity);

struct ElementType {
    mxClassID id;
    mxComplexity complexity = mxComplexity::real;
};

template <class T>
extern const ElementType elementType;
// clang-format off
template <> inline constexpr ElementType elementType<bool>{mxClassID::logical};
template <> inline constexpr ElementType elementType<char16_t>{mxClassID::character};
template <> inline constexpr ElementType elementType<double>{mxClassID::float64};
template <> inline constexpr ElementType elementType<float>{mxClassID::float32};
template <> inline constexpr ElementType elementType<std::int8_t>{mxClassID::int8};
template <> inline constexpr ElementType elementType<std::uint8_t>{mxClassID::uint8};
template <> inline constexpr ElementType elementType<std::int16_t>{mxClassID::int16};
template <> inline constexpr ElementType elementType<std::uint16_t>{mxClassID::uint16};
template <> inline constexpr ElementType elementType<std::int32_t>{mxClassID::int32};
template <> inline constexpr ElementType elementType<std::uint32_t>{mxClassID::uint32};
template <> inline constexpr ElementType elementType<std::int64_t>{mxClassID::int64};
template <> inline constexpr ElementType elementType<std::uint64_t>{mxClassID::uint64};
template <> inline constexpr ElementType elementType<std::complex<double>>{mxClassID::float64, mxComplexity::complex};
template <> inline constexpr ElementType elementType<std::complex<float>>{mxClassID::float32, mxComplexity::complex};
// clang-format on

const void* checkedData(const mxArray* array, ElementType type);
void* checkedMutableData(mxArray* array, ElementType type);

}  // namespace matrix::detail

/// The elements of a full array whose class and complexity are exactly those of T.
template <class T>
std::span<const T> mxElements(const mxArray* array) {
    const void* data = matrix::detail::checkedData(array, matrix::detail::elementType<T>);
    return {static_cast<const T*>(data), mxGetNumberOfElements(array)};
}

/// The same for writing. Finish writing before the array is copied.
template <class T>
std::span<T> mxMutableElements(mxArray* array) {
    void* data = matrix::detail::checkedMutableData(array, matrix::detail::elementType<T>);
    return {static_cast<T*>(data), mxGetNumberOfElements(array)};
}

/// The storage of a full numeric, logical or character array. A complex element is its two parts in turn.
std::span<const std::byte> mxBytes(const mxArray* array);
std::span<std::byte> mxMutableBytes(mxArray* array);
/// The bytes of one such element, both parts counted.
std::size_t mxGetElementSize(const mxArray* array);

/// One element of any numeric, logical or character array, sparse or not.
std::complex<double> mxGetNumber(const mxArray* array, std::size_t index);
/// The real part of the first element.
inline double mxGetScalar(const mxArray* array) { return mxGetNumber(array, 0).real(); }
inline std::span<const bool> mxGetLogicals(const mxArray* array) { return mxElements<bool>(array); }
inline bool mxIsLogicalScalar(const mxArray* array) { return mxIsLogical(array) && mxIsScalar(array); }
/// Accepts null.
bool mxIsLogicalScalarTrue(const mxArray* array);

inline ArrayPtr mxCreateNumericArray(mxDimensions dimensions, mxClassID id,
                                     mxComplexity complexity = mxComplexity::real) {
    return matrix::detail::do_create_numeric(dimensions, id, complexity);
}
inline ArrayPtr mxCreateNumericMatrix(std::size_t rows, std::size_t columns, mxClassID id,
                                      mxComplexity complexity = mxComplexity::real) {
    return mxCreateNumericArray({rows, columns}, id, complexity);
}
inline ArrayPtr mxCreateDoubleMatrix(std::size_t rows, std::size_t columns) {
    return mxCreateNumericMatrix(rows, columns, mxClassID::float64);
}
inline ArrayPtr mxCreateLogicalMatrix(std::size_t rows, std::size_t columns) {
    return mxCreateNumericMatrix(rows, columns, mxClassID::logical);
}
ArrayPtr mxCreateDoubleScalar(double value);
ArrayPtr mxCreateLogicalScalar(bool value);
/// The sparse form of a two-dimensional double or logical array.
ArrayPtr mxCreateSparse(const mxArray* array);

/// A character row; 0-by-0 for an empty text.
ArrayPtr mxCreateString(std::string_view text);
ArrayPtr mxCreateString_UTF16(std::u16string_view text);
/// All characters of a character array, in storage order.
std::string mxArrayToStdString(const mxArray* array);
/// The same, or nothing when the array is null or of another class.
std::optional<std::string> mxArrayToString(const mxArray* array);

namespace matrix {

/// A 1-by-N character array, also for an empty text.
ArrayPtr create(std::string_view text);
ArrayPtr create(std::u16string_view text);

/// An array of the given elements, of which there must be as many as the dimensions ask for.
template <class T>
ArrayPtr create(mxDimensions dimensions, corvana::ListView<T> elements);

namespace detail {
ArrayPtr createFromBytes(mxDimensions dimensions, ElementType type, std::span<const std::byte> bytes);
}

}  // namespace matrix

/// The array converted to a numeric class; integers round and saturate. Null for a cell, a structure or a
/// function handle. An opaque array converts itself, or raises when it cannot.
ArrayPtr mxMustBe(const mxArray* array, mxClassID id);
/// A sparse array made full; any other array as it is.
ArrayPtr mxMustBeFull(const mxArray* array);
/// Both in turn, for the double class. Raises where mxMustBe gives null.
ArrayPtr mxMustBeFullDouble(const mxArray* array);

// ---- Cells and structures --------------------------------------------------------------------------------
// What the getters return is valid until that cell or field is replaced or the array is destroyed.

ArrayPtr mxCreateCellArray(mxDimensions dimensions);
inline ArrayPtr mxCreateCellMatrix(std::size_t rows, std::size_t columns) {
    return mxCreateCellArray({rows, columns});
}
const mxArray* mxGetCell(const mxArray* array, std::size_t index);
void mxSetCell(mxArray* array, std::size_t index, corvana::Value value);

/// Raises for an empty or repeated field name.
ArrayPtr mxCreateStructArray(mxDimensions dimensions, corvana::ListView<std::string_view> fields);
inline ArrayPtr mxCreateStructMatrix(std::size_t rows, std::size_t columns,
                                     corvana::ListView<std::string_view> fields) {
    return mxCreateStructArray({rows, columns}, fields);
}
/// Turns a structure into an array of the class mxClassID::object. The field functions accept both.
void mxSetClassName(mxArray* structure, std::string_view className);
inline bool mxHasFields(const mxArray* array) {
    return mxIsStruct(array) || mxGetClassID(array) == mxClassID::object;
}

std::span<const std::string> mxGetFieldNames(const mxArray* array);
inline std::size_t mxGetNumberOfFields(const mxArray* array) { return mxGetFieldNames(array).size(); }
std::optional<std::size_t> mxGetFieldNumber(const mxArray* array, std::string_view name);
const mxArray* mxGetFieldByNumber(const mxArray* array, std::size_t index, std::size_t field);
/// Null also when the array has no fields, no such field or no such element.
const mxArray* mxGetField(const mxArray* array, std::size_t index, std::string_view name);
void mxSetFieldByNumber(mxArray* array, std::size_t index, std::size_t field, corvana::Value value);
/// Adds the field when it is missing.
void mxSetField(mxArray* array, std::size_t index, std::string_view name, corvana::Value value);
/// The number of the field, which is added last when it is missing; nothing for an empty name.
std::optional<std::size_t> mxAddField(mxArray* array, std::string_view name);
void mxRemoveField(mxArray* array, std::size_t field);

// ---- Definitions -----------------------------------------------------------------------------------------

template <class T>
ArrayPtr matrix::create(mxDimensions dimensions, corvana::ListView<T> elements) {
    return detail::createFromBytes(dimensions, detail::elementType<T>,
                                   std::as_bytes(std::span<const T>(elements)));
}

template <class Number>
    requires std::is_arithmetic_v<Number>
corvana::Value::Value(Number number)
    : Value(std::same_as<Number, bool> ? mxCreateLogicalScalar(static_cast<bool>(number))
                                       : mxCreateDoubleScalar(static_cast<double>(number))) {}
