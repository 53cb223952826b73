// copyobj and cloneobj.
#include <vector>

#include <corvana/copying.h>
#include <corvana/string_array.h>
#include <corvana/values.h>

#include "bridge/frame.h"
#include "bridge/handles.h"

using namespace vqbuiltins;
using corvana::Value;
using zobj::COSInterfacePtr;

namespace {

using BadConversionFromDouble = Message<"CORVANA:copyobj", "BadConversionFromDouble">;
using CopyobjFailed = Message<"CORVANA:copyobj", "CopyobjFailed", Text>;
using CannotCreateCopyOfInvalidHandle = Message<"CORVANA:vq:g_object", "CannotCreateCopyOfInvalidHandle">;
using ArrayMustBeRowOrColumnVector = Message<"CORVANA:vq:clonetree", "ArrayMustBeRowOrColumnVector">;
using HandleTypeMustBeProvided = Message<"CORVANA:vq:clonetree", "HandleTypeMustBeProvided">;
using UndefinedMethod = Message<"CORVANA:vqcopy", "UndefinedMethod", Text>;
using ScalarOutputRequired = Message<"CORVANA:vqcopy", "ScalarOutputRequired">;
using WrongReturnClass = Message<"CORVANA:vqcopy", "WrongReturnClass">;

using Objects = std::vector<COSInterfacePtr>;

/// Empty for an array that holds neither doubles nor objects.
Objects graphicsObjectListFromArray(const mxArray* array) {
    // For an array of objects this copy is the whole result. Numeric handles are looked up one by
    // one below.
    const std::span<const COSInterfacePtr> elements = omGetArrayElements(array);
    Objects objects(elements.begin(), elements.end());
    if (!mxIsDouble(array)) return objects;
    for (const double handle : corvana::toNumbers(array)) {
        // The test reads the entry just stored, so a number that names no object raises here and a
        // list built from doubles holds no null.
        if (!objects.emplace_back(objectForHandle(handle))) raiseError<BadConversionFromDouble>();
    }
    return objects;
}

// Runs over the whole list before any copying starts, so one bad element stops the call with
// nothing copied yet.
void validateObjectsToCopy(const Objects& objects) {
    for (const COSInterfacePtr& object : objects) {
        // Null and invalid objects must be refused first, since the next test calls through the
        // pointer and asks for its class.
        if (!object || object->isInvalid()) raiseError<CannotCreateCopyOfInvalidHandle>();
        // The root is refused by name. Other objects must be graphics and their class must have a
        // Parent property, or the message names that class.
        if (object->isA("corvana.ui.Root"_name) || !object->isA("corvana.graphics.Graphics"_name) ||
            !object->getClass().findProperty("Parent"_name)) {
            raiseError<CopyobjFailed>(object->getClass().getName());
        }
    }
}

// The text test runs first, so the text is read only from a single, non-missing string. Any other
// third argument is simply not the option.
bool isLegacyOption(const mxArray* option) {
    return Talvenor::String::isNonMissingScalarText(option) && getTextView(option, true) == u"legacy";
}

/// Copies nothing. The conversions raise for what could never be handles.
void copyobjEmptyInputs(int nlhs, mxArray* plhs[], const mxArray* objects, const mxArray* parents) {
    // Both conversions run before either result is used, so a bad parent argument raises even when
    // the list of originals is empty.
    const bool noObjects = mxIsEmpty(mxMustBeFullDouble(objects).get());
    const bool noParents = mxIsEmpty(mxMustBeFullDouble(parents).get());
    if (nlhs > 0 && (noObjects || noParents)) plhs[0] = mxCreateDoubleMatrix(0, 0).release();
}

// Turns the print state on for a scope and puts back what was there before. Nested guards work:
// the inner one restores true, and the outer one restores the first value. Copying is deleted
// because a second destructor would write the saved value again.
class CopyobjForPrintStateScopeGuard {
public:
    CopyobjForPrintStateScopeGuard() { GraphicsState::vqSetCopyobjForPrint(true); }
    CopyobjForPrintStateScopeGuard(const CopyobjForPrintStateScopeGuard&) = delete;
    CopyobjForPrintStateScopeGuard& operator=(const CopyobjForPrintStateScopeGuard&) = delete;
    ~CopyobjForPrintStateScopeGuard() { GraphicsState::vqSetCopyobjForPrint(saved); }

private:
    // This initializer runs before the constructor body, so it captures the state before the body
    // sets it to true.
    bool saved = GraphicsState::vqIsCopyobjForPrint();
};

// Copies one object through the copy method of its own class, so a class decides how it is
// duplicated. What the method returns is checked before it is used: it must be one element of the
// same class as the original.
COSInterfacePtr callCopyMethod(const COSInterfacePtr& object, const zobj::COSClient* client) {
    const zobj::COSInternedBase className = object->getClass().getInternedName();
    corvana::Outputs<> copy;
    if (!omCallMethod(className, "copy"_name, client, 1, copy.slots(), {Value(object)}))
        raiseError<UndefinedMethod>(className.text());
    if (!copy[0] || !mxIsScalar(copy[0])) raiseError<ScalarOutputRequired>();
    // The names must be equal, so an object of a derived class is refused as well.
    if (mxGetClassName(copy[0]) != className.text()) raiseError<WrongReturnClass>();
    return omGetArrayElement(copy[0], 0);
}

// Visible is switched off first, so the later changes act on a figure that is already hidden.
void hideFromUser(const Value& figure) {
    for (const std::string_view property : {"Visible", "HandleVisibility", "IntegerHandle"}) {
        mxSetProperty(figure, 0, property, Value("off"));
    }
    mxSetProperty(figure, 0, "WindowStyle", Value("normal"));
}

}  // namespace

void copyobjWrapper(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    // The option counts only in third place. With it, three arguments are checked as two and pass.
    // With any other third argument the count stays three and the check raises.
    const bool legacy = nrhs == 3 && isLegacyOption(prhs[2]);
    checkArgumentCounts(nlhs, 1, legacy ? 2 : nrhs, 2, 2);
    const mxArray* originals = prhs[0];
    // Text given as the parent is converted to an array of another kind first. With the legacy
    // option it is passed on as it came.
    const Value targets = !legacy && Talvenor::String::isScalarText(prhs[1])
                              ? Value(graphics::datatype::utils::qzStringToMxArray(prhs[1]))
                              : Value(prhs[1]);
    // Originals that are neither doubles nor objects take this way out too, so that the conversion
    // to double can raise for them. Past this point both arrays have elements.
    if (mxIsEmpty(originals) || mxIsEmpty(targets) || (!mxIsDouble(originals) && !omIsZOBJ(originals)))
        return copyobjEmptyInputs(nlhs, plhs, originals, targets);

    // Parents are looked up before originals, so when both hold a bad number the parents' error is
    // the one raised. Only the originals are validated here; the parents go to the copy as they
    // were read.
    const Objects parents = graphicsObjectListFromArray(targets);
    const Objects objects = graphicsObjectListFromArray(originals);
    validateObjectsToCopy(objects);
    ArrayPtr copies = vqutils::CopyContext::doCopyObjects(objects, parents, legacy);
    // The copies are made even when no output was asked for. In that case only the array that
    // refers to them is dropped.
    if (nlhs > 0) plhs[0] = copies.release();
}

void cloneobjWrapper(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    checkArgumentCounts(nlhs, 1, nrhs, 1, 1);
    if (mxIsEmpty(prhs[0]) || !mxIsVector(prhs[0])) raiseError<ArrayMustBeRowOrColumnVector>();
    if (!mxIsA(prhs[0], "handle")) raiseError<HandleTypeMustBeProvided>();
    const Objects objects = graphicsObjectListFromArray(prhs[0]);

    // Set after the argument checks and held to the end of the function, so each copy method runs
    // with the print state on and an error part way still restores it.
    const CopyobjForPrintStateScopeGuard forPrint;
    Objects copies;
    for (const COSInterfacePtr& object : objects) {
        // A null element yields a null copy instead of being skipped, so copy k belongs to
        // original k.
        copies.push_back(object ? callCopyMethod(object, COSGetPublicClient()) : COSInterfacePtr());
        if (isInstanceOf(copies.back(), "corvana.ui.Figure"_name)) hideFromUser(copies.back());
    }
    // The result is a column whatever the input was: a 1-by-3 row of objects gives a 3-by-1 array.
    plhs[0] = omCreateZOBJColumn(copies, "corvana.mixin.Heterogeneous"_name).release();
}
