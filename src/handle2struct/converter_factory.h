// Chooses the converter for a class.
#pragma once

#include <string_view>

#include "handle2struct/converter.h"

namespace vqbuiltins::handle2struct {

/// Never null: a class without quirks, and no class at all, get the base converter.
ConverterPtr createStructConverter(const zobj::COSClass* objectClass, const COSInterfacePtr& object);
ConverterPtr createConverterForObject(const COSInterfacePtr& object);
ConverterPtr createConverterByTypeName(std::string_view typeName);

/// The graphics class for an element's type; null when it names none.
const zobj::COSClass* classForTypeName(std::string_view typeName);

}  // namespace vqbuiltins::handle2struct
