// The fixture of the plotting tests.
#pragma once

#include <vector>

#include <corvana/coded_arrays.h>

#include "support/builtin_test.h"

namespace corvana::testing {

class PlotTest : public BuiltinTest {
protected:
    using Values = std::vector<Value>;

    /// One property of each of the objects.
    static Values each(const Value& objects, std::string_view property) {
        Values values;
        for (const Value& object : elementsOf(objects)) values.push_back(get(object, property));
        return values;
    }

    Value plotted(std::string_view name, ListView<Value> inputs) { return builtin(1, name, inputs).front(); }

    /// A held axes whose colours are red, green and blue.
    Value rgbAxes(const Value& lineStyleOrder = "-") {
        return call("axes", "NextPlot", "add", "ColorOrder", rows({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}),
                    "LineStyleOrder", lineStyleOrder);
    }

    /// Data for so many lines.
    static Value columns(std::size_t count) { return mxCreateDoubleMatrix(2, count); }

    const Value red = row({1, 0, 0});
    const Value green = row({0, 1, 0});
    const Value blue = row({0, 0, 1});
    const Value x = row({1, 2, 3});
    const Value y = row({4, 5, 6});
    const Value z = row({7, 8, 9});
    const Value dates = datetimes(row({100, 101, 102}));
    const Value times = durations(row({10, 20, 30}));
};

}  // namespace corvana::testing
