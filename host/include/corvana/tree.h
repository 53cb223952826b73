// The graphics library's services for walking the object tree.
#pragma once

#include <vector>

#include <corvana/zobj.h>

namespace vqutils {

/// Null entries match nothing.
using ClassList = std::vector<const zobj::COSClass*>;

/// The nearest and the top-most of the object and its ancestors that is of one of the classes; else null.
/// With `nodes`, a container's canvas counts as lying between the container and its axes and charts.
zobj::COSInterfacePtr getAncestor(const zobj::COSInterfacePtr& object, const ClassList& classes, bool nodes);
zobj::COSInterfacePtr getTopLevelAncestor(const zobj::COSInterfacePtr& object, const ClassList& classes,
                                          bool nodes);

/// Every child, newest first: hidden ones and components, such as an axes' title, too. Accepts null.
std::vector<zobj::COSInterfacePtr> getTrueChildren(const zobj::COSInterfacePtr& object);

namespace DefaultFindobjClassInfo {

/// While this is on, the method "findobj" also finds hidden objects and components.
void setFindAllObjects(bool findsAll);

}  // namespace DefaultFindobjClassInfo
}  // namespace vqutils

namespace graphics::datatype {

inline constexpr double noHandle = -1;

/// The numeric handle of a live graphics object; else `noHandle`.
double convertCOSInterfaceToHandle(const zobj::COSInterfacePtr& object);

/// The block-diagram object that a number names; else null.
zobj::COSInterfacePtr convertPondrelHandleToCOSInterface(double handle);
inline bool isHandlePondrelZOBJObject(double handle) {
    return convertPondrelHandleToCOSInterface(handle) != nullptr;
}

}  // namespace graphics::datatype
