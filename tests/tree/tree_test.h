/*
 * Builds two small trees, one of graphics objects and one of older objects, and offers short ways
 * to add to them. The trees are data members, so they are complete before the body of a test
 * starts, and each test gets its own.
 */
#pragma once

#include "support/builtin_test.h"
#include "yorr/classes.h"

namespace corvana::testing {

/// A figure with an axes with two lines, and a chain of three older objects.
class TreeTest : public BuiltinTest {
protected:
    static Value addLine(const Value& parent, std::string_view tag) {
        return make("corvana.graphics.primitive.Line", {"Parent", parent, "Tag", tag});
    }
    static Value addGroup(const Value& parent) {
        return make("corvana.graphics.primitive.Group", {"Parent", parent});
    }
    static Value olderNumber(const Value& handle) { return yorr::handleNumbers(handle); }
    static Value cellColumn(ListView<Value> elements) {
        return reshaped(cell(elements), {elements.size(), 1});
    }

    // Members are initialized in the order of their declaration, so each parent has to stand above
    // its children.
    const Value figure = make("corvana.ui.Figure");
    const Value axes = make("corvana.graphics.axis.Axes", {"Parent", figure});
    const Value first = addLine(axes, "first");
    const Value second = addLine(axes, "second");

    const Value olderFigure = yorr::createObject("vq.figure");
    const Value olderAxes = yorr::createObject("vq.axes", {{"Parent", olderFigure}});
    const Value olderLine = yorr::createObject("vq.line", {{"Parent", olderAxes}, {"Tag", "old"}});
};

}  // namespace corvana::testing
