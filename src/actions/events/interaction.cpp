// Waiting for a press, the interactive rectangles and the hit test.
#include <string_view>

#include <corvana/datatypes.h>
#include <corvana/figure_interface.h>
#include <corvana/interaction.h>
#include <corvana/services.h>
#include <corvana/waiting.h>

#include "bridge/frame.h"
#include "bridge/properties.h"
#include "objects/current_objects.h"

namespace vqbuiltins {
namespace {

using NoDisplayNoFigureSupport = Message<"CORVANA:vq", "NoDisplayNoFigureSupport", Text>;
using CancelWaitForKeyOrButtonPress = Message<"CORVANA:UI", "CancelWaitForKeyOrButtonPress">;
using SelectMoveResizeFunctionRemoved = Message<"CORVANA:vq", "SelectMoveResizeFunctionRemoved">;

// Called first by the wrappers that need a figure on screen, so they raise an error naming the
// builtin before they touch any figure.
void requireFigureSupport(std::string_view builtin) {
    if (svGraphicsGetNoFigures()) raiseError<NoDisplayNoFigureSupport>(builtin);
}

class WaitForKeyOrButtonPressTerminatingCondition final : public zobj::TerminatingCondition,
                                                          public FigureButtonPressedObserver {
public:
    using FigureButtonPressedObserver::FigureButtonPressedObserver;

    // A modifier key or a menu shortcut leaves the wait running, while a mouse button ends it at
    // once. An invalid figure must end it as well, since no press could arrive there any more.
    bool shouldTerminate() override {
        const bool keyCounts = presses().key && !presses().keyIsModifier && !presses().keyIsMenuShortcut;
        return keyCounts || presses().button || figure()->isInvalid();
    }

private:
    bool observesOnlyKeys() const override { return false; }
};

class WaitForButtonPressOp : public zobj::BlockingOperation {
public:
    void execute(int nlhs, mxArray* plhs[], int nrhs, const mxArray*[]) {
        checkArgumentCounts(nlhs, 1, nrhs, 0, 0);
        const zobj::COSInterfacePtr figure = getTargetFigure();
        // Without a live figure there is nothing to wait on, so this raises the same error as a
        // figure that is lost during the wait.
        if (!figure || figure->isDeleted()) raiseError<CancelWaitForKeyOrButtonPress>();
        // The figure is shown and raised before the loop starts, so that the user can reach it
        // with a press.
        writeProperty(figure, "Visible"_name, graphics::datatype::onOffValue(true));
        UIFigureInterface::toFront(figure);

        WaitForKeyOrButtonPressTerminatingCondition condition(figure);
        executeWaitLoop(condition);
        // A figure that is still being deleted ends the wait too, and nothing was pressed in it.
        if (figure->isInvalid()) raiseError<CancelWaitForKeyOrButtonPress>();
        // The result is 0 for a button and 1 for a key. If both were recorded, the button wins and
        // the result is 0.
        if (nlhs == 1) plhs[0] = mxCreateDoubleScalar(condition.presses().button ? 0 : 1).release();
    }

private:
    // Takes the first element of the current figure array, and a figure is created when there is
    // none.
    virtual zobj::COSInterfacePtr getTargetFigure() {
        return omGetArrayElement(getOrCreateCurrentFigure().get(), 0);
    }
};

}  // namespace
}  // namespace vqbuiltins

using namespace vqbuiltins;

void waitforbuttonpressWrapper(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    requireFigureSupport("waitforbuttonpress");
    WaitForButtonPressOp().execute(nlhs, plhs, nrhs, prhs);
}

void rbboxWrapper(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    requireFigureSupport("rbbox");
    UIFigureInterface::rbbox(nlhs, plhs, nrhs, prhs);
}

void dragrectWrapper(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    requireFigureSupport("dragrect");
    UIFigureInterface::dragrect(nlhs, plhs, nrhs, prhs);
}

void hittestWrapper(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    UIFigureInterface::hittest(nlhs, plhs, nrhs, prhs);
}

// Ignores its inputs and selects, moves or resizes nothing. After the warning, a caller that asked
// for one output gets a 1-by-1 structure whose fields Type and Handles are both empty double
// arrays, so code that reads those fields still runs.
void selectmoveresizeWrapper(int nlhs, mxArray* plhs[], int, const mxArray*[]) {
    issueWarning<SelectMoveResizeFunctionRemoved>();
    // With no output requested, the output slot is left untouched.
    if (nlhs != 1) return;
    ArrayPtr result = mxCreateStructMatrix(1, 1, {});
    for (const std::string_view field : {"Type", "Handles"})
        mxSetField(result.get(), 0, field, mxCreateDoubleMatrix(0, 0));
    plhs[0] = result.release();
}
