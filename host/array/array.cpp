// Ownership, class and shape: what all arrays have in common.
#include <algorithm>
#include <array>
#include <limits>
#include <utility>

#include <boost/container/small_vector.hpp>

#include <corvana/array.h>
#include <corvana/errors.h>

#include "array/contents.h"
#include "array/numeric.h"
#include "interpreter/machine_state.h"

namespace {

matrix::AllocationPolicy allocationPolicy = [](std::size_t bytes) { return bytes <= std::size_t{8} << 30; };

void assignDimensions(mxArray& array, mxDimensions given) {
    std::span<const std::size_t> dimensions = given;
    while (dimensions.size() > 2 && dimensions.back() == 1)
        dimensions = dimensions.first(dimensions.size() - 1);
    const std::size_t count = corvana::checkedProduct(dimensions);
    const std::size_t rows = dimensions.empty() ? 1 : dimensions[0];
    const std::size_t columns = dimensions.size() < 2 ? 1 : corvana::checkedProduct(dimensions.subspan(1));

    // `given` may be the array's own dimensions, so it is read to the end before they change.
    array.higherDimensions = dimensions.size() > 2 ? std::make_shared<std::vector<std::size_t>>(
                                                         dimensions.begin(), dimensions.end())
                                                   : nullptr;
    array.count = count;
    array.matrixDimensions[0] = rows;
    array.matrixDimensions[1] = columns;
}

/// Whether the two arrays are equal but for the arrays within them. Inlined, as most comparisons end here.
[[gnu::always_inline]] inline bool agreeOutsideNested(const mxArray* left, const mxArray* right,
                                                      bool nanEqualsNan) {
    if (!left || !right) return left == right;
    if (left->classId != right->classId || left->isComplex != right->isComplex ||
        left->isSparse != right->isSparse ||
        !std::ranges::equal(mxGetDimensions(left), mxGetDimensions(right))) {
        return false;
    }
    if (corvana::holdsNumbers(left) && !left->isSparse)
        return corvana::equalNumbers(left, right, nanEqualsNan);
    const corvana::Contents& leftContents = *left->contents;
    const corvana::Contents& rightContents = *right->contents;
    return typeid(leftContents) == typeid(rightContents) && leftContents.equals(rightContents, nanEqualsNan);
}

/// The arrays within a cell array or a structure; none for any other array, or for none.
[[gnu::always_inline]] inline std::span<const corvana::Value> nestedIn(const mxArray* array) {
    const bool holdsArrays = array && (mxIsCell(array) || mxHasFields(array));
    return holdsArrays ? array->contents->nested() : std::span<const corvana::Value>();
}

/// Whether the arrays within two arrays that agree otherwise are equal. They are compared in a walk of its
/// own rather than by recursion, so that no depth of nesting can exhaust the stack, depth first and from the
/// first element to the last, so as to stop at the same first difference.
bool agreeNested(std::span<const corvana::Value> left, std::span<const corvana::Value> right,
                 bool nanEqualsNan) {
    // The pairs of a level that are still to be compared.
    struct Level {
        const corvana::Value* left;
        const corvana::Value* right;
        std::size_t remaining;
    };
    // The levels above the current one that have pairs left; a level whose last pair holds arrays gives its
    // place to them, so that a chain of single elements needs no entry.
    boost::container::small_vector<Level, 8> above;
    Level current{nullptr, nullptr, 0};
    while (true) {
        if (left.size() != right.size()) return false;
        if (!left.empty()) {
            if (current.remaining > 0) above.push_back(current);
            current = {left.data(), right.data(), left.size()};
        } else if (current.remaining == 0) {
            if (above.empty()) return true;
            current = above.back();
            above.pop_back();
        }
        const mxArray* a = *current.left++;
        const mxArray* b = *current.right++;
        --current.remaining;
        if (!agreeOutsideNested(a, b, nanEqualsNan)) return false;
        left = nestedIn(a);
        right = nestedIn(b);
    }
}

/// Contents that are being released or wait for it, the newest first.
corvana::Contents* newestWaiting = nullptr;
/// Whether contents that lose their last reference wait for the release that is running, which takes them
/// up next.
bool releaseLater = false;

/// What the destructor of contents other than cells and structures lets go of (a function handle's callable
/// and what it captured) goes at once, as it would without the walk, unless so many such destructors run one
/// inside another: then it waits, so that a chain of callables that each hold the next cannot exhaust the
/// stack.
constexpr int deepestDestructorsAtOnce = 64;
int destructorsReleasingAtOnce = 0;

}  // namespace

namespace corvana {

void Contents::releaseLast(Contents* contents) noexcept {
    if (contents->holdsNoArrays_) {
        delete contents;
        return;
    }
    Contents* const below = newestWaiting;
    contents->nextReleased_ = std::exchange(newestWaiting, contents);
    if (!releaseLater) releaseWaiting(below);
}

void Contents::releaseWaiting(Contents* below) noexcept {
    // Cells and structures are taken apart here one nested value at a time, and the contents that a value
    // alone held go on top, to be taken apart before the next value. What other kinds hold, as the callable
    // of a function handle does, goes as their destructor lets go of it; past so many destructors one inside
    // another, it waits until the destructor has let go of all of it, and then goes in that order.
    const ScopedValue later(releaseLater, true);
    while (newestWaiting != below) {
        Contents* const contents = newestWaiting;
        const std::span<const Value> nested = contents->nested();
        // Nothing but this release reaches the contents any more.
        while (contents->nestedReleased_ < nested.size() && newestWaiting == contents)
            const_cast<Value&>(nested[contents->nestedReleased_++]) = Value();
        if (newestWaiting != contents) continue;
        Contents* const rest = newestWaiting = std::exchange(contents->nextReleased_, nullptr);
        // A cell or structure has let go of its values already, and its destructor can release nothing more.
        if (nested.empty() && destructorsReleasingAtOnce < deepestDestructorsAtOnce) {
            const ScopedValue deeper(destructorsReleasingAtOnce, destructorsReleasingAtOnce + 1);
            const ReleasesAtOnce atOnce;
            delete contents;
        } else {
            delete contents;
        }
        firstOnTop(rest);
    }
}

/// Turns over the contents that wait above `below`, so that the first to wait goes first.
void Contents::firstOnTop(Contents* below) noexcept {
    Contents* turned = below;
    for (Contents* waiting = newestWaiting; waiting != below;) {
        Contents* const older = std::exchange(waiting->nextReleased_, turned);
        turned = std::exchange(waiting, older);
    }
    newestWaiting = turned;
}

ReleasesAtOnce::ReleasesAtOnce() noexcept : wasLater_(std::exchange(releaseLater, false)) {}

ReleasesAtOnce::~ReleasesAtOnce() { releaseLater = wasLater_; }

ArrayPtr Contents::toDouble(const mxArray* array) const {
    const Method* method = findMethod("double"_name);
    Outputs<> result;
    if (!method || !method->invoke(1, result.slots(), {array}) || !result[0] || !mxIsDouble(result[0]))
        failNotConvertible(array);
    return result.take();
}

std::size_t checkedProduct(mxDimensions factors) {
    std::size_t product = 1;
    for (const std::size_t factor : factors) {
        if (__builtin_mul_overflow(product, factor, &product)) mxErrMsg(mxErrorNumber::outOfMemory);
    }
    return product;
}

void reserveArrayMemory(std::size_t count, std::size_t elementSize) {
    if (!allocationPolicy(checkedProduct({count, elementSize}))) mxErrMsg(mxErrorNumber::outOfMemory);
}

ArrayPtr makeArray(mxClassID id, mxDimensions dimensions, ContentsPtr contents) {
    reserveArrayMemory(1, sizeof(mxArray));
    ArrayPtr array(new mxArray{.classId = id, .contents = std::move(contents)});
    assignDimensions(*array, dimensions);
    return array;
}

void failWrongClass(const mxArray* array, std::string_view expected) {
    const std::string given = array ? concat(array->isSparse ? "sparse " : "",
                                             array->isComplex ? "complex " : "", mxGetClassName(array))
                                    : "unset";
    fail("CORVANA:array:WrongClass", "Expected ", expected, ", but the value is ", given, ".");
}

void failNotConvertible(const mxArray* array) {
    fail("CORVANA:invalidConversion", "A value of class ", mxGetClassName(array),
         " cannot be converted to double.");
}

void checkIndex(std::size_t index, std::size_t count) {
    if (index < count) return;
    fail("CORVANA:badsubscript", "Index ", std::to_string(index + 1), " exceeds the number of elements, ",
         std::to_string(count), ".");
}

void unshareContents(mxArray* array) {
    if (array->contents && array->contents->isShared()) array->contents = array->contents->clone();
}

Value::Value(ArrayPtr array) noexcept : array_(array.release()) {
    if (array_) array_->holders = 1;
}

Value::Value(const mxArray* array) {
    if (!array) return;
    const bool canShare = array->holders != 0 && array->holders != std::numeric_limits<std::uint32_t>::max();
    array_ = canShare ? array : mxCreateSharedDataCopy(array).release();
    ++array_->holders;
}

Value::Value(std::string_view text) : Value(mxCreateString(text)) {}

ArrayPtr Value::toArray() const& { return array_ ? mxCreateSharedDataCopy(array_) : nullptr; }

ArrayPtr Value::toArray() && {
    if (!array_ || array_->holders > 1) return std::as_const(*this).toArray();
    array_->holders = 0;
    return ArrayPtr(const_cast<mxArray*>(std::exchange(array_, nullptr)));
}

const Method* ClassInformation::findMethod(zobj::COSInternedBase name) const {
    return mxIsOpaque(array_) ? array_->contents->findMethod(name) : nullptr;
}

}  // namespace corvana

void matrix::destroyArray(const mxArray* array) noexcept {
    if (array && array->holders > 1) {
        --array->holders;
    } else {
        delete array;
    }
}

matrix::AllocationPolicy matrix::setAllocationPolicy(AllocationPolicy policy) {
    return std::exchange(allocationPolicy, policy);
}

mxArray* Crvprotected_mxArray::Unprotect() {
    ArrayPtr array = borrowed_ ? mxCreateSharedDataCopy(borrowed_) : std::move(owner_).toArray();
    *this = {};
    return array.release();
}

mxClassID mxGetClassID(const mxArray* array) { return array->classId; }

std::string_view mxGetClassName(const mxArray* array) {
    const bool bearsName = array->classId == mxClassID::opaque || array->classId == mxClassID::object;
    return bearsName ? array->contents->className() : mxArrayClassIDName(array->classId);
}

std::string_view mxArrayClassIDName(mxClassID id) {
    static constexpr std::array<std::string_view, 19> names{
        "",       "cell",   "struct",          "logical", "char",   "",      "double",
        "single", "int8",   "uint8",           "int16",   "uint16", "int32", "uint32",
        "int64",  "uint64", "function_handle", "opaque",  "object"};
    return names.at(static_cast<std::size_t>(id));
}

std::string_view mxGetSubclass(const mxArray* array) {
    return mxIsOpaque(array) ? array->contents->subclass() : std::string_view();
}

bool mxIsA(const mxArray* array, std::string_view className) {
    return mxIsOpaque(array) ? array->contents->isA(className) : mxGetClassName(array) == className;
}

bool mxIsNumeric(const mxArray* array) {
    return array->classId >= mxClassID::float64 && array->classId <= mxClassID::uint64;
}

bool mxIsComplex(const mxArray* array) { return array->isComplex; }
bool mxIsSparse(const mxArray* array) { return array->isSparse; }
bool mxIsPlainDouble(const mxArray* array) {
    return mxIsDouble(array) && !array->isComplex && !array->isSparse;
}

std::span<const std::size_t> mxGetDimensions(const mxArray* array) {
    if (array->higherDimensions) return *array->higherDimensions;
    return array->matrixDimensions;
}

std::size_t mxGetNumberOfElements(const mxArray* array) { return array->count; }
std::size_t mxGetM(const mxArray* array) { return array->matrixDimensions[0]; }
std::size_t mxGetN(const mxArray* array) { return array->matrixDimensions[1]; }

bool mxIsVector(const mxArray* array) {
    return !array->higherDimensions && (mxGetM(array) == 1 || mxGetN(array) == 1);
}

void mxSetDimensions(mxArray* array, mxDimensions dimensions) {
    if (corvana::checkedProduct(dimensions) != array->count) {
        corvana::fail("CORVANA:array:ReshapeCount", "Reshaping must keep the number of elements.");
    }
    assignDimensions(*array, dimensions);
}

bool mxAreMatricesEqual(const mxArray* left, const mxArray* right) {
    return mxAreMatricesEqualNanOptional(left, right, false);
}

bool mxAreMatricesEqualNanOptional(const mxArray* left, const mxArray* right, bool nanEqualsNan) {
    if (!agreeOutsideNested(left, right, nanEqualsNan)) return false;
    const std::span<const corvana::Value> inner = nestedIn(left);
    return inner.empty() || agreeNested(inner, nestedIn(right), nanEqualsNan);
}

ArrayPtr mxCreateSharedDataCopy(const mxArray* array) {
    corvana::reserveArrayMemory(1, sizeof(mxArray));
    ArrayPtr copy(new mxArray(*array));
    copy->holders = 0;
    return copy;
}
