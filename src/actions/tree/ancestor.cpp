// ancestor, and its lookup for objects of the class-object system.
#include "actions/tree/ancestor.h"

#include <corvana/class_builder.h>
#include <corvana/string_array.h>
#include <corvana/tree.h>
#include <corvana/values.h>
#include <corvana/vqutils.h>

#include "bridge/handles.h"

using zobj::COSClass;
using zobj::COSInterfacePtr;

namespace vqbuiltins::ancestor {

// Sorts the classes into the few kinds that matter here. Both floating-point classes are numeric,
// while integer classes fall under `other`.
ArgumentKind getHandleArgumentKind(const mxArray* array) {
    switch (mxGetClassID(array)) {
        case mxClassID::opaque:
        case mxClassID::object: return ArgumentKind::object;
        case mxClassID::cell: return ArgumentKind::cell;
        case mxClassID::character: return ArgumentKind::text;
        case mxClassID::float64:
        case mxClassID::float32: return ArgumentKind::numeric;
        default: return ArgumentKind::other;
    }
}

// Raises an error for a true matrix, such as 2 by 2, but lets scalars and vectors such as 1 by 3
// through. False means a kind that cannot hold handles, for which findObjectAncestors returns an
// empty result instead of an error.
bool checkHandleArgument(const mxArray* handles) {
    if (mxGetM(handles) >= 2 && mxGetN(handles) >= 2) raiseError<Assert>();
    const ArgumentKind kind = getHandleArgumentKind(handles);
    return kind == ArgumentKind::object || kind == ArgumentKind::numeric;
}

std::string typeNameOf(const mxArray* array) {
    std::optional<std::string> name = mxArrayToString(array);
    if (!name) raiseError<NoAncestorSpecified>();
    return std::move(*name);
}

namespace {

// One way to search: the text that selects it, the function that walks up the tree, and the flag
// handed to that function as its last argument.
struct Search {
    std::string_view option;
    COSInterfacePtr (*find)(const COSInterfacePtr&, const vqutils::ClassList&, bool);
    bool nodes;
};

// Kept out of the table below, so that it is used only when the third argument is left out and
// cannot be selected by text.
constexpr Search plainSearch{"", vqutils::getAncestor, false};
constexpr Search searchOptions[] = {
    {"toplevel", vqutils::getTopLevelAncestor, false},
    {"node", vqutils::getAncestor, true},
    {"toplevelnode", vqutils::getTopLevelAncestor, true},
};

const Search& searchFor(const mxArray* option) {
    if (!Talvenor::String::isNonMissingScalarText(option)) raiseError<InvalidArgument>();
    const std::string text = graphics::datatype::utils::getStdStringFromTextMxArray(option);
    // The match is exact and respects case: "node" is found but "Node" raises the error, unlike
    // type names, which are lower-cased before the lookup.
    const Search* search = std::ranges::find(searchOptions, text, &Search::option);
    if (search == std::end(searchOptions)) raiseError<InvalidArgument>();
    return *search;
}

/// Empty for a name without a package.
std::string_view packageOf(std::string_view qualifiedName) {
    // "a.b.C" gives "a.b". For "C" there is no dot, and the length of 0 gives the empty package.
    const std::size_t dot = qualifiedName.rfind('.');
    return qualifiedName.substr(0, dot == std::string_view::npos ? 0 : dot);
}

const COSClass* findClassByQualifiedName(std::string_view name) {
    const zobj::COSPackage* package = zobj::COSPackage::getNamespace(internNameIfNotEmpty(packageOf(name)));
    // Without a dot, rfind gives npos, and adding 1 wraps it to 0, so the whole name is looked up.
    // An unknown package gives null.
    return package ? package->findClass(name.substr(name.rfind('.') + 1)) : nullptr;
}

vqutils::ClassList typeNameToClasses(std::string_view name) {
    // A qualified name always yields one entry, which is null if the class is not found. Its case
    // is kept, while short names are lower-cased for the map.
    if (name.find('.') != std::string_view::npos) return {findClassByQualifiedName(name)};
    vqutils::ClassList classes;
    // One short name can stand for several classes, and all of them are searched for. A name that
    // the map lacks adds nothing and raises no error.
    const auto [first, last] =
        vqdatatypes::typemap::getMergedObjectAndUIComponentTypeMap().equal_range(utLowerCase(name));
    for (auto entry = first; entry != last; ++entry)
        classes.push_back(findClassByQualifiedName(entry->second));
    return classes;
}

/// `types` is a character array or a cell array.
vqutils::ClassList parseAncestorTypes(const mxArray* types) {
    if (!mxIsCell(types)) return typeNameToClasses(typeNameOf(types));
    vqutils::ClassList classes;
    for (std::size_t k = 0; k < numberOfElements(types); ++k) {
        const mxArray* type = mxGetCell(types, k);
        // A cell without content is rejected like one of the wrong type, before typeNameOf could
        // read it.
        if (!type || !mxIsChar(type)) raiseError<InvalidSecondInputArgumentType>();
        // The classes of all names go into one flat list, so an ancestor may match any of the
        // names.
        std::ranges::copy(typeNameToClasses(typeNameOf(type)), std::back_inserter(classes));
    }
    return classes;
}

/// The gateway has converted numeric handles by now.
std::vector<COSInterfacePtr> collectAncestorSearchObjects(const mxArray* handles) {
    const std::span<const COSInterfacePtr> objects = omGetArrayElements(handles);
    return {objects.begin(), objects.end()};
}

// Classes in a package need a Parent property to be searched from; those without a package are
// accepted as they are.
bool isSearchable(const COSInterfacePtr& object) {
    return object && !object->isDeleted() &&
           (packageOf(object->getClass().getName()).empty() || object->findProperty("Parent"_name));
}

// True when every ancestor found belongs to the class that numeric results need. Searches that
// found nothing do not count against it, but a single ancestor of another class does, and so does
// a missing class.
bool haveNumericForm(const std::vector<COSInterfacePtr>& ancestors) {
    const COSClass* numeric = findClassByQualifiedName(numericResultClass);
    return numeric && std::ranges::all_of(ancestors, [&](const COSInterfacePtr& found) {
               return !found || found->getClass().isA(numeric);
           });
}

ArrayPtr makeAncestorResult(const std::vector<COSInterfacePtr>& ancestors, bool numericForm) {
    return shapeResult(ancestors, [numericForm](const COSInterfacePtr& found) {
        // Only an ancestor that was found can be returned as an object. A null one takes the path
        // below even when objects are wanted.
        if (found && !numericForm) return omCreateZOBJScalar(found);
        const double handle = graphics::datatype::convertCOSInterfaceToHandle(found);
        // An ancestor without a handle becomes an empty matrix, not a number that a caller could
        // take for a handle.
        return handle == graphics::datatype::noHandle ? mxCreateDoubleMatrix(0, 0)
                                                      : mxCreateDoubleScalar(handle);
    });
}

ArrayPtr findObjectAncestors(Arguments args) {
    const mxArray* handles = args[0];
    if (!checkHandleArgument(handles)) return mxCreateDoubleMatrix(0, 0);
    bool keepsObjects = false;
    // The test for searchability and the choice to keep objects apply to a single handle only; a
    // vector goes straight on to the search.
    if (mxIsScalar(handles)) {
        const COSInterfacePtr object = omGetArrayElement(handles, 0);
        if (!isSearchable(object)) return mxCreateDoubleMatrix(0, 0);
        keepsObjects = packageOf(object->getClass().getName()) == objectResultPackage;
    }

    // Strings are turned into character or cell arrays first, so that the code below has only
    // these two forms to handle.
    const ArrayPtr types = graphics::datatype::utils::qzStringToMxArray(args[1]);
    if (!mxIsChar(types.get()) && !mxIsCell(types.get())) raiseError<InvalidSecondInputArgumentType>();
    const Search& search = args.size() == 3 ? searchFor(args[2]) : plainSearch;
    const vqutils::ClassList classes = parseAncestorTypes(types.get());

    // Holds one entry per input, in the same order, with null where nothing was found, so each
    // result can be matched to its handle.
    std::vector<COSInterfacePtr> ancestors;
    for (const COSInterfacePtr& object : collectAncestorSearchObjects(handles)) {
        ancestors.push_back(search.find(object, classes, search.nodes));
    }
    // Objects are kept if the single input belongs to the package that asks for it; otherwise
    // numbers are returned only if every ancestor found allows them.
    return makeAncestorResult(ancestors, !keepsObjects && haveNumericForm(ancestors));
}

void zobjAncestorWrapper(int, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    plhs[0] = findObjectAncestors(argumentsOf(nrhs, prhs)).release();
}

/// False when the numbers do not all name objects, and when the lookup fails in any way.
bool tryNumericHandles(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) try {
    const ArrayPtr objects = doubleHandlesToObjects(prhs[0]);
    // An empty conversion is reported as false rather than as an error, which lets ancestorWrapper
    // try the other lookup.
    if (mxIsEmpty(objects.get())) return false;
    std::vector<const mxArray*> args(prhs, prhs + nrhs);
    // Only the copied argument list is changed, so the caller still has the original numbers if
    // this fails. `objects` owns the converted array and must live until the call below returns.
    args[0] = objects.get();
    zobjAncestorWrapper(nlhs, plhs, nrhs, args.data());
    return true;
} catch (const std::exception&) {
    // Errors raised on purpose, such as for a bad option, are swallowed too; the fallback then
    // judges the arguments anew. Nothing is left in `plhs`, because zobjAncestorWrapper fills it
    // as its last step.
    return false;
}

}  // namespace
}  // namespace vqbuiltins::ancestor

void ancestorWrapper(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    using namespace vqbuiltins::ancestor;
    vqbuiltins::checkArgumentCounts(nlhs, 1, nrhs, 2, 3);
    // Null or empty handles give an empty result before the type and option are looked at, so
    // mistakes in those go unnoticed here.
    if (!prhs[0] || mxIsEmpty(prhs[0])) {
        plhs[0] = mxCreateDoubleMatrix(0, 0).release();
    } else if (omIsZOBJ(prhs[0])) {
        zobjAncestorWrapper(nlhs, plhs, nrhs, prhs);
    } else if (!mxIsDouble(prhs[0]) || !tryNumericHandles(nlhs, plhs, nrhs, prhs)) {
        yorrAncestorWrapper(nlhs, plhs, nrhs, prhs);
    }
}
