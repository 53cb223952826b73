/*
 * Builds, checks and edits the nested structures that hold saved objects. Elements are read by
 * field number, through the field enum, so a structure of unknown origin has to pass
 * isValidSaveStructure before elementType or elementProperty reads it. The two editing functions
 * take the array out of the Value, change it and put it back.
 */
#include "handle2struct/save_structure.h"

#include <algorithm>
#include <array>

namespace vqbuiltins::handle2struct {
namespace {

// The order must match the field enum, whose values are used as indices of these fields.
constexpr std::array<std::string_view, 5> fieldNames{"type", "handle", "properties", "children", "special"};

bool hasSaveFields(const mxArray* array) {
    // The count is tested before first(), which needs at least five names to take. Further fields
    // may follow the five.
    return mxHasFields(array) && mxGetNumberOfFields(array) >= fieldNames.size() &&
           std::ranges::equal(mxGetFieldNames(array).first(fieldNames.size()), fieldNames);
}

bool hasValidFields(const mxArray* structure, std::size_t index) {
    const mxArray* type = mxGetFieldByNumber(structure, index, field::type);
    const mxArray* handle = mxGetFieldByNumber(structure, index, field::handle);
    const mxArray* properties = mxGetFieldByNumber(structure, index, field::properties);
    const mxArray* special = mxGetFieldByNumber(structure, index, field::special);
    // Type and handle are required and must not be empty, while properties and special may be
    // unset. Children are left to isValidAtDepth.
    return type && mxIsChar(type) && !mxIsEmpty(type) && handle && mxIsDouble(handle) && !mxIsEmpty(handle) &&
           (!properties || mxHasFields(properties)) && (!special || mxIsDouble(special));
}

bool isValidAtDepth(const mxArray* array, std::size_t depth) {
    // The top is at depth 0, so children at depth 256 still pass and those at 257 fail. This also
    // bounds the recursion.
    if (depth > maxNesting || !hasSaveFields(array)) return false;
    for (std::size_t k = 0; k < mxGetNumberOfElements(array); ++k) {
        if (!hasValidFields(array, k)) return false;
        const mxArray* children = mxGetFieldByNumber(array, k, field::children);
        // Unset children, and empty ones of any class, end the descent.
        if (children && !mxIsEmpty(children) && !isValidAtDepth(children, depth + 1)) return false;
    }
    return true;
}

}  // namespace

ArrayPtr createSaveStructure(std::size_t count) { return mxCreateStructMatrix(count, 1, fieldNames); }

bool isValidSaveStructure(const mxArray* array) { return isValidAtDepth(array, 0); }

std::string elementType(const mxArray* structure, std::size_t index) {
    return mxArrayToStdString(mxGetFieldByNumber(structure, index, field::type));
}

const mxArray* elementProperty(const mxArray* structure, std::size_t index, std::string_view name) {
    const mxArray* properties = mxGetFieldByNumber(structure, index, field::properties);
    return properties ? mxGetField(properties, 0, name) : nullptr;
}

bool isFilledStructure(const mxArray* array) { return array && mxHasFields(array) && !mxIsEmpty(array); }

void setStructField(corvana::Value& structure, std::string_view name, corvana::Value value) {
    // A null, empty or non-structure value is dropped in favour of a 1-by-1 structure without
    // fields.
    ArrayPtr changed =
        isFilledStructure(structure) ? std::move(structure).toArray() : mxCreateStructMatrix(1, 1, {});
    mxSetField(changed.get(), 0, name, std::move(value));
    structure = std::move(changed);
}

void removeStructField(corvana::Value& structure, std::string_view name) {
    const auto number =
        structure && mxHasFields(structure) ? mxGetFieldNumber(structure, name) : std::nullopt;
    // Tests the optional and not the number in it, as 0 is the valid number of the first field.
    if (!number) return;
    ArrayPtr changed = std::move(structure).toArray();
    mxRemoveField(changed.get(), *number);
    structure = std::move(changed);
}

}  // namespace vqbuiltins::handle2struct
