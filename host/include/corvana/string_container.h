// The container behind string arrays.
#pragma once

#include <cstddef>
#include <span>
#include <utility>
#include <vector>

#include <corvana/string_array.h>

namespace coretypes::array {

/// What can be asked of an array. `Variant` is the sequence that holds its elements in column-major order.
template <class Variant>
class ArrayBase {
public:
    std::span<const std::size_t> getDimensionsSpan() const { return dimensions_; }
    std::size_t getNumberOfElements() const { return variant_.size(); }
    const Variant& getVariant() const { return variant_; }

protected:
    ArrayBase(mxDimensions dimensions, Variant elements)
        : dimensions_(dimensions.begin(), dimensions.end()), variant_(std::move(elements)) {}
    ArrayBase(const ArrayBase&) = default;
    ArrayBase(ArrayBase&&) noexcept = default;
    ArrayBase& operator=(const ArrayBase&) = default;
    ArrayBase& operator=(ArrayBase&&) noexcept = default;
    ~ArrayBase();

    std::vector<std::size_t> dimensions_;
    Variant variant_;
};

template <class Variant>
class Array : public ArrayBase<Variant> {
public:
    /// There must be as many elements as the dimensions ask for.
    explicit Array(mxDimensions dimensions = {0, 1}, Variant elements = {})
        : ArrayBase<Variant>(dimensions, std::move(elements)) {}
    Array(const Array&) = default;
    Array(Array&&) noexcept = default;
    Array& operator=(const Array&) = default;
    Array& operator=(Array&&) noexcept = default;
    ~Array();

    /// These two leave a column.
    void resize(std::size_t count) {
        this->variant_.resize(count);
        this->dimensions_ = {count, 1};
    }
    void push_back(typename Variant::value_type element) {
        resize(this->getNumberOfElements() + 1);
        this->variant_.back() = std::move(element);
    }
};

// Defined outside their classes, so that an explicit instantiation includes them.
template <class Variant>
ArrayBase<Variant>::~ArrayBase() = default;
template <class Variant>
Array<Variant>::~Array() = default;

}  // namespace coretypes::array

namespace Talvenor::String {
namespace detail {

struct StringArrayVariant : std::vector<Element> {};

}  // namespace detail

using StringArray = coretypes::array::Array<detail::StringArrayVariant>;

/// Raises if the elements do not fit the dimensions.
ArrayPtr createStringArray(StringArray strings);

}  // namespace Talvenor::String
