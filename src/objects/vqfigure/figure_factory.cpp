// The figure builtin, which creates a figure or selects one, and the app window.
#include <cmath>
#include <limits>
#include <optional>

#include <corvana/figure_interface.h>
#include <corvana/handle_table.h>

#include "bridge/external_call_adapter.h"
#include "objects/function_trace.h"
#include "objects/objectfactory/gbt_factories.h"

using namespace vqbuiltins::objectfactory;
using zobj::COSInterfacePtr;

namespace vqbuiltins::figurefactory {
namespace {

using TooManyArguments = Message<"CORVANA:vqbuiltins:figure", "numargs">;
using InputMustBeAFigureHandle = Message<"CORVANA:vqbuiltins:figure", "InputMustBeAFigureHandle">;
using CreateFromNonFigure = Message<"CORVANA:vqbuiltins:figure", "CreateFromNonFigure">;
using InvalidFigureArgHandle = Message<"CORVANA:vqbuiltins:object_creation", "InvalidFigureArgHandle">;
using CannotSpecifyPVPairsWithNumericConvenienceArg =
    Message<"CORVANA:vqbuiltins:object_creation", "CannotSpecifyPVPairsWithNumericConvenienceArg">;

bool isValidFigureNumber(double value) {
    return value > 0 && std::floor(value) == value && value <= get_max_integer_handle();
}

/// The object that a non-empty argument names, figure or not; null when it names none.
COSInterfacePtr getFigureHandle(const mxArray* argument) {
    const FunctionTraceScope trace(
        vqfigureChannel, "class zobj::COSInterfacePtr __cdecl getFigureHandle(const struct mxArray_tag *)");
    if (omIsZOBJ(argument)) {
        if (numberOfElements(argument) > 1) raiseError<InputMustBeAFigureHandle>();
        return omGetArrayElement(argument, 0);
    }
    if (!mxIsDouble(argument)) return {};
    if (numberOfElements(argument) > 1) raiseError<InvalidFigureArgHandle>();

    const double number = mxGetScalar(argument);
    if (std::floor(number) != number) return arrayToGraphicsObject(argument);
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) return {};
    return getExternalCallAdapter().getFigureByNumber(static_cast<int>(number));
}

class VQFigureFactory final : public gbtobjectfactory::GBTObjectFactory {
public:
    VQFigureFactory() : GBTObjectFactory("corvana.ui", "Figure") {}

    Crvprotected_mxArray createNumberedFigure() {
        Crvprotected_mxArray figure = createCurrentObject();
        if (figureNumber)
            getExternalCallAdapter().assignFigureNumber(omGetArrayElement(figure.get(), 0), *figureNumber);
        return figure;
    }

private:
    void doConvertArgumentsToPVPairsList(const ArgumentList& args, std::size_t count) override {
        const FunctionTraceScope trace(
            vqfigureChannel,
            "void __cdecl vqbuiltins::figurefactory::VQFigureFactory::doConvertArgumentsToPVPairsList(const "
            "class std::vector<class Crvprotected_mxArray,class std::allocator<class Crvprotected_mxArray> > "
            "&,unsigned __int64)");
        figureNumber.reset();
        if (count == 0) return;
        if (count > 1) raiseError<TooManyArguments>();
        if (args.size() > 1) raiseError<CannotSpecifyPVPairsWithNumericConvenienceArg>();

        const mxArray* argument = args.front().get();
        if (mxIsEmpty(argument)) {
            mxIsNumeric(argument) ? raiseError<InputMustBeAFigureHandle>()
                                  : raiseError<InvalidFigureArgHandle>();
        }
        if (const COSInterfacePtr named = getFigureHandle(argument); named && !named->isDeleted()) {
            return setSelectExisting();
        }
        if (!mxIsDouble(argument)) raiseError<InvalidFigureArgHandle>();
        if (!isValidFigureNumber(mxGetScalar(argument))) raiseError<InputMustBeAFigureHandle>();
        figureNumber = static_cast<int>(mxGetScalar(argument));
    }

    Crvprotected_mxArray doGetDefaultParent() override {
        const FunctionTraceScope trace(
            vqfigureChannel,
            "class Crvprotected_mxArray __cdecl "
            "vqbuiltins::figurefactory::VQFigureFactory::doGetDefaultParent(void)");
        return omCreateZOBJScalar(getExternalCallAdapter().getRootInstance());
    }

    /// The number asked for, when no figure has it yet.
    std::optional<int> figureNumber;
};

Crvprotected_mxArray selectFigure(const mxArray* argument) {
    const COSInterfacePtr figure = getFigureHandle(argument);
    if (!isInstanceOf(figure, "corvana.ui.Figure"_name)) raiseError<CreateFromNonFigure>();
    ArrayPtr selected = omCreateZOBJScalar(figure);
    getExternalCallAdapter().makeCurrentAndRaise(figure);
    return selected;
}

}  // namespace
}  // namespace vqbuiltins::figurefactory

using namespace vqbuiltins;
using namespace vqbuiltins::figurefactory;

void createFigure(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    const FunctionTraceScope trace(
        vqfigureChannel, "void __cdecl createFigure(int,struct mxArray_tag *[],int,struct mxArray_tag *[])");
    VQFigureFactory factory;
    UIFigureInterface::ensureDesktopLoaded();
    ArgumentList args = borrowArguments(nrhs, prhs);
    factory.processArguments(args);
    storeIfRequested(
        nlhs, plhs,
        factory.getNumberOfObjects() != 0 ? factory.createNumberedFigure() : selectFigure(prhs[0]));
}

void createAppWindow(int, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    const FunctionTraceScope trace(
        vqfigureChannel,
        "void __cdecl createAppWindow(int,struct mxArray_tag *[],const int,const struct mxArray_tag *[])");
    plhs[0] = UIFigureInterface::createWebFigure(nrhs, prhs).release();
    UIFigureInterface::ensureDesktopLoaded();
}
