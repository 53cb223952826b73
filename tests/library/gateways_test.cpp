// Every gateway, called once through the runtime and the shared library. The areas' tests look at the
// details.
#include <functional>

#include <gtest/gtest.h>

#include <corvana/event_queue.h>
#include <corvana/interpreter.h>
#include <corvana/runtime.h>
#include <corvana/zobj.h>

#include "builtins.h"
#include "symbols.h"
#include "yorr/classes.h"

namespace corvana::testing {
namespace {

/// A `result` is one output that is not empty.
enum Gives { nothing, result, emptyResult, warning };

struct Row {
    std::string name;
    std::string gateway;
    Gives gives;
    std::vector<Value> inputs;
    std::function<void()> prepare;
};

/// One black pixel.
Value gifFile() {
    return matrix::create<std::uint8_t>(
        {1, 35}, {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0,    0, 0, 255, 255,
                  255, ',', 0,   0,   0,   0,   1, 0, 1, 0, 0,    2, 2, 0x44, 1, 0, ';'});
}

class Gateways : public ::testing::Test {
protected:
    Value number(const Value& object) { return runtime.call("double", object); }

    std::vector<Row> allRows() {
        std::vector<Row> all;
        for (const auto& area :
             {properties(), creation(), components(), plotting(), tree(), events(), services()})
            all.insert(all.end(), area.begin(), area.end());
        return all;
    }

    std::vector<Row> properties() {
        return {
            {"get", "vqGetWrapper", result, {number(figure), "Position"}},
            {"set", "vqSetWrapper", nothing, {number(figure), "Name", "mine"}},
            {"double2zobj", "double2zobj", result, {number(axes)}},
            {"ishandle", "ishandle", result, {0}},
            {"isvqhandle", "isvqhandle", result, {0}},
            {"vqcastvalue", "vqcastvalue", result, {"corvana.graphics.datatype.on_off", true}},
            {"validatePartialPropertyNames",
             "vqbuiltins::validatePartialPropertyNames",
             result,
             {"corvana.ui.Figure", cell({"pos"})}},
            {"validateGraphicsProperty", "validateGraphicsProperty", result, {figure, "corvana.ui.Figure"}},
            {"ismemberForStringArrays",
             "ismemberForStringArraysBuiltin",
             result,
             {strings({"a"}), strings({"a"})}},
            {"getByteStreamFromArray", "getByteStreamFromArrayWrapper", result, {x}},
            {"getArrayFromByteStream",
             "getArrayFromByteStreamWrapper",
             result,
             {runtime.call("getByteStreamFromArray", x)}},
            {"handle2struct", "convertVQ2ToStruct", result, {figure}},
            {"struct2handle",
             "convertStructToVQ2",
             result,
             {runtime.call("handle2struct", figure), 0, "convert"}},
        };
    }

    std::vector<Row> creation() {
        std::vector<Row> area{
            {"figure", "createFigure", result},
            {"appwindow", "createAppWindow", result},
            {"polaraxes", "createPolarAxes", result},
            {"axes", "createAxes", result},
            {"gcf", "vqGCFWrapper", result},
            {"gca", "vqGCAWrapper", result},
            {"gco",
             "vqGCOWrapper",
             result,
             {figure},
             [this] { runtime.run("set", figure, "CurrentObject", axes); }},
            {"gcbo", "vqGCBOWrapper", emptyResult},
            {"vqgroup", "createGroup", result},
            {"vqtransform", "createTransform", result},
            {"light", "createLight", result},
            {"rectangle", "createRectangle", result},
            {"surface", "createSurface", result, {grid}},
            {"image", "createImage", result, {grid}},
            {"text", "createText", result, {1, 2, "label"}},
            {"animatedline", "createAnimatedLine", result, {x, x}},
        };
        for (const char* name :
             {"createDivFigure", "createDivFigureReset", "createEmbeddedFigure", "createEmbeddedReset",
              "createQuilletFigure", "createQuilletFigureReset", "createUIFigure", "createUIFigureReset"})
            area.push_back({name, name, nothing});
        return area;
    }

    static std::vector<Row> components() {
        std::vector<Row> area;
        for (const std::string kind :
             {"buttongroup", "container", "contextmenu", "control", "flowcontainer", "gridcontainer",
              "javacontainer", "menu", "panel", "pushtool", "splittool", "tab", "tabgroup", "table",
              "togglesplittool", "toggletool", "toolbar"})
            area.push_back({"ui" + kind, "createUi" + kind, result});
        return area;
    }

    std::vector<Row> plotting() {
        return {
            {"plot", "vqPlot", result, {x, x}},
            {"plot3", "vqPlot3", result, {x, x, x}},
            {"loglog", "vqLoglog", result, {x, x}},
            {"semilogx", "vqSemilogx", result, {x, x}},
            {"semilogy", "vqSemilogy", result, {x, x}},
            {"fill", "vqFill", result, {x, x, "r"}},
            {"fill3", "vqFill3", result, {x, x, x, "r"}},
            {"line", "vqLine", result, {x, x}},
            {"patch", "vqPatch", result, {x, x, "r"}},
            {"colstyle", "linespecWrapper", result, {"r--"}},
            {"extractPVPairs", "extractPVPairsWrapper", result, {cell({x, "Tag", "mine"})}},
        };
    }

    std::vector<Row> tree() {
        const Value marker = omConstructObjectWithClient("corvana.graphics.primitive.world.Marker"_name, {},
                                                         COSGetPublicClient());
        return {
            {"ancestor", "ancestorWrapper", result, {line, "figure"}},
            {"yorrAncestor", "yorrAncestorWrapper", result, {yorr::createObject("vq.figure"), "vq.figure"}},
            {"setappdata", "vqSetappdata", nothing, {line, "key", 1}},
            {"getappdata", "vqGetappdata", result, {line, "key"}},
            {"isappdata", "vqIsappdata", result, {line, "key"}},
            {"rmappdata", "vqRmappdata", nothing, {line, "key"}},
            {"findobj", "findobjWrapper", result, {"Type", "line"}},
            {"findobjinternal", "findobjInternalWrapper", result, {figure}},
            {"copyobj", "copyobjWrapper", result, {line, axes}},
            {"cloneobj", "cloneobjWrapper", result, {line}},
            {"vqtruechildren", "vqTrueChildrenWrapper", result, {axes}},
            {"getPondrelObject", "getPondrelObjectWrapper", emptyResult, {number(line)}},
            {"reset", "resetWrapper", nothing, {number(line)}},
            {"delete", "vqDeleteWrapper", nothing, {number(runtime.call("line", "Parent", axes))}},
            {"vqclose", "vqCloseWrapper", result, {number(runtime.call("figure"))}},
            {"vq2gcv", "vq2gcvWrapper", result, {figure}},
            {"vq2gcv_internal", "vq2gcvWrapper_internal", result, {figure}},
            {"vqfilter", "vqfilterWrapper", nothing, {"MarkerStyleToPrimMarkerStyle", marker, "diamond"}},
        };
    }

    std::vector<Row> events() {
        const Value callback = mxCreateFunctionHandle([](const Call&) {});
        return {
            {"addlistener", "vqaddlistener", result, {number(figure), "WindowKeyPress", callback}},
            {"vqsend", "vqSend", nothing, {figure, "WindowKeyPress"}},
            {"waitforbuttonpress",
             "waitforbuttonpressWrapper",
             result,
             {},
             [this] { postKeyPress(runtime.call("gcf"), "a"); }},
            {"rbbox", "rbboxWrapper", result, {box}},
            {"dragrect", "dragrectWrapper", result, {box}},
            {"hittest", "hittestWrapper", result, {figure, row({100, 100})}},
            {"selectmoveresize", "selectmoveresizeWrapper", warning},
        };
    }

    std::vector<Row> services() {
        const Value colors = reshaped(row({0, 0.5, 1}), {1, 1, 3});
        return {
            {"vqconvertunits", "vqConvertUnits", result, {figure, box, "pixels", "normalized", figure}},
            {"subplotlayoutInvalid", "subplotLayoutInvalidWrapper", nothing, {axes, empty(), figure}},
            {"subplotlayout", "subplotLayoutWrapper", nothing, {empty(), empty(), figure}},
            {"logger",
             "vqbuiltins::logger",
             nothing,
             {"log", "channel", "text"},
             [this] { runtime.run("logger", "enable", "channel"); }},
            {"convertHistoryToArray", "vqbuiltins::convertHistoryToArray", result, {"channel"}},
            {"logquelm", "logquelm", nothing, {"zoom", "Mode", "in"}},
            {"QUELMLogger", "QUELMLoggerWrapper", nothing, {"bar", cell({x})}},
            {"opengl", "openglWrapper", result, {"isfullhardware"}},
            {"im2frame", "im2frame", result, {colors}},
            {"frame2im", "frame2im", result, {runtime.call("im2frame", colors)}},
            {"capturescreen", "vqGetframe", result, {empty(), box}},
            {"convertImageBytesToCData", "vqbuiltins::convertImageBytesToCData", result, {gifFile()}},
            {"convertXYZToFaceVertex", "convertXYZToFaceVertex", result, {grid, grid}},
            {"contourc", "vqContourc", result, {grid}},
            {"getTextExtents",
             "vqbuiltins::getTextExtents",
             result,
             {"text", "DejaVu Sans", 12, "normal", "normal", 96}},
            {"escapeInterpretedCharacters", "escapeInterpretedCharacters", result, {"tex", "a_b"}},
            {"tex", "texWrapper", result, {"$x$"}},
        };
    }

    Runtime runtime;
    const Value x = row({1, 2, 3}), grid = rows({{1, 2}, {3, 4}}), box = row({1, 2, 30, 40});
    const Value figure = runtime.call("figure"), axes = runtime.call("axes"), line = runtime.call("line");
};

TEST_F(Gateways, AreExactlyThoseExportedAndBound) {
    Names listed, bound, gateways{"CRVInitialize_vqbuiltins"};
    for (const Row& each : allRows()) {
        listed.insert(each.name + " = " + each.gateway);
        gateways.insert(each.gateway);
    }
    const auto nameOf = [](auto* gateway) { return exportedNameOf(reinterpret_cast<const void*>(gateway)); };
    for (const Builtin& builtin : builtins())
        bound.insert(concat(builtin.name, " = ", std::visit(nameOf, builtin.gateway)));
    const Names exported = readExports().entryPoints;

    EXPECT_EQ(bound - listed, Names()) << "are bound but have no row";
    EXPECT_EQ(listed - bound, Names()) << "are not bound";
    EXPECT_EQ(exported - gateways, Names()) << "are exported but have no row";
    EXPECT_EQ(gateways - exported, Names()) << "are not exported";
}

TEST_F(Gateways, EachSucceeds) {
    std::string warned;
    runtime.setWarningHandler([&](const Warning& issued) { warned = issued.identifier; });
    for (const Row& each : allRows()) {
        SCOPED_TRACE(each.name);
        if (each.prepare) each.prepare();
        warned.clear();
        const int outputCount = each.gives == result || each.gives == emptyResult;
        std::vector<Value> outputs;
        EXPECT_NO_THROW(
            outputs = runtime.invoke(outputCount, each.name, each.inputs, Runtime::Dispatch::functionsOnly));
        EXPECT_EQ(!outputs.empty() && !mxIsEmpty(outputs.front()), each.gives == result);
        EXPECT_EQ(!warned.empty(), each.gives == warning) << warned;
    }
}

}  // namespace
}  // namespace corvana::testing
