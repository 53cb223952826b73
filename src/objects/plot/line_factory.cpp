// line([parent,] [X, Y [, Z]], property/value input...)
#include <memory>

#include "bridge/handles.h"
#include "bridge/properties.h"
#include "objects/plot/parsing_factory.h"
#include "objects/plot/style_orders.h"
#include "objects/plotparser/plot3_parser.h"

namespace vqbuiltins::linefactory {
namespace {

using objectfactory::ArgumentList;
using objectfactory::PropertyList;
using objectfactory::PropertyLists;

class VQLineFactory final : public ParsingFactory {
public:
    VQLineFactory() : ParsingFactory("Line") {}

    /// A column, which is empty when the data made no line.
    Crvprotected_mxArray createLines() {
        const std::size_t count = getNumberOfObjects();
        if (count > 0) configureParentForData();
        if (count <= 1) return createCurrentObject();

        ArrayPtr lines = omCreateZOBJMatrix(count, 1, "corvana.mixin.Heterogeneous"_name);
        for (std::size_t k = 0; k < count; ++k) {
            setCurrentObjectIndex(k);
            omSetArrayElement(lines.get(), k, omGetArrayElement(createCurrentObject().get(), 0));
        }
        omSetClassOfHeterogeneousArray(lines.get());
        return lines;
    }

private:
    void doConvertArgumentsToPVPairsList(const ArgumentList& args, std::size_t count) override {
        if (count == 0) return;
        const std::unique_ptr<PlotParser> parser =
            checkDataCount(count, 2) ? std::make_unique<Plot3Parser>() : std::make_unique<PlotParser>();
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
            if (!mxIsEmpty(data.get())) appendPair(pairs, parser.getExtraDataName(extra), data.get());
        }
        return pairs;
    }

    /// Styles the lines from the start of the parent's orders, until they take series indices.
    void doPostProcess(const Crvprotected_mxArray& resolvedParent, const PropertyLists& perObject,
                       const PropertyList&) override {
        if (perObject.empty()) return;
        const zobj::COSInterfacePtr axes = arrayToGraphicsObject(resolvedParent.get());
        const corvana::Value colorOrder = readProperty(axes, "ColorOrder"_name);
        const corvana::Value lineStyleOrder = readProperty(axes, "LineStyleOrder"_name);
        if (!colorOrder || !lineStyleOrder) return;

        StyleCycle cycle(colorOrder, lineStyleOrder);
        PropertyLists styles(perObject.size());
        for (PropertyList& pairs : styles) pairs = takeStylePairs(cycle);
        appendPerObjectPropertyLists(std::move(styles));
    }

    static PropertyList takeStylePairs(StyleCycle& cycle) {
        PropertyList pairs;
        appendPair(pairs, "SeriesIndex_I", 0);
        if (cycle.hasColors()) appendPair(pairs, "Color_I", cycle.color());
        const StyleCycle::Style style = cycle.style();
        appendPair(pairs, "LineStyle_I", style.lineStyle);
        appendPair(pairs, "Marker_I", style.marker);
        // The style moves on when the colours wrap, which no colours never do.
        if (cycle.hasColors()) cycle.advance(true, true);
        return pairs;
    }
};

}  // namespace
}  // namespace vqbuiltins::linefactory

void vqLine(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    using namespace vqbuiltins;
    linefactory::VQLineFactory factory;
    objectfactory::ArgumentList args = objectfactory::borrowArguments(nrhs, prhs);
    factory.processArguments(args);

    Crvprotected_mxArray lines = factory.createLines();
    for (const zobj::COSInterfacePtr& line : omGetArrayElements(lines.get())) {
        if (isLiveObject(line)) getObjectSystem()->assignSeriesIndex(line);
    }
    objectfactory::storeIfRequested(nlhs, plhs, std::move(lines));
}
