/*
 * Reads and writes the properties of graphics objects by name, and uses this to move one subplot
 * member into its cell. The setters all go through one helper, which looks up the property and
 * converts the value to its type. Positioning takes the cell from the member's own application
 * data, gets the target from the geometry functions, and writes only when the member would really
 * move. The insets and the vertical factor come from the layout code, which has to work them out
 * for the whole grid beforehand.
 */
#include "actions/subplot/member.h"

#include <iostream>
#include <limits>

#include <corvana/values.h>

#include "actions/appdata/application_data_accessor.h"
#include "bridge/handles.h"
#include "bridge/properties.h"

namespace vqbuiltins::subplot {
namespace {

using graphics::datatype::Position;
using graphics::datatype::Units;

// About 2.2e-14, so that rounding in the layout arithmetic does not count as a move.
constexpr double positionTolerance = 100 * std::numeric_limits<double>::epsilon();

// Liveness is tested first, because findProperty is called through the pointer.
bool hasProperty(const COSInterfacePtr& object, zobj::COSInternedBase name) {
    return isLiveObject(object) && object->findProperty(name);
}

void setProperty(const COSInterfacePtr& object, zobj::COSInternedBase name, const mxArray* value) {
    if (!hasProperty(object, name)) return;
    const zobj::COSPropInfo& property = *object->findProperty(name);
    // The property's own data type converts the value before it is stored, so the callers can pass
    // plain arrays.
    object->setValue(property, property.getDataType()->forward(value, &property));
}

Rectangle2d scaledVertically(const Rectangle2d& cell, double factor) {
    const double bottom = cell.getYMin() * factor;
    return {cell.getXMin(), bottom, cell.getXMax(), cell.getHeight() * factor + bottom};
}

}  // namespace

Inset2d getInsetProperty(const COSInterfacePtr& object, zobj::COSInternedBase name) {
    if (!hasProperty(object, name)) return {};
    // The property can exist and still give no value; that case is reported on the standard output
    // and also yields default insets.
    if (const zobj::COSValue value = readProperty(object, name)) return Inset2d(value);
    std::cout << "value is NULL" << std::endl;
    return {};
}

Rectangle2d getPositionRectangleProperty(const COSInterfacePtr& object, zobj::COSInternedBase name) {
    return hasProperty(object, name) ? Position(readProperty(object, name)).asRectangle2d() : Rectangle2d();
}

std::uint8_t getByteProperty(const COSInterfacePtr& object, zobj::COSInternedBase name) {
    // A result of 0 is ambiguous: it is a possible code and also stands for a missing property.
    return static_cast<std::uint8_t>(hasProperty(object, name) ? readProperty(object, name).code() : 0);
}

COSInterfacePtr getSingleObjectProperty(const COSInterfacePtr& object, zobj::COSInternedBase name) {
    if (!object || object->isDeleted()) return {};
    const zobj::COSValue value = readProperty(object, name);
    return value && mxIsScalar(value) ? value.object() : COSInterfacePtr();
}

bool hasPropertyValue(const COSInterfacePtr& object, zobj::COSInternedBase name) {
    if (hasProperty(object, name)) return static_cast<bool>(readProperty(object, name));
    // Silent for a null or invalid object; only a live one that lacks the property is reported.
    if (isLiveObject(object)) std::cout << "PropInfo is NULL" << std::endl;
    return false;
}

void setInsetProperty(const COSInterfacePtr& object, zobj::COSInternedBase name, const Inset2d& value) {
    setProperty(object, name, value.value());
}

void setSingleObjectProperty(const COSInterfacePtr& object, zobj::COSInternedBase name,
                             const COSInterfacePtr& value) {
    setProperty(object, name, corvana::Value(value));
}

void setBoolProperty(const COSInterfacePtr& object, zobj::COSInternedBase name, bool value) {
    setProperty(object, name, corvana::Value(value));
}

void setPositionProperty(const COSInterfacePtr& object, zobj::COSInternedBase name,
                         const Rectangle2d& value) {
    setProperty(object, name, Position(value).value());
}

void setResponsiveArea(const COSInterfacePtr& object, double width, double height) {
    setProperty(object, "ResponsiveArea_I"_name, corvana::row({width, height}));
    setBoolProperty(object, "ResponsiveAreaManaged_I"_name, true);
}

// Decides which objects readSubplotGrid keeps; all four properties have to exist, though they may
// belong to any class.
bool hasSubplotPositionProperties(const COSInterfacePtr& object) {
    return hasProperty(object, "Position_I"_name) && hasProperty(object, "OuterPosition_I"_name) &&
           hasProperty(object, "TightInset"_name) && hasProperty(object, "LooseInset"_name);
}

bool hasNormalizedUnits(const COSInterfacePtr& object) {
    return static_cast<Units>(getByteProperty(object, "Units"_name)) == Units::normalized;
}

COSInterfacePtr memberAt(const mxArray* array, std::size_t index) {
    // Anything but a double array is taken to hold the objects themselves.
    if (!mxIsDouble(array)) return omGetArrayElement(array, index);
    // An index past the end reads as 0 and so gives null, which lets callers ask for element 0 of
    // an empty array.
    const double handle = index < numberOfElements(array) ? mxGetNumber(array, index).real() : 0;
    return handle != 0 ? objectForHandle(handle) : nullptr;
}

void callIfPresent(const COSInterfacePtr& object, zobj::COSInternedBase method) {
    if (object && object->getClass().findMethod(method)) callObjectMethod(object, method, 0, nullptr, {});
}

void positionSubplotMember(const COSInterfacePtr& member, const SubplotMaxInsets& maxInsets,
                           double verticalFactor) {
    if (!isLiveObject(member)) return;
    const ApplicationDataAccessor data(member);
    const ArrayPtr cell = data.get("SubplotPosition");
    if (mxIsEmpty(cell.get()) || !hasNormalizedUnits(member)) return;

    const Rectangle2d current = getPositionRectangleProperty(member, "Position_I"_name);
    Rectangle2d target;
    try {
        // The cell is scaled before it is shrunk, so the insets apply at full size. A cell scaled
        // to 0.45 to 0.81, with insets of 0.05 below and 0.03 above, gives 0.50 to 0.78.
        target = insetRectangle(maxInsets,
                                scaledVertically(rectangleFromPositionArray(cell.get()), verticalFactor));
    } catch (const InvalidInsetException&) {
        return;
    }
    // Stops before any write when the member is already in place, so neither the layout manager
    // nor the peer is touched either.
    if (!rectanglesDiffer(current, target, positionTolerance)) return;

    setPositionProperty(member, "Position_I"_name, target);
    // Told only after the new position has been stored, so the manager can read it from the
    // member.
    callIfPresent(getSingleObjectProperty(member, "LayoutManager"_name), "posUpdatedBySubplot"_name);
    // The peer gets the same rectangle, without a cell or insets of its own. If there is none,
    // memberAt gives null and the setter does nothing.
    setPositionProperty(memberAt(data.get("graphicsPlotyyPeer").get(), 0), "Position_I"_name, target);
}

}  // namespace vqbuiltins::subplot
