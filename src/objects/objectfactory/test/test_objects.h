// Factories that run the pipeline on neutral classes instead of graphics classes. No builtin uses them.
//
// Each class derives from "vqbuiltins_test.TestObject", with the properties "Parent", "Value" and
// "ApplicationData". The classes are registered when a factory first looks for one.
#pragma once

#include "objects/objectfactory/object_factory.h"

namespace vqbuiltins::objectfactory::test {

/// Accepts any parent, has none by default, and passes over convenience arguments.
class TestObjectFactoryBase : public VQObjectFactory {
public:
    explicit TestObjectFactoryBase(std::string name) : VQObjectFactory("vqbuiltins_test", std::move(name)) {}

protected:
    void doConvertArgumentsToPVPairsList(const ArgumentList&, std::size_t) override {}
    Crvprotected_mxArray doGetDefaultParent() override { return {}; }
    bool doIsParentArgument(const Crvprotected_mxArray& candidate) override {
        return omIsZOBJ(candidate.get());
    }
    const zobj::COSClass* doFindClass() override;
    bool doIsValidParent(const Crvprotected_mxArray&) override { return true; }
};

template <corvana::Literal ClassName>
class TestFactory : public TestObjectFactoryBase {
public:
    TestFactory() : TestObjectFactoryBase(std::string(ClassName.view())) {}
};

using TestObject1Factory = TestFactory<"TestObject1">;
using TestObject2Factory = TestFactory<"TestObject2">;
/// Its objects have a method "double", which gives their "Value" as a double.
using MockObjectDoubleFactory = TestFactory<"MockObjectDouble">;
using TestObjectFigureFactory = TestFactory<"figure">;
using TestObjectGObjectFactory = TestFactory<"GObject">;
/// Its objects have the properties "Alpha" to "Omega".
using GreekPropObjectFactory = TestFactory<"GreekProp">;

/// The convenience arguments are the values of "Alpha", "Beta" and so on.
class NewGreekObjectFactory : public GreekPropObjectFactory {
protected:
    void doConvertArgumentsToPVPairsList(const ArgumentList& args, std::size_t count) override;
};

/// Each convenience argument is the "Alpha" of an object of its own.
class NewGreekMultiObjectFactory : public GreekPropObjectFactory {
protected:
    void doConvertArgumentsToPVPairsList(const ArgumentList& args, std::size_t count) override;
};

}  // namespace vqbuiltins::objectfactory::test
