#include "handle2struct/handle_references.h"

#include <algorithm>
#include <cmath>

#include "bridge/frame.h"
#include "bridge/handles.h"
#include "handle2struct/save_structure.h"

namespace vqbuiltins::handle2struct {
namespace {

using Tagged = std::complex<double>;

/// Larger arrays are taken for data, and are not searched.
constexpr std::size_t maxPlainReferences = 1000;

bool isComplexDouble(const mxArray* array) {
    return array && mxIsDouble(array) && mxIsComplex(array) && !mxIsSparse(array);
}

/// Applies `convert` to everything in the value that is neither a cell array nor a structure.
template <class Convert>
Value convertLeaves(const Value& value, const Convert& convert, std::size_t depth = 0) {
    if (!value) return {};
    const bool isCell = mxIsCell(value);
    if (!isCell && !mxHasFields(value)) return convert(value);
    if (depth == maxNesting) raiseError<NestedTooDeeply>(maxNesting);

    ArrayPtr copy = value.toArray();
    const std::size_t width = isCell ? 1 : mxGetNumberOfFields(value);
    for (std::size_t k = 0; k < numberOfElements(value) * width; ++k) {
        const Value part = isCell ? mxGetCell(value, k) : mxGetFieldByNumber(value, k / width, k % width);
        Value converted = convertLeaves(part, convert, depth + 1);
        if (converted.get() == part.get()) continue;
        isCell ? mxSetCell(copy.get(), k, std::move(converted))
               : mxSetFieldByNumber(copy.get(), k / width, k % width, std::move(converted));
    }
    return copy;
}

Value handleNumbersOf(const mxArray* objects) {
    ArrayPtr numbers = mxCreateNumericArray(mxGetDimensions(objects), mxClassID::float64);
    std::ranges::transform(omGetArrayElements(objects), mxMutableElements<double>(numbers.get()).begin(),
                           [](const COSInterfacePtr& object) {
                               return object && !object->isDeleted() ? getHandleNumber(object) : noHandle;
                           });
    return numbers;
}

Value withoutVersion2Only(const Value& objects) {
    ObjectList kept = toObjectVector(objects);
    const std::size_t dropped = std::erase_if(kept, [](const COSInterfacePtr& object) {
        return isInstanceOf(object, "corvana.graphics.internal.SaveGraphicsVersion2Only"_name);
    });
    return dropped == 0 ? objects : Value(omCreateZOBJColumn(kept, "handle"_name));
}

Value inShapeOf(const mxArray* references, const ObjectList& objects) {
    ArrayPtr array = toGraphicsArray(objects);
    mxSetDimensions(array.get(), mxGetDimensions(references));
    return array;
}

COSInterfacePtr makePlaceholder() {
    const ArrayPtr placeholder =
        omConstructObjectWithClient("corvana.graphics.GraphicsPlaceholder"_name, {}, COSGetPublicClient());
    return omGetArrayElement(placeholder.get(), 0);
}

Value resolveTagged(const Value& value, const HandleMap& handleMap) {
    ObjectList objects;
    for (const Tagged reference : mxElements<Tagged>(value)) {
        if (reference.imag() != handleTag || std::isnan(reference.real())) return value;
        const COSInterfacePtr object = findLiveObject(handleMap, reference.real());
        objects.push_back(object ? object : makePlaceholder());
    }
    return inShapeOf(value, objects);
}

/// Whole numbers of 32 bits are more likely data than the numbers of figures.
bool mayBeReference(double number) {
    return std::isfinite(number) && (number != std::trunc(number) || std::abs(number) >= 0x1p31);
}

Value resolvePlain(const Value& value, const HandleMap& handleMap) {
    if (numberOfElements(value) > maxPlainReferences) return value;
    ObjectList objects;
    for (const double number : mxElements<double>(value)) {
        COSInterfacePtr object = mayBeReference(number) ? findLiveObject(handleMap, number) : nullptr;
        if (!object) return value;
        objects.push_back(std::move(object));
    }
    return inShapeOf(value, objects);
}

}  // namespace

COSInterfacePtr findLiveObject(const HandleMap& handleMap, double handle) {
    const auto found = std::isnan(handle) ? handleMap.end() : handleMap.find(handle);
    return found != handleMap.end() && found->second && !found->second->isDeleted() ? found->second : nullptr;
}

Value ConvertObjectsToHandles(const Value& value, bool dropVersion2Only) {
    return convertLeaves(value, [dropVersion2Only](const Value& leaf) {
        if (isGraphicsArray(leaf, false)) return handleNumbersOf(leaf);
        return dropVersion2Only && omIsZOBJ(leaf) ? withoutVersion2Only(leaf) : leaf;
    });
}

Value convertHandlesToObjects(const Value& value, const HandleMap& handleMap) {
    return convertLeaves(value, [&handleMap](const Value& leaf) {
        if (mxIsEmpty(leaf)) return leaf;
        if (mxIsPlainDouble(leaf)) return resolvePlain(leaf, handleMap);
        return isComplexDouble(leaf) ? resolveTagged(leaf, handleMap) : leaf;
    });
}

Value makeTaggedHandle(const COSInterfacePtr& object) { return appendTaggedHandle(nullptr, object); }

Value appendTaggedHandle(const mxArray* column, const COSInterfacePtr& object) {
    std::vector<Tagged> references;
    if (isComplexDouble(column))
        std::ranges::copy(mxElements<Tagged>(column), std::back_inserter(references));
    references.emplace_back(getHandleNumber(object), handleTag);
    return matrix::create<Tagged>({references.size(), 1}, references);
}

}  // namespace vqbuiltins::handle2struct
