/*
 * Gives each bridge test its own figure, axes and rectangle, plus helpers to call a gateway
 * function by name and to pass values as plain array pointers.
 */
#pragma once

#include "support/builtin_test.h"

namespace corvana::testing {

/// A figure with an axes with a rectangle.
class BridgeTest : public BuiltinTest {
protected:
    Value addRectangle() { return make("corvana.graphics.primitive.Rectangle", {"Parent", axes}); }

    /// The gateway's one output.
    Value ask(std::string_view name, ListView<Value> inputs) { return builtin(1, name, inputs).at(0); }

    static Value truths(const Value& numbers) { return as(mxClassID::logical, numbers); }
    // The pointers do not own their arrays, so the values must outlive every use of the result.
    static std::vector<const mxArray*> borrowed(ListView<Value> values) {
        return {values.begin(), values.end()};
    }

    // The order of these members matters, since each object is created with the one before it as
    // its parent.
    const Value figure = make("corvana.ui.Figure");
    const Value axes = make("corvana.graphics.axis.Axes", {"Parent", figure});
    const Value box = addRectangle();
};

}  // namespace corvana::testing
