/*
 * Defines the class of text objects: its properties, the parsers that bring a string or position
 * into stored form, and the conversion that runs when the units change. parseString reduces text,
 * numbers, categories and cells to characters or a column of lines, with plainText doing the work
 * for one value. parsePosition stores three numbers, which changeUnits relies on when it
 * recalculates the position from the old and new units. The module at the end ties these functions
 * to the properties, and the order of its unit names has to agree with the codes used here.
 */
#include <sstream>

#include <corvana/coded_arrays.h>
#include <corvana/interpreter.h>
#include <corvana/machine.h>
#include <corvana/string_array.h>
#include <corvana/values.h>

#include "graphics/axes.h"
#include "graphics/data_types.h"
#include "graphics/units.h"

using namespace corvana;
using namespace zobj;

namespace {

/// The code of the unit "data", which follows those of all positions.
constexpr int dataUnits = static_cast<int>(Units::characters) + 1;

/// One line is a character row, and several are a column of them.
Value asLines(std::span<const Value> lines) {
    // A single line is stored as itself and not in a cell, and no lines at all become empty text.
    if (lines.size() <= 1) return lines.empty() ? Value("") : lines.front();
    return reshaped(cell(lines), {lines.size(), 1});
}

// The stream's default format keeps six significant digits, so 3.14159265 is shown as 3.14159.
// Three numbers give a 3-by-1 cell, one number gives plain characters.
Value numbersAsLines(const mxArray* numbers) {
    std::vector<Value> lines;
    for (const double number : toNumbers(numbers)) lines.emplace_back((std::ostringstream() << number).str());
    return asLines(lines);
}

/// Null for an array that cannot be shown as text. A cell array is for the caller to take apart.
Value plainText(const mxArray* array) {
    // Null counts as empty here, so an unset cell becomes a blank line and does not make
    // parseString refuse the whole array.
    if (!array || mxIsEmpty(array)) return "";
    if (mxIsChar(array)) return mxGetDimensions(array).size() == 2 ? array : nullptr;
    if (mxIsNumeric(array) || mxIsLogical(array)) return mxIsComplex(array) ? Value() : numbersAsLines(array);
    // The interpreter turns categories into strings, and the second pass through this function
    // then handles those.
    if (codingOf(array) == Coding::categorical) return plainText(inCallForResult("string", {array}).get());
    if (!Talvenor::String::isString(array)) return {};
    // textsOf gives a list for every string array, so value() holds here. A missing string arrives
    // as an empty line.
    const std::vector<std::string> texts = textsOf(array).value();
    return asLines(std::vector<Value>(texts.begin(), texts.end()));
}

Parsed parseString(const mxArray* array) {
    if (!mxIsCell(array)) {
        Value text = plainText(array);
        return text ? Parsed(COSValue(std::move(text))) : std::nullopt;
    }
    // Each cell must come down to one line. In {5, [1 2]} the 5 becomes "5", but [1 2] becomes a
    // column of two lines, so the whole value is refused. A cell array without elements is stored
    // as a 0-by-1 cell.
    std::vector<Value> lines;
    for (std::size_t k = 0; k < mxGetNumberOfElements(array); ++k) {
        lines.push_back(plainText(mxGetCell(array, k)));
        if (!Talvenor::String::isScalarText(lines.back())) return std::nullopt;
    }
    return COSValue(reshaped(cell(lines), {lines.size(), 1}));
}

Parsed parsePosition(const mxArray* array) {
    const std::size_t count = mxGetNumberOfElements(array);
    if (!mxIsNumeric(array) || mxIsComplex(array) || (count != 2 && count != 3)) return std::nullopt;
    std::vector<double> point = toNumbers(array);
    // Two numbers get a third of 0, so [3 4] is stored as [3 4 0] and later code may read point[2]
    // unchecked.
    point.resize(3);
    return COSValue(row(point));
}

/// Keeps the text at its place in Cartesian axes. Elsewhere the numbers stay as they are.
void changeUnits(COSInterface& text, const COSValue& units) {
    // The old code has to be read before the new units are stored over it.
    const int from = text.stored("Units"_name).code();
    const int to = units.code();
    text.store("Units"_name, units);
    const COSInterfacePtr holder = enclosing(&asGraphics(text), "corvana.graphics.axis.Axes"_name);
    if (from == to || !holder) return;

    GraphicsObject& axes = asGraphics(*holder);
    const gui_objects::Rectangle2d box = screenRectangle(axes).value();
    const UnitFrame frame{{box.getWidth(), box.getHeight()}};
    const auto scale = [&](std::size_t index) { return AxisScale(axes, Dimension::all()[index]); };
    // UnitFrame does not know data units. They are handled as fractions of the plot box, which the
    // axis scales convert to and from data coordinates.
    const auto inPlotBox = [](int code) {
        return code == dataUnits ? Units::normalized : static_cast<Units>(code);
    };

    std::vector<double> point = toNumbers(text.stored("Position"_name));
    // With linear limits 0 and 10, an x of 5 becomes the fraction 0.5, from which the frame
    // converts to the target units. The third number is carried through unchanged.
    if (from == dataUnits) point = {scale(0).toFraction(point[0]), scale(1).toFraction(point[1]), point[2]};
    const Position moved = frame.convert({point[0], point[1], 0, 0}, inPlotBox(from), inPlotBox(to));
    point = {moved.getX(), moved.getY(), point[2]};
    if (to == dataUnits) point = {scale(0).toCoordinate(point[0]), scale(1).toCoordinate(point[1]), point[2]};
    text.store("Position"_name, COSValue(row(point)));
}

/// setUnitsAndPosition(text, units, position) spares converting a position that is replaced anyway.
void setUnitsAndPosition(const Call& call) {
    call.expectInputs(3, 3);
    const COSInterfacePtr text = types::objectOf({classes::text})->forward(call[0]).object();
    if (!text) return;
    const auto converted = [&](COSInternedBase name, const mxArray* value) {
        const COSPropInfo* property = text->findProperty(name);
        return property->getDataType()->forward(value, property);
    };
    // Both values pass through the types of their properties before either is stored, so a refused
    // position leaves the old units in place.
    const COSValue units = converted("Units"_name, call[1]);
    const COSValue position = converted("Position"_name, call[2]);
    text->store("Units"_name, units);
    text->set("Position"_name, position);
}

// "data" must stay last in the list of units, since changeUnits recognises it by the code after
// Units::characters, and the names before it must keep the order of that enumeration.
const Module textClass([] {
    defineGraphicsClass(classes::text, "text", {classes::drawable, classes::lettered, classes::stroked})
        .changeDefault("Clipping", "off")
        .property("String",
                  types::define("corvana.graphics.datatype.TextString",
                                "text, numbers, categories, or a cell array with a line of text in each cell",
                                parseString),
                  "")
        .property(
            "Units",
            types::oneOf({"inches", "centimeters", "normalized", "points", "pixels", "characters", "data"}),
            "data")
        .setter(changeUnits)
        .property(
            "Position",
            types::define("corvana.graphics.datatype.Point3", "two or three real numbers", parsePosition),
            row({0, 0, 0}), withMode)
        .property("Color", types::color({"none"}), "black", withMode)
        .property("BackgroundColor", types::color({"none"}), "none")
        .property("EdgeColor", types::color({"none"}), "none")
        .property("Rotation", types::number(), 0, withMode)
        .property("HorizontalAlignment", types::oneOf({"left", "center", "right"}), "left", withMode)
        .property("VerticalAlignment", types::oneOf({"top", "cap", "middle", "baseline", "bottom"}), "middle",
                  withMode)
        .property("Interpreter", types::textInterpreter(), "tex")
        .method("setUnitsAndPosition", setUnitsAndPosition);
});

}  // namespace
