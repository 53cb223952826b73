// The current figure, axes and object. Each function gives an array of one object, unless it says otherwise.
#pragma once

#include <corvana/array.h>

namespace vqbuiltins {

/// Makes a figure when none is current.
Crvprotected_mxArray getOrCreateCurrentFigure();

/// The current axes of a container, or without one of the current figure. Makes what is missing.
Crvprotected_mxArray getOrCreateCurrentAxes(const Crvprotected_mxArray& container = {});

/// The current object of a figure, or for null of the current figure; an empty array when there is none.
Crvprotected_mxArray getCurrentObject(const mxArray* figure);

}  // namespace vqbuiltins
