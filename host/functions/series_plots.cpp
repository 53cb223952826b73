// The functions that plot areas, bars, stairs and stems.
#include <corvana/errors.h>
#include <corvana/interpreter.h>
#include <corvana/machine.h>
#include <corvana/string_array.h>
#include <corvana/values.h>

#include "graphics/charts.h"
#include "graphics/data_types.h"
#include "graphics/property_access.h"
#include "interpreter/functions.h"

using namespace corvana;
using namespace zobj;
using Talvenor::String::isNonMissingScalarText;

namespace {

Value realMatrix(const mxArray* data) { return mxMustBeFullDouble(types::realArray()->forward(data)); }

Value columnOf(const mxArray* numbers, std::size_t index) {
    return row(mxElements<double>(numbers).subspan(index * mxGetM(numbers), mxGetM(numbers)));
}

/// The parent that the pairs name, else the current axes. Axes are cleared unless they are held.
Value preparedParent(std::span<const mxArray* const> pairs) {
    for (std::size_t k = 0; k + 1 < pairs.size(); k += 2) {
        if (!isNonMissingScalarText(pairs[k]) || !utStrmatchi(matrix::get_string(pairs[k]), "Parent"))
            continue;
        const COSInterfacePtr parent = requireObject(pairs[k + 1], classes::worldGroup);
        if (parent.get() != axesAround(asGraphics(parent))) return parent;
        return inCallForResult("newplot", {Value(parent)});
    }
    return inCallForResult("newplot", {});
}

/// f([x,] y, name, value, ...). Each column of Y is a series, even where Y is a row. X has a column for each,
/// or serves them all.
void plotSeries(const Call& call, std::string_view className) {
    call.expectInputs(1, Call::unlimited);
    const bool hasX = call.size() > 1 && !isNonMissingScalarText(call[1]);
    const Value x = hasX ? realMatrix(call[0]) : Value();
    const Value y = realMatrix(call[hasX ? 1 : 0]);
    const std::span<const mxArray* const> pairs = call.inputs().subspan(hasX ? 2 : 1);
    const std::size_t count = mxGetN(y);
    const bool hasColumnsOfX = hasX && mxGetM(x) == mxGetM(y) && mxGetN(x) == count;

    const Value parent = preparedParent(pairs);
    std::vector<COSInterfacePtr> plotted;
    for (std::size_t k = 0; k < count; ++k) {
        const COSInterfacePtr series = makeDetached(className, {{"YData"_name, columnOf(y, k)}});
        plotted.push_back(series);
        if (hasX) series->set("XData"_name, hasColumnsOfX ? columnOf(x, k) : row(mxElements<double>(x)));
        // A handle number is never used again, so it names the group for good.
        if (series->findProperty("PeerGroup"_name))
            series->set("PeerGroup"_name, asGraphics(*plotted.front()).handleNumber());
    }
    try {
        for (const COSInterfacePtr& series : plotted) {
            series->set("Parent"_name, parent);
            applyPropertyInputs(*series, pairs);
        }
    } catch (...) {
        for (const COSInterfacePtr& series : plotted) series->destroy(COSInterface::Farewell::silent);
        throw;
    }
    for (const COSInterfacePtr& series : plotted) series->getClass().announceCreation(*series);
    call.give(graphicsColumn(plotted));
}

const Module seriesFunctions([] {
    for (const auto& [name, className] : {std::pair("area", classes::area),
                                          {"bar", classes::bar},
                                          {"stairs", classes::stair},
                                          {"stem", classes::stem}}) {
        defineFunction(name, [plotted = className](const Call& call) { plotSeries(call, plotted); });
    }
    defineFunction("changedependvar", [](const Call& call) {
        call.expectInputs(2, 2);
        requireObject(call[0], "corvana.graphics.chart.primitive.ConstantLine")
            ->set("DependVar"_name, call[1]);
    });
});

}  // namespace
