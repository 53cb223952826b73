/*
 * Builds the helper classes that the factories of the header look up, and turns convenience
 * arguments into property lists. doFindClass drives the registration: it goes to helperClasses()
 * first and to vqClasses() only when that has no match. Both get their namespace from
 * announcedNamespace() and hand it TestClassInfo objects, each pairing a class name with a
 * function that fills a ClassBuilder. The two Greek factories share the table of letters, but one
 * spreads the arguments over the properties of one object and the other over several objects.
 */
#include "objects/objectfactory/test/test_objects.h"

#include <corvana/class_builder.h>
#include <corvana/values.h>

#include "bridge/properties.h"

using namespace corvana;
using zobj::ClassBuilder;
using zobj::COSPackage;

namespace vqbuiltins::objectfactory::test {
namespace {

// The order matters: NewGreekObjectFactory gives argument k to the letter at index k. The length,
// 24, is also its limit on arguments.
constexpr std::string_view greekLetters[] = {"Alpha", "Beta",    "Gamma",   "Delta", "Epsilon", "Zeta",
                                             "Eta",   "Theta",   "Iota",    "Kappa", "Lambda",  "Mu",
                                             "Nu",    "Xi",      "Omicron", "Pi",    "Rho",     "Sigma",
                                             "Tau",   "Upsilon", "Phi",     "Chi",   "Psi",     "Omega"};

class TestClassInfo final : public zobj::COSClassInfo {
public:
    using Members = void (*)(ClassBuilder&);

    // The name is kept as a view, so its text must outlive this object; the callers below pass
    // string literals.
    TestClassInfo(std::string_view className, Members classMembers)
        : name(className), members(classMembers) {}

    std::string_view getName() const override { return name; }
    std::string_view getDescription() const override { return "Helper test class"; }
    void define(ClassBuilder& builder) const override { members(builder); }
    bool isHandleCompatible() const override { return true; }

private:
    std::string_view name;
    Members members;
};

// The parser rejects a value by returning nullopt. An empty array passes whatever its class, which
// lets "Parent" be cleared.
zobj::COSDataTypePtr handleType() {
    const auto parser = [](const mxArray* array) {
        return mxIsEmpty(array) || omIsZOBJ(array) ? std::optional(zobj::COSValue(array)) : std::nullopt;
    };
    return types::define("handle", "an object, or empty", parser, zobj::COSDataType::Kind::container);
}

void setPairs(zobj::COSInterface& object, mxInputs pairs) {
    // Testing k + 1 keeps the read of the value in range. With five inputs k takes 0 and 2, and
    // the unpaired fifth is ignored.
    for (std::size_t k = 0; k + 1 < pairs.size(); k += 2)
        setObjectProperty(&object, nameText(pairs[k]), pairs[k + 1]);
}

void sharedMembers(ClassBuilder& builder) {
    builder.base("handle")
        .constructor(setPairs)
        .property("Parent", handleType(), empty())
        .property("Value", types::any(), empty())
        .property("ApplicationData", types::structure(), Value());
}

void plainMembers(ClassBuilder& builder) { builder.base("vqbuiltins_test.TestObject"); }

// The class adds only the method; "Value" comes from the base that plainMembers names. When the
// property gives nothing, the method returns without an output.
void doubleMembers(ClassBuilder& builder) {
    plainMembers(builder);
    builder.method("double", [](const Call& call) {
        const ArrayPtr value = mxGetProperty(call[0], 0, "Value");
        if (value) call.give(mxMustBeFullDouble(value.get()));
    });
}

void greekMembers(ClassBuilder& builder) {
    plainMembers(builder);
    for (const std::string_view letter : greekLetters) builder.property(letter, types::any(), empty());
}

// The announcement is printed only when the namespace has to be created, so a later lookup prints
// nothing.
COSPackage& announcedNamespace(std::string_view name, const char* announcement, const char* description) {
    if (COSPackage* existing = COSPackage::getNamespace(internName(name))) return *existing;
    utPrintf("%s", announcement);
    return COSPackage::addNamespace({std::string(name), description});
}

void add(COSPackage& package, std::string_view name, TestClassInfo::Members members) {
    package.registerClass(std::make_unique<TestClassInfo>(name, members));
}

const COSPackage& helperClasses() {
    COSPackage& package = announcedNamespace("vqbuiltins_test", "Creating vqbuiltins_test namespace\n",
                                             "This is the vqbuiltins_test ZOBJ class namespace.");
    // TestObject comes first because the other classes, in both namespaces, name it as their base.
    add(package, "TestObject", sharedMembers);
    add(package, "TestObject1", plainMembers);
    add(package, "TestObject2", plainMembers);
    add(package, "MockObjectDouble", doubleMembers);
    return package;
}

const COSPackage& vqClasses() {
    COSPackage& package =
        announcedNamespace("vq", "Creating vq test namespace\n", "This is the vq_test ZOBJ class namespace.");
    add(package, "figure", plainMembers);
    add(package, "GObject", plainMembers);
    add(package, "GreekProp", greekMembers);
    return package;
}

}  // namespace

const zobj::COSClass* TestObjectFactoryBase::doFindClass() {
    const zobj::COSClass* helper = helperClasses().findClass(className);
    return helper ? helper : vqClasses().findClass(className);
}

void NewGreekObjectFactory::doConvertArgumentsToPVPairsList(const ArgumentList& args, std::size_t count) {
    // Without this check a 25th argument would read past the end of the table.
    if (count > std::size(greekLetters)) matrix::detail::error_maxrhs();
    PropertyList pairs;
    // Arguments a and b become the single list {"Alpha", a, "Beta", b}.
    for (std::size_t k = 0; k < count; ++k)
        pairs.insert(pairs.end(), {mxCreateString(greekLetters[k]), args[k]});
    setPropertyListForCurrentObject(std::move(pairs));
}

void NewGreekMultiObjectFactory::doConvertArgumentsToPVPairsList(const ArgumentList& args,
                                                                 std::size_t count) {
    PropertyLists lists;
    // Arguments a and b become two lists, {"Alpha", a} and {"Alpha", b}, hence two objects. The
    // table sets no limit here, since a single letter is used.
    for (std::size_t k = 0; k < count; ++k) lists.push_back({mxCreateString("Alpha"), args[k]});
    setPerObjectPropertyLists(std::move(lists));
}

}  // namespace vqbuiltins::objectfactory::test
