// Checks of property names and values on behalf of host-language code.
#include <vector>

#include <corvana/string_array.h>
#include <corvana/vqutils.h>

#include "bridge/frame.h"
#include "bridge/handles.h"

namespace vqbuiltins {
namespace {

using InvalidClassName = Message<"CORVANA:vqutils", "InvalidClassName", Text>;

std::vector<std::string> readNames(const mxArray* strings) {
    std::vector<std::string> names;
    for (const Talvenor::String::Element& element : Talvenor::String::getString(strings)) {
        // One missing element rejects the whole array, before any name is looked up.
        if (!element) throwMissingNotSupported();
        names.push_back(fl::i18n::to_string(*element));
    }
    return names;
}

/// Empty for a name that the class does not have, unless that is to throw.
std::string_view completeName(const zobj::COSClass& objectClass, std::string_view name, bool throwOnInvalid) {
    const zobj::COSPropInfo* property = vqutils::getAmbiguousMatchingPropInfo(&objectClass, name);
    // A default name is returned as typed, but only for classes with this mixin; for others it is
    // treated like any other name. The result is then a view of the argument, so the caller's text
    // must outlive it.
    if (objectClass.isA("corvana.mixin.internal.DefaultFactoryPropHandler"_name) &&
        vqutils::DefaultPropString::isDefaultProp(name)) {
        return name;
    }
    if (property) return property->getName();
    if (throwOnInvalid) throwError<InvalidProperty>(name, objectClass.getName());
    return {};
}

bool fitsGraphicsProperty(const mxArray* value, std::string_view className) {
    // An empty double or placeholder passes for any class name, before the class is compared.
    if (mxIsEmpty(value) && (mxIsA(value, "corvana.graphics.GraphicsPlaceholder") || mxIsDouble(value)))
        return true;
    if (mxIsA(value, className)) return true;
    if (!mxIsDouble(value) || !mxIsScalar(value)) return false;
    // With handle conversion off, a double scalar passes without a lookup; with it on, the number
    // must belong to an object that is not deleted.
    if (!handleConversion()) return true;
    // A numeric handle passes whatever the class of its object is.
    const zobj::COSInterface* object = objectForHandle(mxGetScalar(value));
    return object && !object->isDeleted();
}

}  // namespace

void validatePartialPropertyNames(int nlhs, ArrayPtr plhs[], int nrhs, const mxArray* prhs[]) {
    checkArgumentCounts(nlhs, 1, nrhs, 2, 3);
    // Throwing is the default: only a third argument that is not a true logical scalar turns it
    // off, and unknown names then come back as empty text.
    const bool throwOnInvalid = nrhs < 3 || mxIsLogicalScalarTrue(prhs[2]);
    const std::string className = fl::i18n::codecvt_ustring_to_ascii(getTextView(prhs[0], true));
    const ArrayPtr given = Talvenor::String::mustBeString(prhs[1]);
    const std::vector<std::string> names = readNames(given.get());

    const zobj::COSClass* objectClass = zobj::COSClass::getClass(zobj::internal::findInterned(className));
    if (!objectClass) throwError<InvalidClassName>(className);

    std::vector<Talvenor::String::Element> completed;
    completed.reserve(names.size());
    for (const std::string& name : names) {
        completed.emplace_back(fl::i18n::to_ustring(completeName(*objectClass, name, throwOnInvalid)));
    }
    // Each name has added exactly one element, an empty one if it is unknown, so the result can
    // take the shape of the input with every answer in its name's place.
    plhs[0] = Talvenor::String::createStringArray(mxGetDimensions(given.get()), std::move(completed));
}

}  // namespace vqbuiltins

void validateGraphicsProperty(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    using namespace vqbuiltins;
    checkArgumentCounts(nlhs, 1, nrhs, 2, 2);
    plhs[0] = mxCreateLogicalScalar(fitsGraphicsProperty(prhs[0], matrix::get_string(prhs[1]))).release();
}
