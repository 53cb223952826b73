// The builtins that hand out objects which no property lists: true children, canvases and block-diagram
// objects.
#include <corvana/graphics_prefs.h>
#include <corvana/tree.h>

#include "bridge/external_call_adapter.h"
#include "bridge/frame.h"
#include "bridge/handles.h"

using namespace vqbuiltins;
using zobj::COSInterfacePtr;

namespace {

using InvalidInput = Message<"CORVANA:vqbuiltins:vqtruechildrenwrapper", "invalidinput">;
using NonScalarInput = Message<"CORVANA:vqbuiltins:vqtruechildrenwrapper", "nonscalarinput">;
using MustBeHandle = Message<"CORVANA:vqbuiltins:vqtruechildrenwrapper", "mustbehandle">;
using InvalidArgument = Message<"CORVANA:vq2gcv", "InvalidArgument">;
using NotVQ2Figure = Message<"CORVANA:vq2gcv", "NotVQ2Figure">;
using DeletedInputObject = Message<"CORVANA:vq2gcv", "DeletedInputObject">;
using UnsupportedFrandelFunctionality =
    Message<"CORVANA:ui:uifigure", "UnsupportedFrandelFunctionality", Text>;

/// Null, after a warning, when the input names no object.
COSInterfacePtr figureNamedBy(const mxArray* input) {
    // Bad input brings a warning and a null figure here, not an error, so the caller goes on and
    // returns empty arrays.
    if (numberOfElements(input) != 1) {
        issueWarning<InvalidArgument>();
        return {};
    }
    COSInterfacePtr figure = omGetArrayElement(input, 0);
    const auto* conversion =
        zobj::COSTypeRepository::getConversion("any"_name, "corvana.graphics.datatype.COSInterface"_name);
    // Anything that is not already an object goes through the registered conversion, whose result
    // replaces the element read above. Without a registered conversion that element stands.
    if (!omIsZOBJ(input) && conversion) figure = conversion->forward(input).object();
    if (!figure) issueWarning<NotVQ2Figure>();
    return figure;
}

COSInterfacePtr currentOrNewFigure() {
    const COSInterfacePtr figure = getExternalCallAdapter().getCurrentFigure();
    // With no current figure a new one is created, so a call without arguments can open a figure.
    return figure ? figure : omGetArrayElement(callGateway(createFigure, {}).get(), 0);
}

/// Null when the figure has none.
ArrayPtr canvasOf(const COSInterfacePtr& figure) {
    using namespace vqutils;
    // Tested first, since the steps below query the figure and call one of its methods.
    if (figure->isDeleted()) raiseError<DeletedInputObject>();
    if (VQHandle::isUIFigure(*figure) && GraphicsPrefs::getPref(GraphicsPrefs::restrictUIFigures) == 1)
        raiseError<UnsupportedFrandelFunctionality>("uifigure");
    corvana::Outputs<> canvas;
    // A class without this method is no error; the output slot stays unfilled and the figure
    // counts as having no canvas.
    if (const corvana::Method* getCanvas = figure->getClass().findMethod("getCanvas"_name))
        getCanvas->invoke(1, canvas.slots(), {corvana::Value(figure)});
    return omGetArrayElements(canvas[0]).empty() ? nullptr : canvas.take();
}

}  // namespace

void vqTrueChildrenWrapper(int, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    if (nrhs != 1) raiseError<InvalidInput>();
    if (numberOfElements(prhs[0]) > 1) raiseError<NonScalarInput>();
    // An empty array of any type passes, as there is no element to check. A single element must be
    // an object, so numeric handles are refused here.
    if (!mxIsEmpty(prhs[0]) && !omIsZOBJ(prhs[0])) raiseError<MustBeHandle>();
    const std::vector<COSInterfacePtr> children = vqutils::getTrueChildren(omGetArrayElement(prhs[0], 0));
    // No children gives a 0-by-0 double, not an empty object array.
    plhs[0] = children.empty() ? mxCreateDoubleMatrix(0, 0).release()
                               : omCreateZOBJColumn(children, "corvana.mixin.Heterogeneous"_name).release();
}

void getPondrelObjectWrapper(int, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    using namespace graphics::datatype;
    // The order matters: the value is read only once the argument is known to be a non-empty
    // double. Of several numbers only the first is looked at. Anything that fails a test, a wrong
    // number of arguments included, leads to an empty result and no error.
    const bool namesBlock = nrhs == 1 && mxIsDouble(prhs[0]) && !mxIsEmpty(prhs[0]) &&
                            isHandlePondrelZOBJObject(mxGetScalar(prhs[0]));
    const COSInterfacePtr block =
        namesBlock ? convertPondrelHandleToCOSInterface(mxGetScalar(prhs[0])) : COSInterfacePtr();
    plhs[0] = (block ? omCreateZOBJScalar(block) : mxCreateDoubleMatrix(0, 0)).release();
}

void vq2gcvWrapper(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    // Counts are not checked here; the adapter receives the arguments as they came.
    getExternalCallAdapter().vq2gcv(nlhs, plhs, nrhs, prhs);
}

void vq2gcvWrapper_internal(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    checkArgumentCounts(nlhs, 2, nrhs, 0, 1);
    // The figure can be null when an argument was given but named none; the warning has been
    // issued by then.
    const COSInterfacePtr figure = nrhs == 1 ? figureNamedBy(prhs[0]) : currentOrNewFigure();
    ArrayPtr canvas = figure ? canvasOf(figure) : nullptr;
    // The first output is filled whatever happened: the canvas, or a 1-by-0 double when there is
    // no figure or no canvas.
    plhs[0] = (canvas ? std::move(canvas) : mxCreateDoubleMatrix(1, 0)).release();
    // The second slot exists only when two outputs were requested. It holds the figure even if
    // that has no canvas, and an empty array of figures if there is none.
    if (nlhs == 2)
        plhs[1] = (figure ? omCreateZOBJScalar(figure) : omCreateZOBJMatrix(1, 0, "corvana.ui.Figure"_name))
                      .release();
}
