// vqcastvalue: converts a value as a property of a named type would.
#include <corvana/zobj.h>

#include "bridge/frame.h"

namespace vqbuiltins {
namespace {

using BadTypeName = Message<"CORVANA:vq", "BadTypeName">;
using BadConvertMethod = Message<"CORVANA:vq", "badconvertmethod">;
using InvalidValue = Message<"CORVANA:vqcastvalue", "invalidvalue">;

using zobj::COSTypeConversion;
using zobj::COSTypeRepository::getConversion;
// A text that was never interned names no type and no class.
using zobj::internal::findInterned;

/// A type as users write it: a name, perhaps followed by a space and a shape such as "scalar" or "vector".
struct TypeText {
    // "double" gives the base "double" and is scalar; "double scalar" splits at the space and is
    // scalar too; "double vector" leaves " vector" and is not. `base` must stay declared before
    // `isScalar`, whose initializer reads it.
    explicit TypeText(std::string_view text)
        : base(text.substr(0, text.find(' '))),
          isScalar(base == text || text.substr(base.size()) == " scalar") {}

    // Borrowed from the constructor's text, which must outlive this object.
    std::string_view base;
    bool isScalar;
};

// Converts the value to the stored form and back again, so the caller gets what the type makes of
// it. A failure on the way in becomes InvalidValue; one on the way back passes through unchanged.
ArrayPtr castToType(const zobj::COSDataType& type, const COSTypeConversion& conversion,
                    const mxArray* value) {
    zobj::COSValue converted;
    try {
        converted = conversion.forward(value);
    } catch (const std::exception&) {
        raiseError<InvalidValue>();
    }
    // A null result is refused for a reference type only; for the other kinds it goes on to
    // `backward`.
    if (!converted && type.kind() == zobj::COSDataType::Kind::reference) raiseError<InvalidValue>();
    return conversion.backward(converted);
}

// Prefers the class's own conversion method. Without one it makes the same round trip as
// castToType, but lets the conversion's errors through as they are.
ArrayPtr castToClass(const TypeText& type, const COSTypeConversion& conversion, const mxArray* value) {
    const zobj::COSInternedBase methodName = "convertFromCORVANAArray"_name;
    const zobj::COSClass* targetClass = zobj::COSClass::getClass(findInterned(type.base));
    const corvana::Method* method = targetClass ? targetClass->findMethod(methodName) : nullptr;
    if (!method) return conversion.backward(conversion.forward(value));
    // The method is called by class name with no object to act on, so it has to be static.
    if (!method->isStatic()) raiseError<BadConvertMethod>();

    corvana::Outputs<> converted;
    try {
        omCallMethod(targetClass->getInternedName(), methodName, COSGetPublicClient(), 1, converted.slots(),
                     {value, corvana::Value(type.isScalar)});
    } catch (const std::exception&) {
        raiseError<InvalidValue>();
    }
    if (!converted[0]) raiseError<InvalidValue>();
    return converted.take();
}

ArrayPtr castValue(std::string_view text, const mxArray* value) {
    const TypeText type(text);
    const zobj::COSDataTypePtr dataType = zobj::COSTypeRepository::getType(findInterned(text));
    const COSTypeConversion* conversion = getConversion("any"_name, findInterned(text));
    // The class is looked up by the base name, the type and its conversion by the whole text. A
    // class whose text has no conversion of its own is therefore still accepted and uses the one
    // from "any" to "any".
    if (mxFindClass(type.base)) {
        return castToClass(type, conversion ? *conversion : *getConversion("any"_name, "any"_name), value);
    }
    if (!dataType || !conversion) raiseError<BadTypeName>();
    return castToType(*dataType, *conversion, value);
}

}  // namespace
}  // namespace vqbuiltins

void vqcastvalue(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    using namespace vqbuiltins;
    plhs[0] = nullptr;
    checkArgumentCounts(nlhs, 1, nrhs, 2, 2);
    if (!mxIsChar(prhs[0])) raiseError<BadTypeName>();
    plhs[0] = castValue(mxArrayToStdString(prhs[0]), prhs[1]).release();
}
