// image(C) and image(x, y, C), which get the axes ready for the image; and image(props...), which does not.
#include <algorithm>
#include <cmath>

#include <corvana/datatypes.h>
#include <corvana/image_data.h>
#include <corvana/rulers.h>
#include <corvana/values.h>

#include "bridge/external_call_adapter.h"
#include "bridge/handles.h"
#include "bridge/properties.h"
#include "objects/objectfactory/object_factory.h"

using corvana::Value;
using graphics::axis::decorator::Ruler;
using graphics::datatype::NextPlot;

namespace vqbuiltins::imagefactory {
namespace {

using BadArguments = Message<"CORVANA:vq:image", "BadArguments">;
using CDataNotValid = Message<"CORVANA:vq:image", "CDataNotValid">;
using BadCDataSize = Message<"CORVANA:vq:image", "BadCDataSize">;
using BadCDataComplex = Message<"CORVANA:vq:image", "BadCDataComplex">;
using BadCDataMatrix = Message<"CORVANA:vq:image", "BadCDataMatrix">;
using ExpectedXYDataVectors = Message<"CORVANA:vq:image", "ExpectedXYDataVectors">;
using ImageXYDataLimits = Message<"CORVANA:vq:shaped_arrays", "ImageXYDataLimits">;

// The tests run from the general to the particular: presence, dimensions, complex values, then
// whether the array is one of the two colour forms. The first that fails decides the message.
void checkColorData(const mxArray* colors) {
    using namespace graphics::datatype::CompositeColorData;
    if (!colors) raiseError<CDataNotValid>();
    const std::span<const std::size_t> size = mxGetDimensions(colors);
    // A 10-by-10, 10-by-10-by-1 or 10-by-10-by-3 array passes. A third dimension of 4, or a fourth
    // dimension, is refused.
    if (size.size() > 3 || (size.size() == 3 && size[2] != 1 && size[2] != 3)) raiseError<BadCDataSize>();
    if (mxIsComplex(colors)) raiseError<BadCDataComplex>();
    if (!isColormapped(colors) && !isTruecolor(colors)) raiseError<BadCDataMatrix>();
}

// Hands back the reference it was given, so that the check can stand inside the property list.
// Empty centers are accepted as well as vectors.
const Crvprotected_mxArray& checkedPixelCenters(const Crvprotected_mxArray& centers) {
    if (!mxIsVector(centers.get()) && !mxIsEmpty(centers.get())) raiseError<ExpectedXYDataVectors>();
    return centers;
}

// Besides building the property list, it remembers two facts for createImage: whether image data
// came as positional arguments, and whether the parent came from the caller. Both are settled
// while the arguments are processed.
class VQImageFactory final : public objectfactory::VQObjectFactory {
public:
    VQImageFactory() : VQObjectFactory("corvana.graphics.primitive", "Image") {}

    bool isImageDataGiven() const { return imageDataGiven; }
    bool isParentSuppliedByCaller() const { return parentSuppliedByCaller; }

private:
    void doConvertArgumentsToPVPairsList(const objectfactory::ArgumentList& args,
                                         std::size_t count) override {
        imageDataGiven = false;
        // Holds until doGetDefaultParent is called, since a request for a default means that the
        // caller named no parent.
        parentSuppliedByCaller = true;
        if (count == 0) return;
        if (count != 1 && count != 3) raiseError<BadArguments>();

        // The colours are the last argument in both forms: index 0 of one, index 2 of three.
        checkColorData(args[count - 1].get());
        objectfactory::PropertyList pairs{mxCreateString("CData"), args[count - 1]};
        if (count == 3) {
            pairs.insert(pairs.end(), {mxCreateString("XData"), checkedPixelCenters(args[0]),
                                       mxCreateString("YData"), checkedPixelCenters(args[1])});
        }
        setPropertyListForCurrentObject(std::move(pairs));
        // Set last, so it is true only after the checks have passed and the list is stored. Input
        // of properties alone returns earlier and leaves it false.
        imageDataGiven = true;
    }

    Crvprotected_mxArray doGetDefaultParent() override {
        parentSuppliedByCaller = false;
        // Relies on the conversion having run, as that decides which kind of default parent is
        // wanted. Only positional image data takes the route through newplotImageWrapper.
        if (!imageDataGiven) return VQObjectFactory::doGetDefaultParent();
        const ArrayPtr axes = getExternalCallAdapter().newplotImageWrapper(nullptr);
        // No axes means no parent: null is passed on instead of being converted.
        return axes ? zobjConvertArrayToExternal(axes.get()) : nullptr;
    }

    bool imageDataGiven = false;
    bool parentSuppliedByCaller = false;
};

/// Any of the three may be null.
struct ImageData {
    Value x, y, colors;
};

Value asCoordinates(const Value& data, const std::optional<Ruler>& ruler) {
    // A missing ruler, missing data or a null conversion all fall back to the data as it came.
    ArrayPtr numbers = data && ruler ? ruler->makeNumeric(data) : nullptr;
    return numbers ? Value(std::move(numbers)) : data;
}

Value limitsFor(const ArrayPtr& extents, const std::optional<Ruler>& ruler) {
    const auto isFinite = [](double edge) { return std::isfinite(edge); };
    // One infinite or NaN edge is enough to throw, before limits are computed from the extents.
    if (!std::ranges::all_of(mxElements<double>(extents.get()), isFinite)) throwError<ImageXYDataLimits>();
    const gui_objects::DataExtents range = vq::Limits::computeExtents(extents.get());
    const Value limits = corvana::row({range.getMinValue(), range.getMaxValue()});
    // The limits are computed as numbers and then turned back into the ruler's own kind of value,
    // the reverse of asCoordinates. If the ruler gives nothing, the numbers are used.
    ArrayPtr converted = ruler ? ruler->makeNonNumeric(limits) : nullptr;
    return converted ? Value(std::move(converted)) : limits;
}

void setLimitsFromExtents(const zobj::COSInterfacePtr& axes, const ImageData& image) {
    // The extents depend on the colour array as well as on the coordinates, so without colours the
    // limits stay as they are.
    if (!image.colors || mxIsEmpty(image.colors)) return;
    corvana::Outputs<2> rulers;
    getExternalCallAdapter().getRulersForChild(2, rulers.slots(), {Value(axes)});
    const std::optional<Ruler> xRuler = Ruler::of(rulers[0]);
    const std::optional<Ruler> yRuler = Ruler::of(rulers[1]);

    // X and Y each go through their own ruler, because one axis may hold plain numbers while the
    // other does not. The same ruler must convert the limits back below.
    const ArrayPtr xExtents = gui_objects::getImageXExtents(asCoordinates(image.x, xRuler), image.colors);
    const ArrayPtr yExtents = gui_objects::getImageYExtents(asCoordinates(image.y, yRuler), image.colors);
    setObjectProperty(axes.get(), "XLim", limitsFor(xExtents, xRuler));
    setObjectProperty(axes.get(), "YLim", limitsFor(yExtents, yRuler));
}

void setUpAxes(const zobj::COSInterfacePtr& axes, const ImageData& image) {
    const zobj::COSValue nextPlot = readProperty(axes, "NextPlot"_name);
    // Axes whose NextPlot cannot be read are left unchanged.
    if (!nextPlot) return;
    const auto next = static_cast<NextPlot>(nextPlot.code());
    const bool isReplaced = next == NextPlot::replace || next == NextPlot::replaceAll;
    if (isReplaced) {
        setObjectProperty(axes.get(), "View", corvana::row({0, 90}));
        setObjectProperty(axes.get(), "Layer", Value("top"));
        setObjectProperty(axes.get(), "Box", Value("on"));
        // Limits belong to axes that are being replaced. When plots are added to existing axes,
        // their view, box and limits are kept.
        setLimitsFromExtents(axes, image);
    }
    // UIAxes also get the reversed direction for replaceChildren, although they keep their other
    // settings. Other axes keep their direction in that case.
    if (isReplaced || (next == NextPlot::replaceChildren && axes->isA("corvana.ui.control.UIAxes"_name)))
        setObjectProperty(axes.get(), "YDir", Value("reverse"));
}

/// Does nothing unless the image goes straight into Cartesian axes.
void prepareParentAxes(VQImageFactory& factory) {
    Crvprotected_mxArray parent = factory.findPropertyValue("Parent");
    if (!isInstanceOf(arrayToGraphicsObject(parent.get()), "corvana.graphics.axis.Axes"_name)) return;
    // The default parent comes cleared already.
    if (factory.isParentSuppliedByCaller()) {
        parent = getExternalCallAdapter().newplot(parent.get());
        // The image is created from the property list, so the axes that newplot returned must be
        // stored there too, not just in the local variable.
        factory.replacePropertyValue("Parent", parent);
    }

    // Reads from the property list rather than the positional arguments, so coordinates given as
    // name/value pairs count as well.
    const auto given = [&](std::string_view property) {
        return Value(factory.findPropertyValue(property).get());
    };
    const ImageData image{given("XData"), given("YData"), given("CData")};
    // Needs both coordinates, so an image of colours alone skips it. It comes before setUpAxes,
    // which asks the axes for their rulers.
    if (image.x && image.y) getExternalCallAdapter().configureAxes({parent.get(), image.x, image.y});
    setUpAxes(arrayToGraphicsObject(parent.get()), image);
}

}  // namespace
}  // namespace vqbuiltins::imagefactory

void createImage(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    using namespace vqbuiltins;
    imagefactory::VQImageFactory factory;
    objectfactory::ArgumentList args = objectfactory::borrowArguments(nrhs, prhs);
    factory.processArguments(args);
    // Must come before the creation below, because it may replace the Parent that the new image is
    // given.
    if (factory.isImageDataGiven()) imagefactory::prepareParentAxes(factory);
    objectfactory::storeIfRequested(nlhs, plhs, factory.createCurrentObject());
}
