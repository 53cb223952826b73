// What graphics objects answer when asked whether they are live handles.
#include <algorithm>

#include <corvana/interpreter.h>
#include <corvana/machine.h>
#include <corvana/string_array.h>

#include "graphics/graphics_object.h"
#include "interpreter/functions.h"

using namespace corvana;

namespace {

/// The type is a class name or a value of "Type", in any case. Derived classes count as their bases.
bool isOfType(const GraphicsObject& object, std::string_view type) {
    // Climbs from the object's own class through the primary bases, so a value of "Type" matches
    // at whichever level it belongs to.
    for (const zobj::COSClass* each = &object.getClass(); each; each = each->primaryBase()) {
        const zobj::COSInternedBase ownType = graphicsTypeOf(*each);
        if (ownType && utStrmatchi(ownType.text(), type)) return true;
    }
    return object.isA(zobj::internal::findInterned(type));
}

// Answers element by element in a logical array of the first input's shape. Deleted objects,
// placeholders and elements that are no graphics objects give false.
void isvqhandleMethod(const Call& call) {
    call.expectInputs(1, 2);
    const auto isLive = [&](const zobj::COSInterfacePtr& element) {
        const GraphicsObject* object = asGraphics(element);
        // The null test has to come first. The type is read last, only for elements that have
        // passed the other tests.
        return object && !object->isDeleted() && !object->isA("corvana.graphics.GraphicsPlaceholder"_name) &&
               (call.size() == 1 || isOfType(*object, matrix::get_string(call[1])));
    };
    ArrayPtr answers = mxCreateNumericArray(mxGetDimensions(call[0]), mxClassID::logical);
    std::ranges::transform(omGetArrayElements(call[0]), mxMutableElements<bool>(answers.get()).begin(),
                           isLive);
    call.give(std::move(answers));
}

// Makes a function that insists on exactly this many inputs and hands them to isvqhandle by name.
// The count is captured by value because the function outlives this call.
Function isvqhandleTaking(std::size_t inputCount) {
    return [inputCount](const Call& call) {
        call.expectInputs(inputCount, inputCount);
        call.give(inCallForResult("isvqhandle", call.inputs()));
    };
}

const Module handleTests([] {
    zobj::extendClass(classes::graphics).method("isvqhandle", isvqhandleMethod);
    defineFunction("isvqhandlewoargs", isvqhandleTaking(1));
    defineFunction("isvqhandlewithargs", isvqhandleTaking(2));
});

}  // namespace
