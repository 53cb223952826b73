#include "objects/objectfactory/object_factory.h"

#include <algorithm>

#include <corvana/class_builder.h>
#include <corvana/dispatcher.h>

#include "objects/creation_messages.h"
#include "objects/current_objects.h"

namespace vqbuiltins::objectfactory {
namespace {

using CannotFindParentForObject = Message<"CORVANA:vqbuiltins", "CannotFindParentForObject", Text>;

[[noreturn]] void throwErrorFindingClass(std::string_view name) {
    throw errorAs<ErrorFindingClass>("CORVANA:objectfactory:ErrorFindingClass", name);
}

}  // namespace

VQObjectFactory::VQObjectFactory(std::string package, std::string name)
    : packageName(std::move(package)), className(std::move(name)) {}

void VQObjectFactory::processArguments(ArgumentList& args) {
    resetFactoryState();
    parent = leadingParent = takeLeadingParentArgument(args);
    splitConvenienceAndPVArguments(args);
    if (selectExisting) return;

    validatePropertyValuePairs(commonPairs);
    resolveParent();
    doPostProcess(parent, perObjectPairs, commonPairs);
    buildObjectPropertyLists();
    for (PropertyList& list : objectPairs) normalizeParentPairs(list);
}

void VQObjectFactory::resetFactoryState() {
    currentObjectIndex = 0;
    selectExisting = false;
    commonPairs.clear();
    perObjectPairs.clear();
    objectPairs.clear();
}

Crvprotected_mxArray VQObjectFactory::takeLeadingParentArgument(ArgumentList& args) {
    if (!acceptLeadingParent || args.empty() || !args.front() || !doIsParentArgument(args.front())) return {};
    Crvprotected_mxArray leading = std::move(args.front());
    args.erase(args.begin());
    return leading;
}

void VQObjectFactory::splitConvenienceAndPVArguments(const ArgumentList& args) {
    PropertyList pairs;
    const std::size_t count = collectPropertyValuePairs(args, pairs);
    if (count < args.size()) {
        commonPairs = std::move(pairs);
        if (doFindClass()) findParentPropertyValue(commonPairs, parent);
    }
    doConvertArgumentsToPVPairsList(args, count);
}

void VQObjectFactory::resolveParent() {
    if (!perObjectPairs.empty()) findParentPropertyValue(perObjectPairs.front(), parent);
    findParentPropertyValue(commonPairs, parent);
    if (!parent) parent = doGetDefaultParent();
    if (!doIsValidParent(parent)) raiseError<CannotFindParentForObject>(className);
}

void VQObjectFactory::buildObjectPropertyLists() {
    objectPairs = std::move(perObjectPairs);
    if (objectPairs.empty()) objectPairs.emplace_back();
    for (PropertyList& list : objectPairs) {
        // With room for the parent, which goes in front.
        list.reserve(list.size() + commonPairs.size() + 2);
        list.insert(list.end(), commonPairs.begin(), commonPairs.end());
    }
}

void VQObjectFactory::normalizeParentPairs(PropertyList& list) {
    removePairs(list, "Parent");
    list.insert(list.begin(), {mxCreateString("Parent"), parent});
}

Crvprotected_mxArray VQObjectFactory::createCurrentObject() {
    if (const PropertyList* list = currentList(); list && !selectExisting) return doCreateObject(*list);
    const zobj::COSClass* objectClass = doFindClass();
    return objectClass ? omCreateZOBJMatrix(0, 1, objectClass->getInternedName()) : nullptr;
}

Crvprotected_mxArray VQObjectFactory::doGetDefaultParent() { return getOrCreateCurrentAxes(); }

bool VQObjectFactory::doIsParentArgument(const Crvprotected_mxArray& candidate) {
    const zobj::COSClass* arrayClass = zobj::COSClass::getClass(omGetCOSClassID(candidate.get()));
    return arrayClass && arrayClass->isA("corvana.graphics.Graphics"_name);
}

void VQObjectFactory::doPostProcess(const Crvprotected_mxArray&, const PropertyLists&, const PropertyList&) {}

Crvprotected_mxArray VQObjectFactory::doCreateObject(const PropertyList& pairs) {
    const zobj::COSInternedBase name = requireClass().getInternedName();
    const std::vector<const mxArray*> arguments = toArrayPointers(pairs);
    checkedSizeToInt(arguments.size());
    if (!zobj::COSClass::getClass(name)) throwErrorFindingClass(name.text());

    ArrayPtr object = omConstructObjectWithClient(name, arguments, COSGetPublicClient());
    if (!object) throw errorAs<ErrorCreatingObject>("CORVANA:objectfactory:ErrorCreatingObject", name.text());
    return object;
}

const zobj::COSClass* VQObjectFactory::doFindClass() {
    if (knownClass) return knownClass;
    const zobj::COSInternedBase package = internName(packageName);
    if (!zobj::COSPackage::getNamespace(package) && Crvdispatcher::getDispatcher()) {
        crvdLoadModuleForPackageOrClass(internName(joinQualifiedName(packageName, className)));
    }
    if (const zobj::COSPackage* found = zobj::COSPackage::getNamespace(package)) {
        knownClass = found->findClass(className);
    }
    return knownClass;
}

const zobj::COSClass& VQObjectFactory::requireClass() {
    const zobj::COSClass* objectClass = doFindClass();
    if (!objectClass) throwErrorFindingClass(joinQualifiedName(packageName, className));
    return *objectClass;
}

ArgumentList borrowArguments(int nrhs, const mxArray* const* prhs) {
    ArgumentList args(nrhs);
    std::ranges::transform(argumentsOf(nrhs, prhs), args.begin(), Crvprotected_mxArray::borrow);
    return args;
}

void runFactoryGateway(VQObjectFactory& factory, int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    ArgumentList args = borrowArguments(nrhs, prhs);
    factory.processArguments(args);
    storeIfRequested(nlhs, plhs, factory.createCurrentObject());
}

std::string joinQualifiedName(std::string_view package, std::string_view name) {
    return corvana::concat(package, package.empty() ? "" : ".", name);
}

}  // namespace vqbuiltins::objectfactory
