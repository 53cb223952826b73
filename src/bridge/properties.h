// Reading and setting properties on behalf of the builtins.
#pragma once

#include <string_view>

#include <corvana/zobj.h>

#include "bridge/frame.h"

namespace vqbuiltins {

/// Sets one property by the name a user typed: abbreviated, in any case, or the name of a default value.
///
/// The texts "default", "remove" and "factory" stand for the factory default, and with a backslash in front
/// for themselves. A null value does nothing. A null client is the public one.
void setObjectProperty(zobj::COSInterface* object, std::string_view name, const mxArray* value,
                       const zobj::COSClient* client = nullptr);

/// Applies names with values, and the fields of structures, in order. "Parent" is passed over.
void setPropertyValuePairs(zobj::COSInterface* object, Arguments list);

/// Runs the object's creation callback, if it has one. Accepts a null reference.
void runCreateFcn(const zobj::COSInterfacePtr& object);

/// Makes the object the figure's current object and gives it the keyboard focus.
void setCurrentObjectAndFocus(const zobj::COSInterfacePtr& figure, const zobj::COSInterfacePtr& object);

/// A property's value, by exact name and with the public client. No value when there is no object or no such
/// property.
zobj::COSValue readProperty(const zobj::COSInterfacePtr& object, zobj::COSInternedBase name);

/// Sets a property to a value that is already of its type. Does nothing when there is no object or no such
/// property.
void writeProperty(const zobj::COSInterfacePtr& object, zobj::COSInternedBase name,
                   const zobj::COSValue& value);

}  // namespace vqbuiltins
