// The builtins that the library exports. docs/builtins.md gives their call forms.
#pragma once

#include <corvana/array.h>
#include <vqbuiltins/export.h>

namespace vqbuiltins {

/// A builtin: `nlhs` outputs are requested in the slots `plhs`, and `nrhs` inputs are given in `prhs`.
///
/// There is always at least one slot. The caller owns the inputs, which are never changed, and whatever is
/// stored in the slots. A failure leaves as an exception with an identifier.
using Gateway = void(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]);

/// A builtin whose slots own their arrays.
using OwningGateway = void(int nlhs, ArrayPtr plhs[], int nrhs, const mxArray* prhs[]);

}  // namespace vqbuiltins

/// Call once after loading the library, and again in each new virtual machine.
extern "C" VQBUILTINS_API void CRVInitialize_vqbuiltins();

// Properties, handles and values
VQBUILTINS_API vqbuiltins::Gateway vqGetWrapper;
VQBUILTINS_API vqbuiltins::Gateway vqSetWrapper;
VQBUILTINS_API vqbuiltins::Gateway double2zobj;
VQBUILTINS_API vqbuiltins::Gateway ishandle;
VQBUILTINS_API vqbuiltins::Gateway isvqhandle;
VQBUILTINS_API vqbuiltins::Gateway vqcastvalue;
VQBUILTINS_API vqbuiltins::Gateway validateGraphicsProperty;
VQBUILTINS_API vqbuiltins::OwningGateway ismemberForStringArraysBuiltin;
namespace vqbuiltins {
VQBUILTINS_API OwningGateway validatePartialPropertyNames;
}  // namespace vqbuiltins

// Figures, axes and the current objects
VQBUILTINS_API vqbuiltins::Gateway createFigure;
VQBUILTINS_API vqbuiltins::Gateway createAppWindow;
VQBUILTINS_API vqbuiltins::Gateway createAxes;
VQBUILTINS_API vqbuiltins::Gateway createPolarAxes;
VQBUILTINS_API vqbuiltins::Gateway vqGCFWrapper;
VQBUILTINS_API vqbuiltins::Gateway vqGCAWrapper;
VQBUILTINS_API vqbuiltins::Gateway vqGCOWrapper;
VQBUILTINS_API vqbuiltins::Gateway vqGCBOWrapper;

// Objects in axes
VQBUILTINS_API vqbuiltins::Gateway createGroup;
VQBUILTINS_API vqbuiltins::Gateway createLight;
VQBUILTINS_API vqbuiltins::Gateway createRectangle;
VQBUILTINS_API vqbuiltins::Gateway createTransform;
VQBUILTINS_API vqbuiltins::Gateway createImage;
VQBUILTINS_API vqbuiltins::Gateway createText;
VQBUILTINS_API vqbuiltins::Gateway createSurface;
VQBUILTINS_API vqbuiltins::Gateway createAnimatedLine;

// User-interface components
VQBUILTINS_API vqbuiltins::Gateway createUibuttongroup;
VQBUILTINS_API vqbuiltins::Gateway createUicontainer;
VQBUILTINS_API vqbuiltins::Gateway createUicontextmenu;
VQBUILTINS_API vqbuiltins::Gateway createUicontrol;
VQBUILTINS_API vqbuiltins::Gateway createUiflowcontainer;
VQBUILTINS_API vqbuiltins::Gateway createUigridcontainer;
VQBUILTINS_API vqbuiltins::Gateway createUijavacontainer;
VQBUILTINS_API vqbuiltins::Gateway createUimenu;
VQBUILTINS_API vqbuiltins::Gateway createUipanel;
VQBUILTINS_API vqbuiltins::Gateway createUipushtool;
VQBUILTINS_API vqbuiltins::Gateway createUisplittool;
VQBUILTINS_API vqbuiltins::Gateway createUitab;
VQBUILTINS_API vqbuiltins::Gateway createUitabgroup;
VQBUILTINS_API vqbuiltins::Gateway createUitable;
VQBUILTINS_API vqbuiltins::Gateway createUitogglesplittool;
VQBUILTINS_API vqbuiltins::Gateway createUitoggletool;
VQBUILTINS_API vqbuiltins::Gateway createUitoolbar;

// Figure mode switches
extern "C" {
VQBUILTINS_API vqbuiltins::Gateway createDivFigure;
VQBUILTINS_API vqbuiltins::Gateway createDivFigureReset;
VQBUILTINS_API vqbuiltins::Gateway createEmbeddedFigure;
VQBUILTINS_API vqbuiltins::Gateway createEmbeddedReset;
VQBUILTINS_API vqbuiltins::Gateway createQuilletFigure;
VQBUILTINS_API vqbuiltins::Gateway createQuilletFigureReset;
VQBUILTINS_API vqbuiltins::Gateway createUIFigure;
VQBUILTINS_API vqbuiltins::Gateway createUIFigureReset;
}

// Plotting
VQBUILTINS_API vqbuiltins::Gateway vqPlot;
VQBUILTINS_API vqbuiltins::Gateway vqPlot3;
VQBUILTINS_API vqbuiltins::Gateway vqLoglog;
VQBUILTINS_API vqbuiltins::Gateway vqSemilogx;
VQBUILTINS_API vqbuiltins::Gateway vqSemilogy;
VQBUILTINS_API vqbuiltins::Gateway vqFill;
VQBUILTINS_API vqbuiltins::Gateway vqFill3;
VQBUILTINS_API vqbuiltins::Gateway vqLine;
VQBUILTINS_API vqbuiltins::Gateway vqPatch;
VQBUILTINS_API vqbuiltins::Gateway linespecWrapper;
VQBUILTINS_API vqbuiltins::Gateway extractPVPairsWrapper;

// The object tree
VQBUILTINS_API vqbuiltins::Gateway ancestorWrapper;
VQBUILTINS_API vqbuiltins::Gateway yorrAncestorWrapper;
VQBUILTINS_API vqbuiltins::Gateway findobjWrapper;
VQBUILTINS_API vqbuiltins::Gateway findobjInternalWrapper;
VQBUILTINS_API vqbuiltins::Gateway copyobjWrapper;
VQBUILTINS_API vqbuiltins::Gateway cloneobjWrapper;
VQBUILTINS_API vqbuiltins::Gateway vqTrueChildrenWrapper;
VQBUILTINS_API vqbuiltins::Gateway getPondrelObjectWrapper;
VQBUILTINS_API vqbuiltins::Gateway vqDeleteWrapper;
VQBUILTINS_API vqbuiltins::Gateway vqCloseWrapper;
VQBUILTINS_API vqbuiltins::Gateway resetWrapper;
VQBUILTINS_API vqbuiltins::Gateway vqGetappdata;
VQBUILTINS_API vqbuiltins::Gateway vqSetappdata;
VQBUILTINS_API vqbuiltins::Gateway vqIsappdata;
VQBUILTINS_API vqbuiltins::Gateway vqRmappdata;
VQBUILTINS_API vqbuiltins::Gateway vq2gcvWrapper;
VQBUILTINS_API vqbuiltins::Gateway vq2gcvWrapper_internal;
VQBUILTINS_API vqbuiltins::Gateway vqfilterWrapper;

// Events and interaction
VQBUILTINS_API vqbuiltins::Gateway waitforbuttonpressWrapper;
VQBUILTINS_API vqbuiltins::Gateway vqaddlistener;
VQBUILTINS_API vqbuiltins::Gateway rbboxWrapper;
VQBUILTINS_API vqbuiltins::Gateway dragrectWrapper;
VQBUILTINS_API vqbuiltins::Gateway hittestWrapper;
VQBUILTINS_API vqbuiltins::Gateway selectmoveresizeWrapper;
VQBUILTINS_API vqbuiltins::Gateway vqSend;

// Layout, logging and renderers
VQBUILTINS_API vqbuiltins::Gateway subplotLayoutWrapper;
VQBUILTINS_API vqbuiltins::Gateway subplotLayoutInvalidWrapper;
VQBUILTINS_API vqbuiltins::Gateway vqConvertUnits;
VQBUILTINS_API vqbuiltins::Gateway logquelm;
VQBUILTINS_API vqbuiltins::OwningGateway QUELMLoggerWrapper;
VQBUILTINS_API vqbuiltins::Gateway openglWrapper;
namespace vqbuiltins {
VQBUILTINS_API Gateway logger;
VQBUILTINS_API Gateway convertHistoryToArray;
}  // namespace vqbuiltins

// Images, geometry and text
VQBUILTINS_API vqbuiltins::Gateway im2frame;
VQBUILTINS_API vqbuiltins::Gateway frame2im;
VQBUILTINS_API vqbuiltins::Gateway vqGetframe;
VQBUILTINS_API vqbuiltins::Gateway convertXYZToFaceVertex;
VQBUILTINS_API vqbuiltins::Gateway vqContourc;
VQBUILTINS_API vqbuiltins::OwningGateway escapeInterpretedCharacters;
VQBUILTINS_API vqbuiltins::Gateway texWrapper;
namespace vqbuiltins {
VQBUILTINS_API Gateway convertImageBytesToCData;
VQBUILTINS_API Gateway getTextExtents;
}  // namespace vqbuiltins

// The legacy save structure
VQBUILTINS_API vqbuiltins::Gateway convertVQ2ToStruct;
VQBUILTINS_API vqbuiltins::Gateway convertStructToVQ2;
VQBUILTINS_API vqbuiltins::Gateway getArrayFromByteStreamWrapper;
VQBUILTINS_API vqbuiltins::Gateway getByteStreamFromArrayWrapper;
