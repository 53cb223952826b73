// The ancestor lookup for handles of the older object system.
#include <corvana/values.h>
#include <corvana/yorr.h>

#include "actions/tree/ancestor.h"
#include "bridge/handles.h"

namespace vqbuiltins::ancestor {
namespace {

using Handles = std::vector<YRInterfaceRef>;
using Classes = std::vector<const YRClass*>;

// The bare name vqhandle is accepted as a short form; other names are looked up as they stand and
// need their package.
const YRClass* yorrClassFromTypeName(std::string_view name) {
    return YRApplication::getClassFromFullName(utStrmatchi(name, "vqhandle") ? "vq.vqhandle" : name);
}

// Cells that are missing or hold no character array are passed over, so {"vq.axes", 3} yields one
// class. An empty list matches nothing, and the search then finds no ancestor.
Classes parseYorrAncestorTypes(const mxArray* types) {
    if (!mxIsCell(types)) return {yorrClassFromTypeName(typeNameOf(types))};
    Classes classes;
    for (std::size_t k = 0; k < numberOfElements(types); ++k) {
        const mxArray* type = mxGetCell(types, k);
        if (type && mxIsChar(type)) classes.push_back(yorrClassFromTypeName(typeNameOf(type)));
    }
    return classes;
}

// A null reference does not count as destroyed, so it survives the filter in collectYorrHandles.
bool isDestroyed(const YRInterfaceRef& object) { return object && object->isDestroyed(); }

/// A destroyed object is left out, as the number of one names nothing. None at all when a number is negative.
Handles collectYorrHandles(const mxArray* array) try {
    if (isOlderHandleArray(array)) {
        Handles handles = YRInterfaceVectorType::fromArray(array);
        std::erase_if(handles, isDestroyed);
        return handles;
    }
    if (!mxIsDouble(array)) return {};
    Handles handles;
    for (const double number : corvana::toNumbers(array)) {
        // One negative number discards what was already collected: [h, -1] gives an empty list,
        // not h alone.
        if (number < 0) return {};
        // Numbers that name no object are skipped, so the list may be shorter than the array.
        if (YRInterface* object = yriConvertHandleToYRInterface(number)) handles.emplace_back(object);
    }
    return handles;
} catch (const yorr::ErrorIdException&) {
    // An error while converting also counts as holding no handles, so callers see an empty list
    // and no exception.
    return {};
}

// The Parent property may hold an object or a number, and reading it through collectYorrHandles
// covers both. A missing property, a destroyed parent or anything but exactly one parent gives
// null, which ends the climb.
YRInterfaceRef getYorrParent(YRInterface& object) {
    const YRPropInfo* property = object.getDatabaseClass()->findProperty("Parent");
    const corvana::Value value = property ? object.get(*property) : corvana::Value();
    const Handles parents = value ? collectYorrHandles(value) : Handles();
    return parents.size() == 1 ? parents.front() : nullptr;
}

// The climb starts at the object itself, which can therefore be its own ancestor. Normally the
// first match ends it. With topLevel it runs to the root and keeps the last match: if a and its
// grandparent c both match, the result is a without topLevel and c with it.
YRInterfaceRef findYorrAncestor(YRInterfaceRef object, const Classes& classes, bool topLevel) {
    const auto matches = [&](const YRClass* wanted) {
        return YRClass::isa(object->getDatabaseClass(), wanted);
    };
    YRInterfaceRef found;
    for (; object; object = getYorrParent(*object)) {
        if (std::ranges::none_of(classes, matches)) continue;
        found = object;
        if (!topLevel) break;
    }
    return found;
}

// True for a single object of the package only; an array of several objects may still be answered
// with numbers.
bool keepsObjects(const mxArray* handles) {
    const std::span<const YRInterfaceRef> objects = yriGetArrayElements(handles);
    return objects.size() == 1 && objects[0] &&
           objects[0]->getDatabaseClass()->getPackageName() == objectResultPackage;
}

// The form is chosen for the whole result: one ancestor outside the numeric class turns all of
// them into objects. Missing ancestors, stored as null, do not count against it.
bool haveNumericForm(const Handles& ancestors) {
    const YRClass* numeric = YRApplication::getClassFromFullName(numericResultClass);
    return numeric && std::ranges::all_of(ancestors, [&](const YRInterfaceRef& found) {
               return !found || YRClass::isa(found->getDatabaseClass(), numeric);
           });
}

ArrayPtr makeYorrAncestorResult(const Handles& ancestors, bool numericForm) {
    return shapeResult(ancestors, [numericForm](const YRInterfaceRef& found) {
        // Null has no handle number to read, so it is converted as an object even in the numeric
        // form.
        return found && numericForm ? mxCreateDoubleScalar(found->getHandleNumber())
                                    : YRInterfaceType::toArray(found);
    });
}

ArrayPtr findOlderAncestors(Arguments args) {
    // The gateway is exported, so it may be reached without the counts having been checked.
    if (args.size() < 2) matrix::detail::error_minrhs();
    if (!checkHandleArgument(args[0])) return mxCreateDoubleMatrix(0, 0);
    if (!mxIsChar(args[1]) && !mxIsCell(args[1])) raiseError<InvalidSecondInputArgumentType>();
    const bool topLevel = args.size() == 3;
    if (topLevel && mxArrayToString(args[2]) != "toplevel") raiseError<InvalidArgument>();

    const Classes classes = parseYorrAncestorTypes(args[1]);
    Handles ancestors;
    for (const YRInterfaceRef& object : collectYorrHandles(args[0])) {
        YRInterfaceRef found = findYorrAncestor(object, classes, topLevel);
        // With "toplevel" a miss is kept as null, so entries stay in step with the collected
        // handles. Without it misses are dropped. If only the second of two objects has a match,
        // the result is two cells in the first case and the bare ancestor in the second.
        if (found || topLevel) ancestors.push_back(std::move(found));
    }
    return makeYorrAncestorResult(ancestors, !keepsObjects(args[0]) && haveNumericForm(ancestors));
}

}  // namespace
}  // namespace vqbuiltins::ancestor

void yorrAncestorWrapper(int, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    plhs[0] = vqbuiltins::ancestor::findOlderAncestors(vqbuiltins::argumentsOf(nrhs, prhs)).release();
}
