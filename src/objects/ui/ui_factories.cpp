// The builtins that create user-interface components and containers.
#include "objects/objectfactory/gbt_factories.h"

using namespace vqbuiltins;
using namespace vqbuiltins::objectfactory;
using gbtobjectfactory::GBTObjectFactory;
using gbtuitabfactory::GBTUITabFactory;

namespace vqbuiltins {
namespace {

using CannotSpecifyPVPairsWithNonParentConvenienceArg =
    Message<"CORVANA:vqbuiltins:object_creation", "CannotSpecifyPVPairsWithNonParentConvenienceArg">;

constexpr const char* containers = "corvana.ui.container";
constexpr const char* internalContainers = "corvana.ui.container.internal";
constexpr const char* tools = "corvana.ui.container.toolbar";
constexpr const char* controls = "corvana.ui.control";

template <class InvalidParent>
class ToolFactory final : public gbtuitoolfactory::GBTUIToolFactory {
public:
    using GBTUIToolFactory::GBTUIToolFactory;

private:
    void doConvertArgumentsToPVPairsList(const ArgumentList& args, std::size_t count) override {
        gbtobjectfactory::checkParentArgument<InvalidParent>(args, count);
        GBTUIToolFactory::doConvertArgumentsToPVPairsList(args, count);
    }
};

using VQUIPushToolFactory = ToolFactory<Message<"CORVANA:uipushtool", "InvalidParent">>;
using VQUISplitToolFactory = ToolFactory<Message<"CORVANA:uisplittool", "InvalidParent">>;
using VQUIToggleSplitToolFactory = ToolFactory<Message<"CORVANA:uitogglesplittool", "InvalidParent">>;
using VQUIToggleToolFactory = ToolFactory<Message<"CORVANA:uitoggletool", "InvalidParent">>;

/// An argument of the factory's own class is selected rather than taken as the parent.
class SelectingFactory final : public GBTObjectFactory {
public:
    using GBTObjectFactory::GBTObjectFactory;

private:
    void doConvertArgumentsToPVPairsList(const ArgumentList& args, std::size_t count) override {
        const zobj::COSInterfacePtr named = count == 1 ? arrayToGraphicsObject(args.front().get()) : nullptr;
        if (isInstanceOf(named, internName(joinQualifiedName(packageName, className))))
            return setSelectExisting();
        GBTObjectFactory::doConvertArgumentsToPVPairsList(args, count);
    }
};

using VQUIControlFactory = SelectingFactory;
using VQUITableFactory = SelectingFactory;

Crvprotected_mxArray selectControl(const ArgumentList& args) {
    if (args.size() > 1) raiseError<CannotSpecifyPVPairsWithNonParentConvenienceArg>();
    const zobj::COSInterfacePtr control = arrayToGraphicsObject(args.front().get());
    gbtobjectfactory::ensureParentedToFigure(control);
    return omCreateZOBJScalar(control);
}

void createOrSelect(SelectingFactory&& factory, int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    ArgumentList args = borrowArguments(nrhs, prhs);
    factory.processArguments(args);
    storeIfRequested(nlhs, plhs,
                     factory.getNumberOfObjects() != 0 ? factory.createCurrentObject() : selectControl(args));
}

void create(VQObjectFactory&& factory, int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    runFactoryGateway(factory, nlhs, plhs, nrhs, prhs);
}

}  // namespace
}  // namespace vqbuiltins

void createUibuttongroup(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    create(GBTObjectFactory(containers, "ButtonGroup"), nlhs, plhs, nrhs, prhs);
}

void createUicontainer(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    create(GBTObjectFactory(internalContainers, "UIContainer"), nlhs, plhs, nrhs, prhs);
}

void createUicontextmenu(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    create(GBTObjectFactory(containers, "ContextMenu"), nlhs, plhs, nrhs, prhs);
}

void createUicontrol(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    createOrSelect(VQUIControlFactory(controls, "UIControl"), nlhs, plhs, nrhs, prhs);
}

void createUiflowcontainer(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    create(GBTObjectFactory(internalContainers, "UIFlowContainer"), nlhs, plhs, nrhs, prhs);
}

void createUigridcontainer(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    create(GBTObjectFactory(internalContainers, "UIGridContainer"), nlhs, plhs, nrhs, prhs);
}

void createUijavacontainer(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    create(GBTObjectFactory(internalContainers, "JavaWrapper"), nlhs, plhs, nrhs, prhs);
}

void createUimenu(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    create(GBTObjectFactory(containers, "Menu"), nlhs, plhs, nrhs, prhs);
}

void createUipanel(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    create(GBTObjectFactory(containers, "Panel"), nlhs, plhs, nrhs, prhs);
}

void createUipushtool(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    create(VQUIPushToolFactory(tools, "PushTool"), nlhs, plhs, nrhs, prhs);
}

void createUisplittool(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    create(VQUISplitToolFactory(tools, "SplitTool"), nlhs, plhs, nrhs, prhs);
}

void createUitab(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    create(GBTUITabFactory(containers, "Tab"), nlhs, plhs, nrhs, prhs);
}

void createUitabgroup(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    create(GBTObjectFactory(containers, "TabGroup"), nlhs, plhs, nrhs, prhs);
}

void createUitable(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    createOrSelect(VQUITableFactory(controls, "Table"), nlhs, plhs, nrhs, prhs);
}

void createUitogglesplittool(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    create(VQUIToggleSplitToolFactory(tools, "ToggleSplitTool"), nlhs, plhs, nrhs, prhs);
}

void createUitoggletool(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    create(VQUIToggleToolFactory(tools, "ToggleTool"), nlhs, plhs, nrhs, prhs);
}

void createUitoolbar(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    create(GBTObjectFactory(containers, "Toolbar"), nlhs, plhs, nrhs, prhs);
}
