// line([parent,] [X, Y [, Z]], property/value input...)
#include <memory>
#include <vector>

#include <corvana/series.h>
#include <corvana/values.h>

#include "bridge/handles.h"
#include "bridge/properties.h"
#include "objects/plot/object_system.h"
#include "objects/plot/parsing_factory.h"
#include "objects/plotparser/plot3_parser.h"

namespace vqbuiltins::linefactory {
namespace {

using graphics::datatype::LineMarkerStyle;
using objectfactory::ArgumentList;
using objectfactory::PropertyList;
using objectfactory::PropertyLists;

// The parser lives only while the arguments are converted. What outlasts it are the property
// lists, one for each line, and the data masks that parseData keeps for configureParentForData().
class VQLineFactory final : public ParsingFactory {
public:
    VQLineFactory() : ParsingFactory("Line") {}

    /// A column, which is empty when the data made no line.
    Crvprotected_mxArray createLines() {
        const std::size_t count = getNumberOfObjects();
        // The parent's rulers are matched to the data before any line is created in it. A call
        // that makes no line leaves the parent alone.
        if (count > 0) configureParentForData();
        if (count <= 1) return createCurrentObject();

        ArrayPtr lines = omCreateZOBJMatrix(count, 1, "corvana.mixin.Heterogeneous"_name);
        // createCurrentObject() works on the object chosen by the index, so the index is set first
        // in each round. It returns an array, whose only element is moved into the column.
        for (std::size_t k = 0; k < count; ++k) {
            setCurrentObjectIndex(k);
            omSetArrayElement(lines.get(), k, omGetArrayElement(createCurrentObject().get(), 0));
        }
        // Done after the loop, when every element of the column is in place.
        omSetClassOfHeterogeneousArray(lines.get());
        return lines;
    }

private:
    void doConvertArgumentsToPVPairsList(const ArgumentList& args, std::size_t count) override {
        // With property/value input alone there is nothing to parse, and no per-object lists are
        // set.
        if (count == 0) return;
        const std::unique_ptr<PlotParser> parser =
            checkDataCount(count, 2) ? std::make_unique<Plot3Parser>() : std::make_unique<PlotParser>();
        // On false, parseData has already marked the call as creating nothing, so no lists are
        // needed.
        if (!parseData(*parser, args, count)) return;

        PropertyLists lists(parser->getNumberOfLines());
        for (std::size_t line = 0; line < lists.size(); ++line) lists[line] = dataPairs(*parser, line);
        setPerObjectPropertyLists(std::move(lists));
    }

    static PropertyList dataPairs(const PlotParser& parser, std::size_t line) {
        PropertyList pairs;
        appendPair(pairs, "XData", parser.getLineXData(line).get());
        appendPair(pairs, "YData", parser.getLineYData(line).get());
        for (std::size_t extra = 0; extra < parser.getNumberOfExtraData(); ++extra) {
            const Crvprotected_mxArray data = parser.getLineExtraData(line, extra);
            // An extra that is empty for this line is left out, so the object keeps its own
            // default for that property.
            if (!mxIsEmpty(data.get())) appendPair(pairs, parser.getExtraDataName(extra), data.get());
        }
        return pairs;
    }

    /// Styles the lines from the start of the parent's orders, until they take series indices. The colours
    /// change faster; the style moves on when they wrap, which no colours never do.
    void doPostProcess(const Crvprotected_mxArray& resolvedParent, const PropertyLists& perObject,
                       const PropertyList&) override {
        // Only data arguments produce per-object lists, so a line made from property/value input
        // alone gets no styling here.
        if (perObject.empty()) return;
        const zobj::COSInterfacePtr axes = arrayToGraphicsObject(resolvedParent.get());
        const zobj::COSValue colorOrder = readProperty(axes, "ColorOrder"_name);
        const zobj::COSValue lineStyleOrder = readProperty(axes, "LineStyleOrder"_name);
        // A parent that lacks either order leaves the lines with their own defaults.
        if (!colorOrder || !lineStyleOrder) return;

        // The axes' own reading of their order, which ignores blanks.
        const std::vector<LineMarkerStyle> styles =
            graphics::datatype::NLineStyles(lineStyleOrder).getStyles();
        const std::size_t colorCount = mxIsEmpty(colorOrder) ? 0 : mxGetM(colorOrder);
        std::size_t color = 0;
        std::size_t style = 0;
        PropertyLists pairs(perObject.size());
        for (PropertyList& list : pairs) {
            appendPair(list, "SeriesIndex_I", 0);
            if (colorCount > 0) appendPair(list, "Color_I", colorRow(colorOrder, color, colorCount));
            const LineMarkerStyle& entry = styles.empty() ? solidLine() : styles[style];
            appendPair(list, "LineStyle_I", orNone(entry.getLineStyle()));
            appendPair(list, "Marker_I", orNone(entry.getMarkerStyle()));
            if (colorCount > 0 && ++color == colorCount) {
                color = 0;
                // The test keeps the remainder from dividing by zero when the order has no
                // entries.
                if (!styles.empty()) style = (style + 1) % styles.size();
            }
        }
        appendPerObjectPropertyLists(std::move(pairs));
    }

    // The order is stored by columns, so neighbouring parts of a colour lie `count` elements
    // apart: with 7 rows, row 2 is read from elements 2, 9 and 16. The matrix must have three
    // columns.
    static corvana::Value colorRow(const mxArray* order, std::size_t row, std::size_t count) {
        const auto part = [&](std::size_t column) { return mxGetNumber(order, column * count + row).real(); };
        return corvana::row({part(0), part(1), part(2)});
    }

    /// What an order without entries gives.
    static const LineMarkerStyle& solidLine() {
        static const LineMarkerStyle solid = LineMarkerStyle::parse("-").value();
        return solid;
    }

    // An entry may name only a line style or only a marker. The part it leaves out must be
    // switched off explicitly, as "none".
    static std::string orNone(const std::string& part) { return part.empty() ? "none" : part; }
};

}  // namespace
}  // namespace vqbuiltins::linefactory

void vqLine(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    using namespace vqbuiltins;
    // The factory holds the state of one call, so each call makes its own. The arguments must be
    // processed before createLines(), which relies on the lists and masks they leave.
    linefactory::VQLineFactory factory;
    objectfactory::ArgumentList args = objectfactory::borrowArguments(nrhs, prhs);
    factory.processArguments(args);

    Crvprotected_mxArray lines = factory.createLines();
    for (const zobj::COSInterfacePtr& line : omGetArrayElements(lines.get())) {
        // A line may have been deleted by the time the column is complete, so each is tested
        // before it takes a series index. The answer of assignSeriesIndex() is not needed here.
        if (isLiveObject(line)) getObjectSystem()->assignSeriesIndex(line);
    }
    objectfactory::storeIfRequested(nlhs, plhs, std::move(lines));
}
