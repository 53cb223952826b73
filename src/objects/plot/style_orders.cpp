/*
 * Chooses the colour and line style of successive lines by moving two indices, counted from 1,
 * through the orders of an axes. A cycle is filled from the axes, read through color() and
 * style(), moved by advance() and at last written back, so that a later plot can go on from there.
 * Reading comes before advancing: it brings an index that is too large back into range, and
 * advance() relies on that to recognise the last colour.
 */
#include "objects/plot/style_orders.h"

#include <corvana/values.h>

#include "bridge/frame.h"
#include "objects/plotparser/linespec.h"

using corvana::Value;

namespace vqbuiltins {
namespace {

// The test for empty matters for an array with rows but no columns, which has no colour to read.
std::size_t countColors(const mxArray* order) { return mxIsEmpty(order) ? 0 : mxGetM(order); }

/// The entries are the cells of a cell array or the rows of a character array.
std::size_t countLineStyles(const mxArray* order) {
    if (mxIsCell(order)) return numberOfElements(order);
    return mxIsChar(order) && !mxIsEmpty(order) ? mxGetM(order) : 0;
}

/// Brings an index into 1..count, and gives its position counted from 0.
std::size_t wrap(std::size_t& index, std::size_t count) {
    // Index 9 with 7 entries becomes 2, and the result is 1. The index must be at least 1 and the
    // count above 0, since both are unsigned and the count is a divisor.
    index = (index - 1) % count + 1;
    return index - 1;
}

Value colorFromOrder(const mxArray* order, std::size_t& index) {
    const std::size_t count = countColors(order);
    if (count == 0) return "blue";
    const std::size_t row = wrap(index, count);
    // Arrays are stored column by column, so with 7 rows the second part of row 1 lies at 1 * 7 +
    // 1 = 8.
    const auto part = [&](std::size_t column) { return mxGetNumber(order, column * count + row).real(); };
    return corvana::row({part(0), part(1), part(2)});
}

std::string lineStyleFromOrder(const mxArray* order, std::size_t& index) {
    const std::size_t count = countLineStyles(order);
    if (count == 0) return "-";
    const std::size_t row = wrap(index, count);
    if (mxIsCell(order)) return nameText(mxGetCell(order, row));

    const std::u16string_view characters = getTextView(order, false);
    std::u16string entry;
    // Characters of one row lie `count` apart. The rows "- " and "--" are stored as '-', '-', ' ',
    // '-', so row 0 reads places 0 and 2. Blanks are skipped because they pad short rows to the
    // common width.
    for (std::size_t k = row; k < characters.size(); k += count) {
        if (characters[k] != u' ') entry += characters[k];
    }
    return fl::i18n::to_string(entry);
}

std::string orNone(std::string part) { return part.empty() ? "none" : std::move(part); }

}  // namespace

StyleCycle::StyleCycle(const Value& colorOrder, const Value& lineStyleOrder)
    : colors{colorOrder, countColors(colorOrder)}, styles{lineStyleOrder, countLineStyles(lineStyleOrder)} {}

StyleCycle StyleCycle::of(ObjectSystem& objectSystem, const zobj::COSInterfacePtr& axes) {
    std::size_t colorIndex = 1;
    std::size_t styleIndex = 1;
    StyleCycle cycle{objectSystem.getOrderAndIndex(axes, "Color", &colorIndex),
                     objectSystem.getOrderAndIndex(axes, "LineStyle", &styleIndex)};
    cycle.colors.index = colorIndex;
    cycle.styles.index = styleIndex;
    return cycle;
}

Value StyleCycle::color() { return colorFromOrder(colors.entries, colors.index); }

StyleCycle::Style StyleCycle::style() {
    LineSpecParts parts = parseLineSpec(lineStyleFromOrder(styles.entries, styles.index), LineSpecMode::plot);
    return {orNone(std::move(parts.lineStyle)), orNone(std::move(parts.marker))};
}

void StyleCycle::advance(bool tookColor, bool tookStyle) {
    const auto step = [](Order& order) {
        if (order.count > 0) order.index = order.index % order.count + 1;
    };
    // Must be worked out before the colour index moves. With 7 colours and lines that take both,
    // colours 1 to 6 keep the style; after colour 7 the style steps and the colour returns to 1.
    // Without colours the test is false, so the style steps for every line that took one.
    const bool colorsRemain = tookColor && colors.index < colors.count;
    if (tookStyle && !colorsRemain) step(styles);
    if (tookColor) step(colors);
}

void StyleCycle::writeBackOrderIndices(ObjectSystem& objectSystem, const zobj::COSInterfacePtr& axes) const {
    if (!objectSystem.isAxes(axes)) return;
    objectSystem.setProperty(axes, "ColorOrderIndex", Value(colors.index));
    objectSystem.setProperty(axes, "LineStyleOrderIndex", Value(styles.index));
}

}  // namespace vqbuiltins
