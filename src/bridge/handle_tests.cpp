/*
 * Decides for each element of an array whether it is a live handle. Objects, handles of the older
 * kind and plain numbers each have their own test, and both gateways start from an array of false
 * that the matching test fills, so a class without a test answers false throughout. isvqhandle
 * accepts graphics only and can also check a type name; ishandle is broader and accepts Java
 * objects too. The functions for arrays reduce the answers of isvqhandle to one. Some tests go
 * back to the host, so isvqhandle may be entered again during a call.
 */
#include "bridge/handle_tests.h"

#include <algorithm>
#include <functional>

#include <corvana/handle_table.h>
#include <corvana/interpreter.h>
#include <corvana/string_array.h>
#include <corvana/vqutils.h>
#include <corvana/yorr.h>

#include "bridge/frame.h"
#include "bridge/handles.h"

namespace vqbuiltins {
namespace {

/// Keeps errors from being recorded for a scope.
class ErrorModeGuard {
public:
    ErrorModeGuard() { matrix::setErrorMode(matrix::ErrorMode::quiet); }
    ErrorModeGuard(const ErrorModeGuard&) = delete;
    ErrorModeGuard& operator=(const ErrorModeGuard&) = delete;
    ~ErrorModeGuard() { matrix::setErrorMode(saved); }

private:
    // Initialized before the constructor's body runs, so it holds the mode from before the switch
    // to quiet. Nested guards therefore restore correctly.
    matrix::ErrorMode saved = matrix::getErrorMode();
};

bool isFullDouble(const mxArray* array) { return mxIsDouble(array) && !mxIsSparse(array); }
bool isGraphicsClass(const mxArray* array) { return mxIsA(array, "corvana.graphics.Graphics"); }

/// Sets each element of a logical array to what `test` says of its index.
void fillAnswers(mxArray* answers, const auto& test) {
    // `test` gets the linear index, so the shape of the array plays no part.
    const std::span<bool> elements = mxMutableElements<bool>(answers);
    for (std::size_t k = 0; k < elements.size(); ++k) elements[k] = test(k);
}

// ---- Objects ---------------------------------------------------------------------------------------------

bool matchesTypeName(const zobj::COSInterfacePtr& object, std::string_view typeName) {
    // A full class name settles it at once. Otherwise the lower-case name is looked up in a map
    // where one short name may stand for several classes, and being any of them is enough.
    if (object->isA(zobj::internal::findInterned(typeName))) return true;
    const auto [first, last] =
        vqdatatypes::typemap::getMergedObjectAndUIComponentTypeMap().equal_range(utLowerCase(typeName));
    return std::any_of(first, last, [&](const auto& entry) { return object->isA(internName(entry.second)); });
}

// The type name is considered last, so a deleted object or a placeholder fails whatever type is
// asked for. A null `typeName` accepts any graphics class.
bool isLiveGraphicsObject(const zobj::COSInterfacePtr& object, const mxArray* typeName) {
    if (!isInstanceOf(object, "corvana.graphics.Graphics"_name) || object->isDeleted() ||
        object->isA("corvana.graphics.GraphicsPlaceholder"_name)) {
        return false;
    }
    return !typeName ||
           matchesTypeName(object, graphics::datatype::utils::getStdStringFromTextMxArray(typeName));
}

// ---- Older objects ---------------------------------------------------------------------------------------

bool isOfOlderClass(const YRInterface& object, std::string_view fullName) {
    return YRClass::isa(object.getDatabaseClass(), YRApplication::getClassFromFullName(fullName));
}

// A name with a dot is taken as a full class name with its case kept; "Line" becomes "vq.line". If
// the class does not match, the object's "type" property may still match, ignoring case, and an
// object without that property fails.
bool yorrTypeTest(YRInterface& object, const mxArray* typeName) {
    const std::string text = mxArrayToStdString(typeName);
    const bool isFullName = text.find('.') != std::string::npos;
    if (isOfOlderClass(object, isFullName ? text : "vq." + utLowerCase(text))) return true;

    const YRPropInfo* property = object.getProperty("type");
    YRErrorStatus status;
    const std::optional<std::string> type =
        property ? mxArrayToString(object.getE(*property, status)) : std::nullopt;
    return type && utStrmatchi(*type, text);
}

// ---- Numeric handles -------------------------------------------------------------------------------------

/// A failure counts as no.
bool hostConfirms(mxInputs inputs) {
    // The call is trapped, so an error in the host becomes a status instead of an exception. Of
    // the answer only the first element counts, and it must be logical.
    corvana::Outputs<> answer;
    const int status =
        inCallFcnWithTrap(1, answer.slots(), static_cast<int>(inputs.size()), inputs.data(), "isvqhandle");
    return status == 0 && mxIsLogical(answer[0]) && !mxIsEmpty(answer[0]) && mxGetScalar(answer[0]) != 0;
}

bool isLegacyDoubleHandle(double value, const mxArray* typeName) {
    // Probing a number that is no handle is ordinary here, so its errors should leave no record.
    const ErrorModeGuard quiet;
    // If the number belongs to an older object, that object's answer is final and the newer route
    // is not tried.
    if (const YRInterfaceRef older = yriConvertHandleToYRInterface(value)) {
        return isYorrGraphicsObject(older.get(), typeName);
    }
    const ArrayPtr object = callGateway(double2zobj, {corvana::Value(value)});
    // Being a live handle is asked without the type first; the type is a second question, put only
    // when there is a name and it is a character array.
    if (mxIsEmpty(object.get()) || !hostConfirms({object.get()})) return false;
    return !typeName || (mxIsChar(typeName) && hostConfirms({object.get(), typeName}));
}

}  // namespace

bool isOlderObjectAlive(const YRInterface* object) { return object && object->isAlive(); }

// Life is tested before class and type, so a dead object is never asked for its properties.
bool isYorrGraphicsObject(YRInterface* object, const mxArray* typeName) {
    if (!isOlderObjectAlive(object) || !isOfOlderClass(*object, "vq.GObject")) return false;
    return !typeName || (mxIsChar(typeName) && yorrTypeTest(*object, typeName));
}

// Calls the library's own gateway directly, whereas hostConfirms goes through the interpreter by
// name.
ArrayPtr callIsvqhandle(const mxArray* array) { return callGateway(isvqhandle, {array}); }

// An array of graphics objects passes whatever its elements are, so its class is asked first.

bool isLiveGraphicsArray(const mxArray* array) {
    // An empty array needs its own test, because all_of is true when there is nothing to check. An
    // empty array of graphics class still passes.
    return isGraphicsClass(array) ||
           (!mxIsEmpty(array) &&
            std::ranges::all_of(mxGetLogicals(callIsvqhandle(array).get()), std::identity()));
}

// any_of is false for no elements, so an empty array needs no test of its own here.
bool containsLiveGraphicsHandle(const mxArray* array) {
    return isGraphicsClass(array) ||
           std::ranges::any_of(mxGetLogicals(callIsvqhandle(array).get()), std::identity());
}

// Only a single handle can pass by its answer: two live numbers give two answers, which are no
// logical scalar.
bool isGraphicsHandleOrObject(const mxArray* array) {
    return isGraphicsClass(array) || mxIsLogicalScalarTrue(callIsvqhandle(array).get());
}

}  // namespace vqbuiltins

using namespace vqbuiltins;

void ishandle(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    checkArgumentCounts(nlhs, 1, nrhs, 1, 1);
    const mxArray* values = prhs[0];
    // Objects are left to the host's isvqhandle, which stores the output itself. An empty object
    // array goes on and gets an empty answer below.
    if (omIsZOBJ(values) && !mxIsEmpty(values)) {
        inCallFcn(nlhs, plhs, nrhs, prhs, "isvqhandle");
        return;
    }

    ArrayPtr answers = mxCreateLogicalMatrix(mxGetM(values), mxGetN(values));
    if (isFullDouble(values)) {
        // Fetched once, so all elements are looked up in the same context.
        const int context = graphics_util::getContextIndex();
        fillAnswers(answers.get(), [&](std::size_t k) {
            const std::complex<double> number = mxGetNumber(values, k);
            // A positive imaginary part rules a number out: 3+1i fails, while 3 and 3-1i are
            // looked up by their real part. A NaN imaginary part fails here but passes the
            // corresponding test in isvqhandle.
            return number.imag() <= 0 && handle2pointer(number.real(), context) != nullptr;
        });
    } else if (mxIsA(values, "java")) {
        fillAnswers(answers.get(), [](std::size_t) { return true; });
    } else if (isOlderHandleArray(values)) {
        fillAnswers(answers.get(),
                    [&](std::size_t k) { return isOlderObjectAlive(yriGetArrayElements(values)[k].get()); });
    }
    plhs[0] = answers.release();
}

void isvqhandle(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    checkArgumentCounts(nlhs, 1, nrhs, 1, 2);
    const mxArray* values = prhs[0];
    const mxArray* typeName = nrhs == 2 ? prhs[1] : nullptr;
    // Callers may rely on the difference: a single number may be sparse, and several may be complex.
    const bool holdsNumericHandles =
        mxIsScalar(values) ? mxIsDouble(values) && !mxIsComplex(values) : isFullDouble(values);

    // Keeps every dimension of the input, so a 2-by-3-by-4 array gets answers of that shape;
    // ishandle builds a matrix instead.
    ArrayPtr answers = mxCreateNumericArray(mxGetDimensions(values), mxClassID::logical);
    if (omIsZOBJ(values)) {
        fillAnswers(answers.get(), [&](std::size_t k) {
            return isLiveGraphicsObject(omGetArrayElement(values, k), typeName);
        });
    } else if (holdsNumericHandles) {
        fillAnswers(answers.get(), [&](std::size_t k) {
            const std::complex<double> number = mxGetNumber(values, k);
            // The imaginary part is tested first, which spares such a number the search among
            // older objects and the calls to the host.
            return !(number.imag() > 0) && isLegacyDoubleHandle(number.real(), typeName);
        });
    } else if (isOlderHandleArray(values)) {
        fillAnswers(answers.get(), [&](std::size_t k) {
            return isYorrGraphicsObject(yriGetArrayElements(values)[k].get(), typeName);
        });
    }
    plhs[0] = answers.release();
}
