#include <algorithm>

#include <boost/container/small_vector.hpp>

#include <corvana/errors.h>
#include <corvana/zobj.h>

#include "array/contents.h"
#include "zobj/objects.h"

using namespace corvana;
using zobj::COSClass;
using zobj::COSInterfacePtr;
using zobj::COSInternedBase;

namespace {

struct ObjectContents final : Contents {
    static constexpr std::string_view description = "an array of objects";

    explicit ObjectContents(const COSClass& arrayClass) : elementClass(&arrayClass) {}

    Contents* clone() const override { return new ObjectContents(*this); }
    bool equals(const Contents& other, bool) const override {
        return elements == static_cast<const ObjectContents&>(other).elements;
    }
    std::string_view className() const override { return elementClass->getName(); }
    std::string_view subclass() const override { return "zobj"; }
    bool isA(std::string_view name) const override {
        return elementClass->isA(zobj::internal::findInterned(name));
    }
    const Method* findMethod(COSInternedBase name) const override { return elementClass->findMethod(name); }

    const COSClass* elementClass;
    boost::container::small_vector<COSInterfacePtr, 1> elements;
};

const COSClass& requireClass(COSInternedBase name) {
    const COSClass* found = COSClass::getClass(name);
    if (!found) fail("CORVANA:class:UnknownClass", "There is no class '", name.text(), "'.");
    return *found;
}

/// Null when there are no objects.
const COSClass* commonClass(std::span<const COSInterfacePtr> objects) {
    const COSClass* common = nullptr;
    for (const COSInterfacePtr& object : objects) {
        if (!object || &object->getClass() == common) continue;
        if (!common) common = &object->getClass();
        while (common && !object->getClass().isA(common)) common = common->primaryBase();
        if (!common) return &requireClass("corvana.mixin.Heterogeneous"_name);
    }
    return common;
}

}  // namespace

Value::Value(const COSInterfacePtr& object) : Value(omCreateZOBJScalar(object)) {}

ArrayPtr zobj::array::create(const COSInterfacePtr& object) { return omCreateZOBJScalar(object); }

bool omIsZOBJ(const mxArray* array) { return contentsIf<ObjectContents>(array) != nullptr; }

COSInternedBase omGetCOSClassID(const mxArray* array) {
    const auto* contents = contentsIf<ObjectContents>(array);
    return contents ? contents->elementClass->getInternedName() : COSInternedBase();
}

COSInterfacePtr omGetArrayElement(const mxArray* array, std::size_t index) {
    const std::span<const COSInterfacePtr> elements = omGetArrayElements(array);
    return index < elements.size() ? elements[index] : COSInterfacePtr();
}

std::span<const COSInterfacePtr> omGetArrayElements(const mxArray* array) {
    const auto* contents = contentsIf<ObjectContents>(array);
    if (!contents) return {};
    return {contents->elements.data(), contents->elements.size()};
}

void omSetArrayElement(mxArray* array, std::size_t index, COSInterfacePtr object) {
    auto& elements = mutableContentsOf<ObjectContents>(array).elements;
    checkIndex(index, elements.size());
    elements[index] = std::move(object);
}

ArrayPtr omCreateZOBJScalar(const COSInterfacePtr& object) {
    if (!object) return omCreateZOBJEmpty("handle"_name);
    boost::intrusive_ptr contents(new ObjectContents(object->getClass()));
    contents->elements.push_back(object);
    return makeArray(mxClassID::opaque, {1, 1}, std::move(contents));
}

ArrayPtr omCreateZOBJMatrix(std::size_t rows, std::size_t columns, COSInternedBase className) {
    const COSClass& arrayClass = requireClass(className);
    const std::size_t count = checkedProduct({rows, columns});
    reserveArrayMemory(count, sizeof(COSInterfacePtr));
    boost::intrusive_ptr contents(new ObjectContents(arrayClass));
    contents->elements.resize(count);
    return makeArray(mxClassID::opaque, {rows, columns}, std::move(contents));
}

ArrayPtr omCreateZOBJEmpty(COSInternedBase className) { return omCreateZOBJMatrix(0, 0, className); }

void omSetClassOfHeterogeneousArray(mxArray* array) {
    auto& contents = mutableContentsOf<ObjectContents>(array);
    if (const COSClass* common = commonClass(omGetArrayElements(array))) contents.elementClass = common;
}

ArrayPtr omCreateZOBJColumn(std::span<const COSInterfacePtr> objects, COSInternedBase emptyClassName) {
    ArrayPtr array = omCreateZOBJMatrix(objects.size(), 1, emptyClassName);
    std::ranges::copy(objects, mutableContentsOf<ObjectContents>(array.get()).elements.begin());
    omSetClassOfHeterogeneousArray(array.get());
    return array;
}

ArrayPtr omConstructObjectWithClient(COSInternedBase className, mxInputs arguments, const zobj::COSClient*) {
    const COSClass* objectClass = COSClass::getClass(className);
    if (!objectClass) return nullptr;
    // The array comes first: running out of memory must not leave an object that the caller never gets.
    ArrayPtr result = omCreateZOBJMatrix(1, 1, className);
    COSInterfacePtr object = objectClass->construct(arguments);
    if (!object) return nullptr;
    omSetArrayElement(result.get(), 0, std::move(object));
    return result;
}

bool omCallMethod(COSInternedBase className, COSInternedBase method, const zobj::COSClient*, int nlhs,
                  mxArray** plhs, mxInputs inputs) {
    const COSClass* objectClass = COSClass::getClass(className);
    const Method* found = objectClass ? objectClass->findMethod(method) : nullptr;
    return found && found->invoke(nlhs, plhs, inputs);
}

ArrayPtr mxGetProperty(const mxArray* array, std::size_t index, std::string_view name) {
    const COSInterfacePtr object = omGetArrayElement(array, index);
    const zobj::COSPropInfo* property =
        object ? object->findProperty(zobj::internal::findInterned(name)) : nullptr;
    return property ? property->getDataType()->backward(object->getValue(*property)) : nullptr;
}

void mxSetProperty(const mxArray* array, std::size_t index, std::string_view name, const mxArray* value) {
    const COSInterfacePtr object = omGetArrayElement(array, index);
    if (!object) failWrongClass(array, "an object");
    const zobj::COSPropInfo* property = object->findProperty(zobj::internal::findInterned(name));
    if (!property) zobj::failNoSuchProperty(object->getClass(), name);
    object->setValue(*property, property->getDataType()->forward(value, property));
}
