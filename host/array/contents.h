// The inside of an array, and how to add a kind of opaque array.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <typeinfo>
#include <vector>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include <corvana/array.h>
#include <corvana/call.h>

namespace corvana {

/// The elements of an array, shared among its copies. The array itself keeps the dimensions.
class Contents {
public:
    Contents() = default;
    Contents(const Contents& other) : holdsNoArrays_(other.holdsNoArrays_) {}
    Contents& operator=(const Contents&) = delete;
    virtual ~Contents() = default;

    virtual Contents* clone() const = 0;
    /// `other` is of the same C++ type and has as many elements. Arrays within count only through nested().
    virtual bool equals(const Contents& other, bool nanEqualsNan) const = 0;
    /// The arrays within: equal contents have as many, which must be equal in turn. Releasing the contents
    /// lets go of them one at a time, each with all that it alone holds, before the contents themselves go.
    virtual std::span<const Value> nested() const { return {}; }

    // Opaque arrays answer these.
    virtual std::string_view className() const { return {}; }
    virtual std::string_view subclass() const { return className(); }
    virtual bool isA(std::string_view name) const { return name == className(); }
    virtual const Method* findMethod(zobj::COSInternedBase) const { return nullptr; }
    /// The array, whose contents these are, as doubles. By default through its method "double".
    virtual ArrayPtr toDouble(const mxArray* array) const;

    bool isShared() const { return references_ > 1; }

protected:
    /// For contents that hold no arrays, nor anything that holds any: releasing them cannot lead to more.
    struct HoldingNoArrays {};
    explicit Contents(HoldingNoArrays) : holdsNoArrays_(true) {}

private:
    friend void intrusive_ptr_add_ref(Contents* contents) noexcept { ++contents->references_; }
    friend void intrusive_ptr_release(Contents* contents) noexcept {
        if (--contents->references_ == 0) releaseLast(contents);
    }
    /// Releases the contents with all that they alone hold, in a walk of its own, so that no depth of nesting
    /// can exhaust the stack. A cell or structure lets go of its values in order, each with all that it alone
    /// holds before the next, as a recursive release would; what other contents hold (a function handle's
    /// callable) goes as their destructor lets go of it, but for the innermost of a long chain of them.
    static void releaseLast(Contents* contents) noexcept;
    /// Releases the contents that wait above `below`, and all that they let go of in turn.
    static void releaseWaiting(Contents* below) noexcept;
    static void firstOnTop(Contents* below) noexcept;

    bool holdsNoArrays_ = false;
    std::size_t references_ = 0;
    /// While the contents are being released: the contents that wait below them, and how many of their nested
    /// values are gone.
    Contents* nextReleased_ = nullptr;
    std::size_t nestedReleased_ = 0;
};

using ContentsPtr = boost::intrusive_ptr<Contents>;

/// While one lives, the contents that lose their last reference are released before that returns, even
/// within the release of other contents, which would otherwise take them up next. The release of an object
/// opens one, and so does the walk around the destructor of a function handle's callable, so that the arrays
/// that they let go of go in the order in which they let go of them.
class ReleasesAtOnce {
public:
    ReleasesAtOnce() noexcept;
    ReleasesAtOnce(const ReleasesAtOnce&) = delete;
    ReleasesAtOnce& operator=(const ReleasesAtOnce&) = delete;
    ~ReleasesAtOnce();

private:
    const bool wasLater_;
};

}  // namespace corvana

struct mxArray_tag {
    mxClassID classId;
    bool isComplex = false;
    bool isSparse = false;
    /// How many corvana::Value hold the array; 0 while it has a sole owner, who may change it.
    mutable std::uint32_t holders = 0;
    std::size_t count = 0;
    std::size_t matrixDimensions[2] = {};
    /// All dimensions, when there are more than two.
    std::shared_ptr<const std::vector<std::size_t>> higherDimensions;
    /// Null for a full array of numbers or characters that fits `small`: scalars, colours and most names.
    corvana::ContentsPtr contents;
    alignas(double) std::byte small[32] = {};
};

namespace corvana {

/// The product of the dimensions. Raises the out-of-memory error on overflow.
std::size_t checkedProduct(mxDimensions factors);

/// Raises the out-of-memory error unless the allocation policy grants that much.
void reserveArrayMemory(std::size_t count, std::size_t elementSize);

/// An array around the given contents.
ArrayPtr makeArray(mxClassID id, mxDimensions dimensions, ContentsPtr contents);

[[noreturn]] void failWrongClass(const mxArray* array, std::string_view expected);
[[noreturn]] void failNotConvertible(const mxArray* array);
void checkIndex(std::size_t index, std::size_t count);

/// The contents when they are exactly of that type; else null. Accepts a null array.
template <class Kind>
const Kind* contentsIf(const mxArray* array) {
    const Contents* contents = array ? array->contents.get() : nullptr;
    // All kinds are defined within the host, so each has one type_info object.
    return contents && &typeid(*contents) == &typeid(Kind) ? static_cast<const Kind*>(contents) : nullptr;
}

/// The contents of an array that must be of that kind; `Kind::description` names it in the error.
template <class Kind>
const Kind& contentsOf(const mxArray* array) {
    if (const Kind* contents = contentsIf<Kind>(array)) return *contents;
    failWrongClass(array, Kind::description);
}

void unshareContents(mxArray* array);

/// The same for writing: other arrays no longer share them.
template <class Kind>
Kind& mutableContentsOf(mxArray* array) {
    contentsOf<Kind>(array);
    unshareContents(array);
    return static_cast<Kind&>(*array->contents);
}

}  // namespace corvana
