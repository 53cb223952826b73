#include "handle2struct/handle_references.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "bridge/frame.h"
#include "bridge/handles.h"

namespace vqbuiltins::handle2struct {
namespace {

using Tagged = std::complex<double>;

/// Larger arrays are taken for data, and are not searched.
constexpr std::size_t maxPlainReferences = 1000;

bool isComplexDouble(const mxArray* array) {
    return array && mxIsDouble(array) && mxIsComplex(array) && !mxIsSparse(array);
}

bool isContainer(const mxArray* array) { return mxIsCell(array) || mxHasFields(array); }

/// A cell array or structure on the way down, with the shallow copy that receives the converted parts.
class ContainerCopy {
public:
    explicit ContainerCopy(Value original)
        : original_(std::move(original)),
          copy_(original_.toArray()),
          isCell_(mxIsCell(original_)),
          width_(isCell_ ? 1 : mxGetNumberOfFields(original_)),
          count_(numberOfElements(original_) * width_) {}

    bool isDone() const { return next_ == count_; }

    /// The next cell, or field of an element, in storage order and field order. Held until it is replaced.
    Value nextPart() {
        part_ = isCell_ ? mxGetCell(original_, next_)
                        : mxGetFieldByNumber(original_, next_ / width_, next_ % width_);
        return part_;
    }

    /// Takes the conversion of the part last handed out, which stays shared when it is that very part.
    void replacePart(Value converted) {
        if (converted.get() != part_.get()) {
            isCell_ ? mxSetCell(copy_.get(), next_, std::move(converted))
                    : mxSetFieldByNumber(copy_.get(), next_ / width_, next_ % width_, std::move(converted));
        }
        part_ = {};
        ++next_;
    }

    ArrayPtr takeCopy() { return std::move(copy_); }

private:
    Value original_;
    ArrayPtr copy_;
    bool isCell_;
    std::size_t width_;
    std::size_t count_;
    std::size_t next_ = 0;
    Value part_;
};

/// Applies `convert` to everything in the value that is not a container that `descends` into, depth first.
/// The containers on the way down are kept on a stack of their own, so that no depth of nesting is too deep.
template <class Descends, class Convert>
Value convertLeaves(const Value& value, const Descends& descends, const Convert& convert) {
    if (!value) return {};
    if (!descends(value)) return convert(value);

    std::vector<ContainerCopy> path;
    path.emplace_back(value);
    for (;;) {
        if (!path.back().isDone()) {
            const Value part = path.back().nextPart();
            if (part && descends(part)) {
                path.emplace_back(part);
            } else {
                path.back().replacePart(part ? convert(part) : Value());
            }
            continue;
        }
        Value finished = path.back().takeCopy();
        path.pop_back();
        if (path.empty()) return finished;
        path.back().replacePart(std::move(finished));
    }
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
    return convertLeaves(value, isContainer, [dropVersion2Only](const Value& leaf) {
        if (isGraphicsArray(leaf, false)) return handleNumbersOf(leaf);
        return dropVersion2Only && omIsZOBJ(leaf) ? withoutVersion2Only(leaf) : leaf;
    });
}

Value convertHandlesToObjects(const Value& value, const HandleMap& handleMap) {
    // An empty value is itself, also an empty cell array or structure.
    const auto descends = [](const mxArray* array) { return isContainer(array) && !mxIsEmpty(array); };
    return convertLeaves(value, descends, [&handleMap](const Value& leaf) {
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
