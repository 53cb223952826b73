// Frames: structures of an image, "cdata", and the colour table of an indexed one, "colormap".
#pragma once

#include <corvana/array.h>

namespace vqbuiltins {

/// One frame with both fields unset.
ArrayPtr createFrame();

/// Raises for the first thing that is wrong with an array of frames.
void validateMovieFrames(const mxArray* frames);

}  // namespace vqbuiltins
