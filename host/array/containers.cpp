// Cell arrays and structures.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <corvana/array.h>
#include <corvana/errors.h>

#include "array/contents.h"
#include "interpreter/machine_state.h"

using namespace corvana;

namespace {

void resizeValues(std::vector<Value>& values, std::size_t count) {
    reserveArrayMemory(count, sizeof(Value));
    values.resize(count);
}

struct CellContents final : Contents {
    static constexpr std::string_view description = "a cell array";

    Contents* clone() const override { return new CellContents(*this); }
    bool equals(const Contents&, bool) const override { return true; }
    std::span<const Value> nested() const override { return cells; }

    std::vector<Value> cells;
};

using FieldNames = std::vector<std::string>;

struct StructContents final : Contents {
    static constexpr std::string_view description = "a structure";

    Contents* clone() const override { return new StructContents(*this); }
    bool equals(const Contents& other, bool) const override {
        const auto& structure = static_cast<const StructContents&>(other);
        return name == structure.name && *fields == *structure.fields;
    }
    std::span<const Value> nested() const override { return values; }
    std::string_view className() const override { return name; }

    FieldNames& ownFields() {
        if (fields.use_count() > 1) fields = std::make_shared<FieldNames>(*fields);
        return *fields;
    }

    std::string name;
    /// Shared with other structures; changed only through ownFields().
    std::shared_ptr<FieldNames> fields;
    /// Field by field, so that adding a field only appends.
    std::vector<Value> values;
};

std::size_t valueIndex(const mxArray* array, std::size_t index, std::size_t field) {
    checkIndex(field, contentsOf<StructContents>(array).fields->size());
    checkIndex(index, array->count);
    return field * array->count + index;
}

[[noreturn]] void failFieldName(std::string_view name) {
    fail("CORVANA:array:InvalidFieldName", "The field name \"", name, "\" is empty or is used twice.");
}

/// Structures tend to be made in runs with the same fields. Those share one list, which is checked once.
std::shared_ptr<FieldNames> checkedFieldNames(ListView<std::string_view> fields) {
    struct Latest {
        std::weak_ptr<FieldNames> names;
    };
    auto& latest = processWide<Latest>().names;
    if (auto names = latest.lock(); names && std::ranges::equal(*names, fields)) return names;

    std::vector<std::string_view> sorted(fields.begin(), fields.end());
    std::ranges::sort(sorted);
    if (!sorted.empty() && sorted.front().empty()) failFieldName("");
    if (const auto repeated = std::ranges::adjacent_find(sorted); repeated != sorted.end())
        failFieldName(*repeated);
    auto names = std::make_shared<FieldNames>(fields.begin(), fields.end());
    latest = names;
    return names;
}

}  // namespace

ArrayPtr mxCreateCellArray(mxDimensions dimensions) {
    const boost::intrusive_ptr contents(new CellContents);
    resizeValues(contents->cells, checkedProduct(dimensions));
    return makeArray(mxClassID::cell, dimensions, contents);
}

const mxArray* mxGetCell(const mxArray* array, std::size_t index) {
    const auto& cells = contentsOf<CellContents>(array).cells;
    checkIndex(index, cells.size());
    return cells[index];
}

void mxSetCell(mxArray* array, std::size_t index, Value value) {
    auto& cells = mutableContentsOf<CellContents>(array).cells;
    checkIndex(index, cells.size());
    cells[index] = std::move(value);
}

ArrayPtr mxCreateStructArray(mxDimensions dimensions, ListView<std::string_view> fields) {
    const boost::intrusive_ptr contents(new StructContents);
    contents->fields = checkedFieldNames(fields);
    resizeValues(contents->values, checkedProduct({checkedProduct(dimensions), fields.size()}));
    return makeArray(mxClassID::structure, dimensions, contents);
}

void mxSetClassName(mxArray* structure, std::string_view className) {
    mutableContentsOf<StructContents>(structure).name = className;
    structure->classId = mxClassID::object;
}

std::span<const std::string> mxGetFieldNames(const mxArray* array) {
    return *contentsOf<StructContents>(array).fields;
}

std::optional<std::size_t> mxGetFieldNumber(const mxArray* array, std::string_view name) {
    const std::span<const std::string> fields = mxGetFieldNames(array);
    const auto found = std::ranges::find(fields, name);
    if (found == fields.end()) return std::nullopt;
    return found - fields.begin();
}

const mxArray* mxGetFieldByNumber(const mxArray* array, std::size_t index, std::size_t field) {
    return contentsOf<StructContents>(array).values[valueIndex(array, index, field)];
}

const mxArray* mxGetField(const mxArray* array, std::size_t index, std::string_view name) {
    if (!contentsIf<StructContents>(array) || index >= array->count) return nullptr;
    const std::optional<std::size_t> field = mxGetFieldNumber(array, name);
    return field ? mxGetFieldByNumber(array, index, *field) : nullptr;
}

void mxSetFieldByNumber(mxArray* array, std::size_t index, std::size_t field, Value value) {
    const std::size_t position = valueIndex(array, index, field);
    mutableContentsOf<StructContents>(array).values[position] = std::move(value);
}

void mxSetField(mxArray* array, std::size_t index, std::string_view name, Value value) {
    checkIndex(index, array->count);
    const std::optional<std::size_t> field = mxAddField(array, name);
    if (!field) failFieldName(name);
    mxSetFieldByNumber(array, index, *field, std::move(value));
}

std::optional<std::size_t> mxAddField(mxArray* array, std::string_view name) {
    if (const auto existing = mxGetFieldNumber(array, name); existing || name.empty()) return existing;
    auto& structure = mutableContentsOf<StructContents>(array);
    const std::size_t field = structure.fields->size();
    resizeValues(structure.values, checkedProduct({array->count, field + 1}));
    structure.ownFields().emplace_back(name);
    return field;
}

void mxRemoveField(mxArray* array, std::size_t field) {
    auto& structure = mutableContentsOf<StructContents>(array);
    FieldNames& names = structure.ownFields();
    checkIndex(field, names.size());
    const auto first = structure.values.begin() + static_cast<std::ptrdiff_t>(field * array->count);
    structure.values.erase(first, first + static_cast<std::ptrdiff_t>(array->count));
    names.erase(names.begin() + static_cast<std::ptrdiff_t>(field));
}
