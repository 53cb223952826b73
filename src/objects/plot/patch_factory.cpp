// patch([parent,] [X, Y, [Z,] C], property/value input...)
#include <memory>

#include <corvana/string_array.h>

#include "bridge/external_call_adapter.h"
#include "bridge/pv_pairs.h"
#include "objects/fillparser/fill_parser.h"
#include "objects/plot/parsing_factory.h"
#include "objects/plotparser/linespec.h"

namespace vqbuiltins::patchfactory {
namespace {

using corvana::Value;
using objectfactory::ArgumentList;
using objectfactory::PropertyList;

using VertexDataDimensionMismatch = Message<"CORVANA:vanquil:Patch", "VertexDataDimensionMismatch">;

// Both dimensions come from the external call adapter, so the comparison uses the size that it
// reports for the array.
struct Size {
    explicit Size(const Crvprotected_mxArray& array) {
        getExternalCallAdapter().getSize(array.get(), &rows, &columns);
    }
    bool operator==(const Size&) const = default;

    std::size_t rows = 0;
    std::size_t columns = 0;
};

/// A row matches a column of the same length.
void checkVertexData(const Size& x, const Size& other) {
    // Sizes 1-by-4 and 4-by-1 agree, since both list four vertices in one order. Sizes 2-by-3 and
    // 3-by-2 are transposed too, but neither is a vector, so they raise the error.
    const bool isTransposed = x.rows == other.columns && x.columns == other.rows;
    if (x == other || (isTransposed && (x.rows == 1 || x.columns == 1))) return;
    raiseException(errorAs<VertexDataDimensionMismatch>("CORVANA:patch:VertexDataDimensionMismatch"));
}

Value faceColorFromText(const mxArray* text, std::string_view lineSpec) {
    const std::string color = requireLineSpec(lineSpec, LineSpecMode::asWritten).color;
    // A text may be a valid LineSpec without naming a colour, for instance one with only a marker;
    // the face is then blue.
    if (color.empty()) return "blue";
    // A char input yields the colour that was parsed from it, while a string input is passed on as
    // a string scalar with its own text.
    return mxIsChar(text) ? Value(color)
                          : Talvenor::String::createStringArray({1, 1}, {stringScalarText(text)});
}

/// A triplet, "flat" or "interp", as the parser chose for its first line; null if it chose nothing.
Value faceColorFromNumbers(const AbstractPlotParser& parser) {
    for (std::size_t extra = 0; extra < parser.getNumberOfExtraData(); ++extra) {
        if (utStrmatchi(parser.getExtraDataName(extra), "FaceColor"))
            return parser.getLineExtraData(0, extra).get();
    }
    return {};
}

/// The parser only checks the data and classifies the colour: all columns become faces of one patch.
class VQPatchFactory final : public ParsingFactory {
public:
    VQPatchFactory() : ParsingFactory("Patch") {}

    /// An empty column when the data made no polygon.
    Crvprotected_mxArray createPatch() {
        if (getNumberOfObjects() == 1) {
            configureParentForData();
        } else {
            // Anything but one object means that there is no patch to create, so the parent is not
            // configured either.
            setSelectExisting();
        }
        return createCurrentObject();
    }

private:
    void doConvertArgumentsToPVPairsList(const ArgumentList& args, std::size_t count) override {
        // Without data arguments a patch is still created, from the property/value input alone, so
        // the current object gets an empty list.
        if (count == 0) return setPropertyListForCurrentObject({});
        // The usual three are X, Y and C; a fourth argument puts Z before C. The colour is thus
        // always the last one, at count - 1.
        const bool hasZ = checkDataCount(count, 3);
        PropertyList pairs{mxCreateString("XData"), args[0], mxCreateString("YData"), args[1]};
        const Size xSize(args[0]);
        // The sizes are compared before the parser runs, so a mismatch is reported with the
        // patch's own error.
        checkVertexData(xSize, Size(args[1]));
        if (hasZ) {
            appendPair(pairs, "ZData", args[2].get());
            checkVertexData(xSize, Size(args[2]));
        }

        const std::unique_ptr<FillParser> parser =
            hasZ ? std::make_unique<Fill3Parser>() : std::make_unique<FillParser>();
        // When the data make no polygon, the pairs gathered so far are dropped with this return.
        if (!parseData(*parser, args, count)) return;
        appendColorPairs(pairs, args[count - 1].get(), *parser);
        setPropertyListForCurrentObject(std::move(pairs));
    }

    static void appendColorPairs(PropertyList& pairs, const mxArray* color, const FillParser& parser) {
        // A colour given as text settles the face colour alone and needs no "CData".
        if (isText(color))
            return appendPair(pairs, "FaceColor", faceColorFromText(color, parser.getLineSpec(0)));
        const Value faceColor = faceColorFromNumbers(parser);
        if (!faceColor) return;
        appendPair(pairs, "FaceColor", faceColor);
        // A face colour in text form, "flat" or "interp", says only how to use the colour data, so
        // the data must go along as "CData". A triplet is already the colour itself.
        if (mxIsChar(faceColor)) appendPair(pairs, "CData", color);
    }
};

}  // namespace
}  // namespace vqbuiltins::patchfactory

void vqPatch(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    using namespace vqbuiltins;
    patchfactory::VQPatchFactory factory;
    objectfactory::ArgumentList args = objectfactory::borrowArguments(nrhs, prhs);
    // Conversion of the arguments sets the properties and masks that createPatch() uses, so it has
    // to come first.
    factory.processArguments(args);
    objectfactory::storeIfRequested(nlhs, plhs, factory.createPatch());
}
