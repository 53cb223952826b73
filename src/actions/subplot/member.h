// Reading and placing the members of a subplot grid.
//
// The accessors pass over an object that is null or invalid, and a property that it lacks: reading then gives
// the result type's default, and writing does nothing.
#pragma once

#include <cstdint>

#include "actions/subplot/geometry.h"

namespace vqbuiltins::subplot {

using zobj::COSInterfacePtr;

Inset2d getInsetProperty(const COSInterfacePtr& object, zobj::COSInternedBase name);
Rectangle2d getPositionRectangleProperty(const COSInterfacePtr& object, zobj::COSInternedBase name);
/// The code of a logical value or an enumeration.
std::uint8_t getByteProperty(const COSInterfacePtr& object, zobj::COSInternedBase name);
/// Null unless the value is exactly one object. An object that is being deleted is still asked.
COSInterfacePtr getSingleObjectProperty(const COSInterfacePtr& object, zobj::COSInternedBase name);
/// Whether reading the property gives a value. A missing property is reported on the standard output.
bool hasPropertyValue(const COSInterfacePtr& object, zobj::COSInternedBase name);

void setInsetProperty(const COSInterfacePtr& object, zobj::COSInternedBase name, const Inset2d& value);
void setSingleObjectProperty(const COSInterfacePtr& object, zobj::COSInternedBase name,
                             const COSInterfacePtr& value);
void setBoolProperty(const COSInterfacePtr& object, zobj::COSInternedBase name, bool value);
void setPositionProperty(const COSInterfacePtr& object, zobj::COSInternedBase name, const Rectangle2d& value);
/// The fractions of the figure that the member's cell takes.
void setResponsiveArea(const COSInterfacePtr& object, double width, double height);

bool hasSubplotPositionProperties(const COSInterfacePtr& object);
bool hasNormalizedUnits(const COSInterfacePtr& object);

/// An element of an object array, or the object that an element of a double array names; 0 names none.
COSInterfacePtr memberAt(const mxArray* array, std::size_t index);

/// Calls a method that takes and gives nothing, if there is an object and it has the method.
void callIfPresent(const COSInterfacePtr& object, zobj::COSInternedBase method);

/// Moves the member, and its peer, to its cell scaled vertically and shrunk by the insets. It stays where it
/// is when it has no cell, is not in normalized units, or the insets do not fit.
void positionSubplotMember(const COSInterfacePtr& member, const SubplotMaxInsets& maxInsets,
                           double verticalFactor);

}  // namespace vqbuiltins::subplot
