// Small operations on objects and their properties that the converters share.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include <corvana/errors.h>
#include <corvana/zobj.h>

namespace vqbuiltins::handle2struct {

using corvana::Value;
using zobj::COSInterfacePtr;
using zobj::COSInternedBase;
using zobj::COSPropInfo;

using ObjectList = std::vector<COSInterfacePtr>;
using NameList = corvana::ListView<std::string_view>;

/// The handle number of no object.
inline constexpr double noHandle = -1;

class InvalidHandleArrayException final
    : public foundation::core::except::Cloneable<InvalidHandleArrayException,
                                                 foundation::core::except::IInternalException> {
public:
    InvalidHandleArrayException() : Cloneable("The array holds neither objects nor numeric handles.") {}
};

// ---- Lists and arrays of objects -------------------------------------------------------------------------

/// One entry for each element of an object or double array, null where a number names no object. Any other
/// array that has elements throws InvalidHandleArrayException.
ObjectList toObjectVector(const mxArray* array);

/// Whether all are graphics objects. Null and deleted entries pass unless `strict`.
bool allGraphics(std::span<const COSInterfacePtr> objects, bool strict);
/// The same for an object array; false for null and for any other array.
bool isGraphicsArray(const mxArray* array, bool strict);

/// A row of the class that the objects share, with a gap for each one that is null or invalid.
ArrayPtr toGraphicsArray(std::span<const COSInterfacePtr> objects);

double getHandleNumber(const COSInterfacePtr& object);

// ---- Reading properties ----------------------------------------------------------------------------------

/// A value of the type as an array; never null.
Value toHostValue(const zobj::COSDataType& type, zobj::COSValue value);

Value readPropertyValue(const COSInterfacePtr& object, const COSPropInfo& property);
/// Null when there is no object or no such property.
Value readPropertyValue(const COSInterfacePtr& object, COSInternedBase name);

/// The first object that a property holds, as an object or as a numeric handle; else null.
COSInterfacePtr getObjectProperty(const COSInterfacePtr& object, COSInternedBase name);
/// The same, for objects only.
COSInterfacePtr getPropertyObject(const COSInterfacePtr& object, COSInternedBase name);
inline COSInterfacePtr getParentObject(const COSInterfacePtr& object) {
    return getPropertyObject(object, "Parent"_name);
}

/// The hidden variant of X: X_IS if that is to be tried, else X_I; null when the object has none.
const COSPropInfo* findPropertyInfo(const COSInterfacePtr& object, const COSPropInfo& property, bool tryIS);
/// XMode, or null.
const COSPropInfo* findModeProperty(const COSInterfacePtr& object, const COSPropInfo& property);

// ---- Comparing and setting -------------------------------------------------------------------------------
// The given value is converted to the property's type first; one that the type rejects raises a user error.

bool propertyEquals(const COSInterfacePtr& object, const COSPropInfo& property, std::string_view text);
bool propertyEqualsValue(const COSInterfacePtr& object, const COSPropInfo& property, const mxArray* value);
bool propertyEqualsObject(const COSInterfacePtr& object, const COSPropInfo& property,
                          const COSInterfacePtr& other);
/// False when the object has no such property.
bool objectPropertyEquals(const COSInterfacePtr& object, COSInternedBase name, std::string_view text);

void setPropertyFromText(const COSInterfacePtr& object, const COSPropInfo& property, std::string_view text);
void setPropertyFromValue(const COSInterfacePtr& object, const COSPropInfo& property, const mxArray* value);
/// Does nothing for a null value, for one that the type rejects, and when there is no such property.
void setPropertyIfAccepted(const COSInterfacePtr& object, COSInternedBase name, const mxArray* value);
void setObjectPropertyToObject(const COSInterfacePtr& target, std::string_view name,
                               const COSInterfacePtr& object);

// ---- Legacy numbers --------------------------------------------------------------------------------------

bool isListedName(NameList names, std::string_view name);
/// The full double form of a numeric or logical value whose name is listed; any other value as it is.
Value forceFullDoubleIfListed(NameList names, std::string_view name, Value value);
Value forceFullDoubleIfListedUnlessUint8(NameList names, std::string_view name, Value value);

}  // namespace vqbuiltins::handle2struct
