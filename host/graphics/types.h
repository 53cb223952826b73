// The types of graphics properties.
#pragma once

#include <optional>
#include <string_view>

#include <corvana/class_builder.h>

namespace corvana {

/// What a type's parser gives: the canonical value, or nothing to reject the array.
using Parsed = std::optional<zobj::COSValue>;

constexpr bool isFraction(double number) { return number >= 0 && number <= 1; }

/// Adds a second name for a property. Only the property itself is saved and copied.
void addAlias(zobj::ClassBuilder& builder, std::string_view alias, zobj::COSInternedBase property,
              zobj::COSDataTypePtr type, const Value& factoryDefault,
              zobj::PropertyFlags flags = zobj::hidden);

}  // namespace corvana

namespace corvana::types {

/// One live object of one of the classes, given as an object or a numeric handle, or an empty array.
zobj::COSDataTypePtr objectOf(ListView<std::string_view> classNames);
/// That type's value for an object, or for none.
zobj::COSValue objectOrEmpty(const zobj::COSInterfacePtr& object);
/// A column of live graphics objects.
zobj::COSDataTypePtr objectList();

zobj::COSDataTypePtr callback();

/// A row of red, green and blue from 0 to 1, also given by letter or name; or one of the keywords.
zobj::COSDataTypePtr color(ListView<std::string_view> keywords = {});

/// A row of so many real doubles, none of them NaN.
zobj::COSDataTypePtr vectorOf(std::size_t count);
zobj::COSDataTypePtr positiveNumber();

}  // namespace corvana::types
