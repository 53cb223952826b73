/*
 * Implements the helpers shared by the builtin tests: making and wrapping values, reaching the
 * object behind a handle, running builtins and comparing their errors. Property access goes
 * straight to the object through requireObject and not through the builtins under test. The
 * constructor installs a handler that gathers warnings in the fixture until takeWarnings empties
 * the list, so a test that skips it carries old warnings into its next check.
 */
#include "support/builtin_test.h"

#include <complex>
#include <memory>

#include <corvana/interpreter.h>

#include "graphics/graphics_object.h"

namespace corvana::testing {
namespace {

// The reference owns nothing, and the local pointer is gone on return. Something else, such as the
// handle, must keep the object alive while it is used.
zobj::COSInterface& requireObject(const Value& handle) {
    const zobj::COSInterfacePtr object = objectOf(handle);
    if (!object) fail("test:NoObject", ::testing::PrintToString(handle), " names no object.");
    return *object;
}

}  // namespace

// An empty result means that nothing was thrown. Exceptions of other types pass through and fail
// the test.
std::string errorOf(const std::function<void()>& action) {
    try {
        action();
        return "";
    } catch (const Error& error) {
        return error.errorIdentifier();
    }
}

// The handle must be called with at least one argument, the source; further ones are ignored.
// Whatever the action captures by reference has to outlive the handle.
Value callback(std::function<void(const Value& source)> action) {
    return mxCreateFunctionHandle([action = std::move(action)](const Call& call) { action(call[0]); });
}

// Calling the handle does nothing; the action runs when its last copy is destroyed. The shared
// state is built in place, so no temporary runs the action early. The action must not throw, since
// it runs in a destructor.
Value farewell(std::function<void()> action) {
    struct Farewell {
        std::function<void()> action;
        ~Farewell() { action(); }
    };
    return mxCreateFunctionHandle([state = std::make_shared<Farewell>(std::move(action))](const Call&) {});
}

zobj::COSInterfacePtr objectOf(const Value& handle) {
    // An object array yields its first element, and anything else is looked up as a handle number.
    // The result may be null, which requireObject turns into an error.
    return omIsZOBJ(handle) ? omGetArrayElement(handle, 0) : objectNamedBy(handle);
}

std::vector<Value> elementsOf(const Value& objects) {
    const std::span<const zobj::COSInterfacePtr> elements = omGetArrayElements(objects);
    return {elements.begin(), elements.end()};
}

Value objects(ListView<Value> handles) {
    std::vector<zobj::COSInterfacePtr> elements;
    for (const Value& handle : handles) elements.push_back(objectOf(handle));
    return graphicsColumn(elements);
}

Value as(mxClassID id, const Value& numbers) { return mxMustBe(numbers, id); }

Value withImaginary(const Value& real, const Value& imaginary) {
    std::vector<std::complex<double>> elements;
    for (const double part : toNumbers(real))
        elements.emplace_back(part, mxGetNumber(imaginary, elements.size()).real());
    return matrix::create<std::complex<double>>(mxGetDimensions(real), elements);
}

Value sparse(const Value& full) { return mxCreateSparse(full); }

// Builds from the inside out: depth 2 gives a cell holding a cell holding the innermost value, and
// depth 0 returns that value unchanged.
Value nestedInCells(const Value& innermost, std::size_t depth) {
    Value nested = innermost;
    for (std::size_t k = 0; k < depth; ++k) {
        ArrayPtr outer = mxCreateCellMatrix(1, 1);
        mxSetCell(outer.get(), 0, std::move(nested));
        nested = std::move(outer);
    }
    return nested;
}

// Works like nestedInCells, with a scalar structure per level whose one field, number 0, is
// "inner".
Value nestedInStructures(const Value& innermost, std::size_t depth) {
    Value nested = innermost;
    for (std::size_t k = 0; k < depth; ++k) {
        ArrayPtr outer = mxCreateStructMatrix(1, 1, {"inner"});
        mxSetFieldByNumber(outer.get(), 0, 0, std::move(nested));
        nested = std::move(outer);
    }
    return nested;
}

BuiltinTest::BuiltinTest() {
    // The handler keeps a pointer to this fixture, so it must not be called after the fixture is
    // gone.
    runtime.setWarningHandler([this](const Warning& warning) { warnings.push_back(warning); });
}

std::vector<Value> BuiltinTest::builtin(int outputCount, std::string_view name, ListView<Value> inputs) {
    return runtime.invoke(outputCount, name, inputs, Runtime::Dispatch::functionsOnly);
}

void BuiltinTest::expectErrors(std::string_view name, std::initializer_list<ErrorCase> cases) {
    for (const ErrorCase& errorCase : cases) {
        // A call that succeeds yields "" and so fails its case. The expectation does not stop the
        // loop, and the message counts cases from 1; the loop variable must stay a reference for
        // that subtraction to work.
        EXPECT_EQ(errorOf([&] { builtin(errorCase.outputCount, name, errorCase.inputs); }),
                  errorCase.identifier)
            << "case " << &errorCase - cases.begin() + 1 << ": " << name
            << ::testing::PrintToString(errorCase.inputs);
    }
}

Value BuiltinTest::make(std::string_view className, ListView<Value> arguments) {
    const std::vector<const mxArray*> inputs(arguments.begin(), arguments.end());
    Value object =
        omConstructObjectWithClient(zobj::internal::makeInterned(className), inputs, COSGetPublicClient());
    if (!object) fail("test:NoClass", "The class ", className, " is unknown or abstract.");
    return object;
}

// With depth 3, top is the group directly below parent and bottom the third one down. With depth 0
// both remain parent.
Chain BuiltinTest::chainOfGroups(const Value& parent, std::size_t depth) {
    Chain chain{parent, parent};
    for (std::size_t level = 0; level < depth; ++level) {
        chain.bottom = make("corvana.graphics.primitive.Group", {"Parent", chain.bottom});
        if (level == 0) chain.top = chain.bottom;
    }
    return chain;
}

Value BuiltinTest::get(const Value& handle, std::string_view property) {
    return requireObject(handle).get(zobj::internal::makeInterned(property));
}

void BuiltinTest::set(const Value& handle, std::string_view property, const Value& value) {
    requireObject(handle).set(zobj::internal::makeInterned(property), value);
}

// The handle must name a graphics object, since the converted pointer is used unchecked.
double BuiltinTest::numberOf(const Value& handle) {
    return asGraphics(&requireObject(handle))->handleNumber();
}

bool BuiltinTest::isDeleted(const Value& object) { return requireObject(object).isDeleted(); }

std::vector<std::string> BuiltinTest::takeWarnings() {
    std::vector<std::string> identifiers;
    // The exchange leaves the list empty before the loop starts, and the old warnings live until
    // it ends, so their identifiers can be moved out.
    for (Warning& warning : std::exchange(warnings, {})) identifiers.push_back(std::move(warning.identifier));
    return identifiers;
}

}  // namespace corvana::testing
