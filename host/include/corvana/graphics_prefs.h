// The graphics preferences, and the figures that they concern.
#pragma once

#include <corvana/zobj.h>

namespace vqutils {

namespace GraphicsPrefs {

/// 1 keeps the internals of UI figures from the builtins.
inline constexpr int restrictUIFigures = 5;

/// Each is 0 until it is set.
int getPref(int number);
void setPref(int number, int value);

}  // namespace GraphicsPrefs

namespace VQHandle {

/// False also for an object that is no figure.
bool isUIFigure(const zobj::COSInterface& object);

}  // namespace VQHandle
}  // namespace vqutils
