// Sending events, and the services that follow the pointer. All take their inputs as a builtin does.
#pragma once

#include <corvana/array.h>

/// (objects, event) and (objects, event, data). The objects are of either system, or numeric handles; those
/// that are gone are passed over. Raises, before any listener runs, when one has no such event.
void vq2Send(mxInputs inputs);

namespace UIFigureInterface {

/// rbbox(), rbbox(rectangle) and rbbox(rectangle, fixedPoint): the rectangle from the fixed point (else the
/// rectangle's corner, else the pointer) to where the button is released, in the units of the figure under
/// the pointer. While no button is down, the initial rectangle comes back at once.
void rbbox(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]);

/// dragrect(rectangles): the rows, in pixels, moved as far as the pointer moves until the button is released.
void dragrect(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]);

/// hittest(), hittest(figure) and hittest(figure, point): the frontmost visible object of the (current)
/// figure that covers the pointer, or the point in the figure's units; else the figure.
void hittest(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]);

}  // namespace UIFigureInterface
