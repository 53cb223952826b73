// The primitive line, the plotted line and the animated line.
#include <algorithm>
#include <cmath>

#include <corvana/errors.h>
#include <corvana/machine.h>
#include <corvana/values.h>

#include "graphics/axes.h"
#include "graphics/data_types.h"
#include "graphics/table_data.h"

using namespace corvana;
using namespace zobj;

namespace {

// Used as the first name in the definition below and as the base of the three concrete lines, so
// what is declared on it reaches each of them.
constexpr std::string_view abstractLine = "corvana.graphics.primitive.AbstractLine";

/// The newest of the present and the added coordinates that the line may keep.
Value appended(COSInterface& line, const Dimension& dimension, std::size_t presentCount, const Value& added) {
    // What is stored may not be plain numbers, so it goes through toCoordinates before it becomes
    // a vector of doubles.
    std::vector<double> coordinates =
        toNumbers(toCoordinates(nullptr, dimension, line.stored(dimension.data)));
    // An empty ZData grows here to one zero for each point already present. So the first points
    // with a Z put the older ones at 0 and keep the three coordinates equally long.
    coordinates.resize(presentCount);
    std::ranges::copy(mxElements<double>(added), std::back_inserter(coordinates));
    // The limit can be Inf, so the smaller number is picked as a double and cast to an integer
    // only after that. With 4 points present, 3 added and a limit of 5, 7 are joined and the last
    // 5 kept, which drops the 2 oldest.
    const double most = line.stored("MaximumNumPoints"_name).number();
    const double kept = std::min(most, static_cast<double>(coordinates.size()));
    return row(std::span<const double>(coordinates).last(static_cast<std::size_t>(kept)));
}

/// addpoints(line, x, y) and addpoints(line, x, y, z). Once any point has a Z, those without are at 0.
void addPoints(const Call& call) {
    // Besides the line there are two or three coordinates, so the index into Dimension::all()
    // below stays within 0 to 2.
    call.expectInputs(3, 4);
    GraphicsObject* line = objectNamedBy(call[0]);
    if (!line || !line->isA("corvana.graphics.animation.AnimatedLine"_name))
        fail("CORVANA:addpoints:InvalidLine", "The first input must be one live animated line.");

    const std::size_t count = mxGetNumberOfElements(call[1]);
    std::vector<Value> added;
    // The size of added before each push is the index of the dimension: 0 for X, 1 for Y, 2 for Z.
    for (const mxArray* data : call.inputs().subspan(1)) {
        added.push_back(
            toCoordinates(line, Dimension::all()[added.size()], types::dataVector()->forward(data)));
        if (mxGetNumberOfElements(data) != count)
            fail("CORVANA:addpoints:SizeMismatch", "The coordinates must have the same number of elements.");
    }
    // Adding no points changes nothing, but only after the inputs have passed the checks above.
    if (count == 0) return;
    // mxCreateDoubleMatrix fills with zeros. Without this step the stored Z would fall behind X
    // and Y in length.
    if (added.size() == 2 && !mxIsEmpty(line->stored("ZData"_name)))
        added.emplace_back(mxCreateDoubleMatrix(1, count));

    // Read once before the loop, because the first pass stores a longer XData. Reading it again
    // for Y would pad the old Y values with zeros that belong to no point.
    const std::size_t presentCount = mxGetNumberOfElements(line->stored("XData"_name));
    for (std::size_t k = 0; k < added.size(); ++k) {
        const Dimension& dimension = Dimension::all()[k];
        line->store(dimension.data, COSValue(appended(*line, dimension, presentCount, added[k])));
    }
}

/// Data that was set by hand wins over the table's.
Value plottedData(COSInterface& line, COSInternedBase data, COSInternedBase variable) {
    // For data set by hand the table is not asked at all; the empty Value then leads to the stored
    // data, as does a variable with no linked data.
    const Value linked = isManual(line, data) ? Value() : linkedTableData(line, variable);
    return linked ? linked : Value(line.stored(data));
}

Value automaticXData(COSInterface& line) {
    // A linked X variable comes first. Otherwise X counts the points of Y, whether those come from
    // the table or were set by hand.
    if (Value linked = linkedTableData(line, "XVariable"_name)) return linked;
    return countingRow(mxGetNumberOfElements(plottedData(line, "YData"_name, "YVariable"_name)));
}

const Module lineClasses([] {
    // The series index comes first among the properties, so that restoring it does not undo a saved colour.
    defineClass(abstractLine, {classes::drawable, classes::colorOrderUser, classes::stroked, classes::marked,
                               classes::annotatable})
        .abstract()
        .property("Color", types::color({"none"}), "black", withMode);

    defineGraphicsClass("corvana.graphics.primitive.Line", "line", {abstractLine})
        .property("XData", types::dataVector(), row({0, 1}))
        .property("YData", types::dataVector(), row({0, 1}))
        .property("ZData", types::dataVector(), empty());

    ClassBuilder plotted =
        defineGraphicsClass("corvana.graphics.chart.primitive.Line", "line", {abstractLine});
    addTableProperties(plotted);
    plotted.property("XData", types::dataVector(), empty(), withMode)
        .getter(automaticXData)
        .property("YData", types::dataVector(), empty(), withMode)
        .getter([](COSInterface& line) { return plottedData(line, "YData"_name, "YVariable"_name); })
        .property("ZData", types::dataVector(), empty(), withMode)
        .getter([](COSInterface& line) { return plottedData(line, "ZData"_name, "ZVariable"_name); })
        .property("XDataSource", types::text(), "", withMode)
        .property("YDataSource", types::text(), "", withMode)
        .property("ZDataSource", types::text(), "", withMode);

    // Inf passes the test of the limit because floor(Inf) equals Inf, while NaN fails at count >=
    // 1. The coordinates are hidden and grow through addPoints.
    defineGraphicsClass("corvana.graphics.animation.AnimatedLine", "animatedline", {abstractLine})
        .property(
            "MaximumNumPoints",
            types::numberWhere("corvana.graphics.datatype.PointCount", "a whole number from 1 on, or Inf",
                               [](double count) { return count >= 1 && count == std::floor(count); }),
            1e6)
        .property("XData", types::dataVector(), empty(), hidden | noDefault)
        .property("YData", types::dataVector(), empty(), hidden | noDefault)
        .property("ZData", types::dataVector(), empty(), hidden | noDefault)
        .method("addpoints", addPoints);
});

}  // namespace
