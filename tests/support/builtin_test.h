// The fixture of all tests: a fresh runtime, and short ways to call builtins and look at what they did.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include <corvana/runtime.h>
#include <corvana/zobj.h>

namespace corvana::testing {

/// The identifier of the error that the action raises; empty when it raises none.
std::string errorOf(const std::function<void()>& action);

/// A function handle that runs the action with the callback's source.
Value callback(std::function<void(const Value& source)> action);

/// A function handle that does nothing when called, and runs the action once its last copy is let go of.
Value farewell(std::function<void()> action);

/// The first object of an object array, or the one that a numeric handle names.
zobj::COSInterfacePtr objectOf(const Value& handle);

/// The elements of an object array, each as an array of its own.
std::vector<Value> elementsOf(const Value& objects);

/// A column of the objects.
Value objects(ListView<Value> handles);

/// Far deeper than a walk that recursed once a level could go on the stack.
inline constexpr std::size_t deepTree = 100'000;

/// As deep as a user may nest a value with `c = {c}` in a loop.
inline constexpr std::size_t deepValue = 1'000'000;

/// The value in as many 1-by-1 cell arrays, each holding the one before.
Value nestedInCells(const Value& innermost, std::size_t depth);
/// The same with 1-by-1 structures, each holding the one before in the field "inner".
Value nestedInStructures(const Value& innermost, std::size_t depth);

/// Groups, each the parent of the next.
struct Chain {
    Value top;
    Value bottom;
};

/// The same numbers with another class, complexity or storage.
Value as(mxClassID id, const Value& numbers);
Value withImaginary(const Value& real, const Value& imaginary);
Value sparse(const Value& full);

class BuiltinTest : public ::testing::Test {
protected:
    struct ErrorCase {
        std::vector<Value> inputs;
        std::string_view identifier;
        int outputCount = 0;
    };

    BuiltinTest();

    /// As a user would: for one output, and for none.
    template <class... Inputs>
    Value call(std::string_view name, const Inputs&... inputs) {
        return runtime.call(name, inputs...);
    }
    template <class... Inputs>
    void run(std::string_view name, const Inputs&... inputs) {
        runtime.run(name, inputs...);
    }

    /// Reaches the gateway even where a method of the first input would win. Outputs are as for
    /// Runtime::invoke.
    std::vector<Value> builtin(int outputCount, std::string_view name, ListView<Value> inputs);

    /// Each case goes to builtin().
    void expectErrors(std::string_view name, std::initializer_list<ErrorCase> cases);

    /// These reach the host's objects without the library.
    static Value make(std::string_view className, ListView<Value> arguments = {});
    static Chain chainOfGroups(const Value& parent, std::size_t depth);
    static Value get(const Value& handle, std::string_view property);
    static void set(const Value& handle, std::string_view property, const Value& value);
    static double numberOf(const Value& handle);
    static bool isDeleted(const Value& object);

    /// The identifiers of the warnings issued since the last call.
    std::vector<std::string> takeWarnings();

    std::vector<Warning> warnings;
    Runtime runtime;
};

}  // namespace corvana::testing
