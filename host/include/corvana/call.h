// How functions and methods take their inputs and give their outputs.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <limits>
#include <utility>

#include <corvana/array.h>
#include <corvana/names.h>

namespace corvana {

/// One call, as its callee sees it. A method's object is among the inputs.
class Call {
public:
    static constexpr std::size_t unlimited = std::numeric_limits<std::size_t>::max();

    /// `plhs` has max(nlhs, 1) slots; it may be null when `nlhs` is 0.
    Call(int nlhs, mxArray** plhs, mxInputs inputs) : nlhs_(nlhs), plhs_(plhs), inputs_(inputs) {}

    int outputCount() const { return nlhs_; }
    mxArray** outputSlots() const { return plhs_; }
    std::span<const mxArray* const> inputs() const { return inputs_; }
    std::size_t size() const { return inputs_.size(); }

    /// Raises the too-few-inputs error for an input that was not given.
    const mxArray* operator[](std::size_t index) const;
    /// Raises the count errors.
    void expectInputs(std::size_t minimum, std::size_t maximum) const;
    /// Stores an output, or drops it when the caller has no slot for it.
    void give(Value output, int index = 0) const;

private:
    int nlhs_;
    mxArray** plhs_;
    std::span<const mxArray* const> inputs_;
};

using Function = std::function<void(const Call&)>;

/// Output slots that own what a callee stores in them, also when it then fails.
template <std::size_t Count = 1>
class Outputs {
public:
    Outputs() = default;
    Outputs(const Outputs&) = delete;
    Outputs& operator=(const Outputs&) = delete;
    ~Outputs() {
        for (mxArray* output : slots_) matrix::destroyArray(output);
    }

    mxArray** slots() { return slots_.data(); }
    const mxArray* operator[](std::size_t index) const { return slots_.at(index); }
    ArrayPtr take(std::size_t index = 0) { return ArrayPtr(std::exchange(slots_.at(index), nullptr)); }

private:
    std::array<mxArray*, Count> slots_{};
};

/// A method of a class of either object system. It lives as long as its class.
class Method {
public:
    /// A method without a body is declared but cannot be called.
    Method(zobj::COSInternedBase name, Function body, bool isStatic = false)
        : name_(name), body_(std::move(body)), isStatic_(isStatic) {}

    zobj::COSInternedBase getName() const { return name_; }
    bool isStatic() const { return isStatic_; }

    /// Both answer whether the method could be called. Its errors pass through.
    bool invoke(int nlhs, mxArray** plhs, mxInputs inputs) const;
    bool invokeOn(const mxArray* target, int nlhs, mxArray** plhs, mxInputs furtherInputs) const;

private:
    zobj::COSInternedBase name_;
    Function body_;
    bool isStatic_;
};

/// What the class of an array offers, whichever object system it belongs to.
class ClassInformation {
public:
    explicit ClassInformation(const mxArray* array) : array_(array) {}

    /// Null when the class has no such method.
    const Method* findMethod(zobj::COSInternedBase name) const;

private:
    const mxArray* array_;
};

}  // namespace corvana

inline corvana::ClassInformation mxGetInfo(const mxArray* array) { return corvana::ClassInformation(array); }
