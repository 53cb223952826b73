// The names under which users call the library's gateways.
#include "builtins.h"

namespace corvana {
namespace {

constexpr Builtin table[] = {
    // Properties, handles and values
    {"get", vqGetWrapper},
    {"set", vqSetWrapper},
    {"double2zobj", double2zobj},
    {"ishandle", ishandle},
    {"isvqhandle", isvqhandle},
    {"vqcastvalue", vqcastvalue},
    {"validatePartialPropertyNames", vqbuiltins::validatePartialPropertyNames},
    {"validateGraphicsProperty", validateGraphicsProperty},
    {"ismemberForStringArrays", ismemberForStringArraysBuiltin},
    {"getByteStreamFromArray", getByteStreamFromArrayWrapper},
    {"getArrayFromByteStream", getArrayFromByteStreamWrapper},

    // Figures, axes and the current objects
    {"figure", createFigure},
    {"appwindow", createAppWindow},
    {"axes", createAxes},
    {"polaraxes", createPolarAxes},
    {"gcf", vqGCFWrapper},
    {"gca", vqGCAWrapper},
    {"gco", vqGCOWrapper},
    {"gcbo", vqGCBOWrapper},
    {"vqgroup", createGroup},
    {"vqtransform", createTransform},
    {"light", createLight},
    {"rectangle", createRectangle},

    // Objects in axes
    {"surface", createSurface},
    {"image", createImage},
    {"text", createText},
    {"animatedline", createAnimatedLine},

    // User-interface components
    {"uibuttongroup", createUibuttongroup},
    {"uicontainer", createUicontainer},
    {"uicontextmenu", createUicontextmenu},
    {"uicontrol", createUicontrol},
    {"uiflowcontainer", createUiflowcontainer},
    {"uigridcontainer", createUigridcontainer},
    {"uijavacontainer", createUijavacontainer},
    {"uimenu", createUimenu},
    {"uipanel", createUipanel},
    {"uipushtool", createUipushtool},
    {"uisplittool", createUisplittool},
    {"uitab", createUitab},
    {"uitabgroup", createUitabgroup},
    {"uitable", createUitable},
    {"uitogglesplittool", createUitogglesplittool},
    {"uitoggletool", createUitoggletool},
    {"uitoolbar", createUitoolbar},

    // Figure mode switches
    {"createDivFigure", createDivFigure},
    {"createDivFigureReset", createDivFigureReset},
    {"createEmbeddedFigure", createEmbeddedFigure},
    {"createEmbeddedReset", createEmbeddedReset},
    {"createQuilletFigure", createQuilletFigure},
    {"createQuilletFigureReset", createQuilletFigureReset},
    {"createUIFigure", createUIFigure},
    {"createUIFigureReset", createUIFigureReset},

    // Plotting
    {"plot", vqPlot},
    {"plot3", vqPlot3},
    {"loglog", vqLoglog},
    {"semilogx", vqSemilogx},
    {"semilogy", vqSemilogy},
    {"fill", vqFill},
    {"fill3", vqFill3},
    {"line", vqLine},
    {"patch", vqPatch},
    {"colstyle", linespecWrapper},
    {"extractPVPairs", extractPVPairsWrapper},

    // The object tree
    {"ancestor", ancestorWrapper},
    {"yorrAncestor", yorrAncestorWrapper},
    {"getappdata", vqGetappdata},
    {"setappdata", vqSetappdata},
    {"isappdata", vqIsappdata},
    {"rmappdata", vqRmappdata},
    {"findobj", findobjWrapper},
    {"findobjinternal", findobjInternalWrapper},
    {"copyobj", copyobjWrapper},
    {"cloneobj", cloneobjWrapper},
    {"vqtruechildren", vqTrueChildrenWrapper},
    {"getPondrelObject", getPondrelObjectWrapper},
    {"delete", vqDeleteWrapper},
    {"vqclose", vqCloseWrapper},
    {"reset", resetWrapper},
    {"vq2gcv", vq2gcvWrapper},
    {"vq2gcv_internal", vq2gcvWrapper_internal},
    {"vqfilter", vqfilterWrapper},

    // Events and interaction
    {"addlistener", vqaddlistener},
    {"vqsend", vqSend},
    {"waitforbuttonpress", waitforbuttonpressWrapper},
    {"rbbox", rbboxWrapper},
    {"dragrect", dragrectWrapper},
    {"hittest", hittestWrapper},
    {"selectmoveresize", selectmoveresizeWrapper},

    // Layout, logging and renderers
    {"vqconvertunits", vqConvertUnits},
    {"subplotlayout", subplotLayoutWrapper},
    {"subplotlayoutInvalid", subplotLayoutInvalidWrapper},
    {"logger", vqbuiltins::logger},
    {"convertHistoryToArray", vqbuiltins::convertHistoryToArray},
    {"logquelm", logquelm},
    {"QUELMLogger", QUELMLoggerWrapper},
    {"opengl", openglWrapper},

    // Images, geometry and text
    {"im2frame", im2frame},
    {"frame2im", frame2im},
    {"capturescreen", vqGetframe},
    {"convertImageBytesToCData", vqbuiltins::convertImageBytesToCData},
    {"convertXYZToFaceVertex", convertXYZToFaceVertex},
    {"contourc", vqContourc},
    {"getTextExtents", vqbuiltins::getTextExtents},
    {"escapeInterpretedCharacters", escapeInterpretedCharacters},
    {"tex", texWrapper},

    // The legacy save structure
    {"handle2struct", convertVQ2ToStruct},
    {"struct2handle", convertStructToVQ2},
};

}  // namespace

std::span<const Builtin> builtins() { return table; }

}  // namespace corvana
