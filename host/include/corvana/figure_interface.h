// The figure services of the graphics library.
#pragma once

#include <corvana/zobj.h>

namespace UIFigureInterface {

/// Figures need the desktop. This host shows no windows, so it only notes the request.
void ensureDesktopLoaded();
bool isDesktopLoaded();

/// A figure for an app, from property/value input: of the UI type, unnumbered, and with a hidden handle.
ArrayPtr createWebFigure(int nrhs, const mxArray* const* prhs);

/// Puts the figure first among the root's children.
void toFront(const zobj::COSInterfacePtr& figure);
/// The figure that is or holds the object; null without one.
zobj::COSInterfacePtr getParentFigure(const zobj::COSInterfacePtr& object);

/// Raises when another figure has the number.
void assignNumber(const zobj::COSInterfacePtr& figure, int number);
bool isNumberAssigned(int number);
/// Null when no figure has the number.
zobj::COSInterfacePtr getFigureByNumber(int number);

}  // namespace UIFigureInterface

namespace UIClientComponentInterface {

/// Gives the object the keyboard focus.
void requestFocus(const zobj::COSInterfacePtr& object);
/// Null when no live object has it.
zobj::COSInterfacePtr focusOwner();

}  // namespace UIClientComponentInterface
