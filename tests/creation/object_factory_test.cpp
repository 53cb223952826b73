/*
 * Checks how object factories turn a mixed argument list into a graphics object. Inputs go through
 * processArguments first, which settles the parent and the property/value pairs, and
 * createCurrentObject then makes the object whose properties the tests read back. The helpers
 * process and createWith keep that order. PlainFactory adds as little as it can to the base class,
 * so its tests show what the base does, while other tests reach factories through builtins such as
 * rectangle and vqgroup.
 */
#include <corvana/class_builder.h>
#include <corvana/interpreter.h>

#include "objects/objectfactory/test/test_objects.h"
#include "support/builtin_test.h"

namespace corvana::testing {
namespace {

using namespace vqbuiltins::objectfactory;
using namespace vqbuiltins::objectfactory::test;

/// The factory borrows nothing: its lists share the inputs.
void process(VQObjectFactory& factory, ListView<Value> inputs) {
    // This list is gone when the function returns, before createCurrentObject runs, so the factory
    // has to hold whatever it still needs by then.
    ArgumentList args(inputs.begin(), inputs.end());
    factory.processArguments(args);
}

Value createWith(VQObjectFactory&& factory, ListView<Value> inputs) {
    process(factory, inputs);
    return factory.createCurrentObject().get();
}

/// The base's own behaviour, for any class.
class PlainFactory : public VQObjectFactory {
public:
    using VQObjectFactory::prepareDataArguments;
    using VQObjectFactory::VQObjectFactory;

private:
    // A leading input that is neither a parent nor a property name arrives here with a count above
    // zero. The factory then makes no object, so creation with the input 1 gives an empty array of
    // the class.
    void doConvertArgumentsToPVPairsList(const ArgumentList&, std::size_t count) override {
        if (count > 0) setSelectExisting();
    }
    // With no default to fall back on, creation without a parent among the inputs ends in
    // CannotFindParentForObject.
    Crvprotected_mxArray doGetDefaultParent() override { return {}; }
};

using ObjectFactory = BuiltinTest;

TEST_F(ObjectFactory, ReadsEveryFormOfPropertyInputWithTheLastValueWinning) {
    // Alpha comes from the leading 1. Delta is 0 in the structure, then 4 through the shortened
    // name "Del". The lower-case "beta" in the cell replaces the earlier value with "later", so
    // names match without regard to case.
    const Value object =
        createWith(NewGreekObjectFactory(),
                   {1, 2, structure({{"gamma", 3}, {"Delta", 0}, {"Pi", Value()}}), strings({"Del"}), 4,
                    cell({"Omega", "beta", "Xi"}), cell({24, "later", Value()})});
    const std::pair<const char*, Value> expected[] = {
        {"Alpha", 1}, {"Beta", "later"}, {"Gamma", 3}, {"Delta", 4}, {"Omega", 24}};
    for (const auto& [name, value] : expected) EXPECT_EQ(get(object, name), value) << name;

    // An empty Value counts as a value and is not skipped: it comes last for both properties, so
    // it replaces "a" and 1.
    const Value box = call("rectangle", "Tag", "a", "UserData", 1, structure({{"Tag", Value()}}),
                           cell({"UserData"}), cell({Value()}));
    EXPECT_EQ(get(box, "Tag"), Value(""));
    EXPECT_EQ(get(box, "UserData"), empty());
}

TEST_F(ObjectFactory, RejectsMalformedInputBeforeMakingAnything) {
    const Value names = cell({"Tag", "UserData"});
    // Two names need a row of two values. One value, a 2-by-1 column and a 2-by-2 cell are each
    // refused with a different identifier, and a pair of empty cells is refused like the 2-by-2
    // one.
    expectErrors(
        "rectangle",
        {
            {{strings({"Tag", "UserData"}), 1}, "CORVANA:set:BadPVPair2"},
            {{strings({std::nullopt}), 1}, "CORVANA:set:BadPVPair2"},
            {{mxCreateStructMatrix(0, 0, {"Tag"})}, "CORVANA:set:BadPVPair2"},
            {{names, cell({1})}, "CORVANA:vqbuiltins:param_value_pairs"},
            {{names, reshaped(cell({1, 2}), {2, 1})}, "CORVANA:set:ExpectedMatchingPairs"},
            {{names, reshaped(cell({1, 2, 3, 4}), {2, 2})}, "CORVANA:set:ValueDimensionMustMatchVectoLength"},
            {{cell({}), cell({})}, "CORVANA:set:ValueDimensionMustMatchVectoLength"},
            {{cell({"Tag", ""}), cell({1, 2})}, "CORVANA:set:EmptyCellsNotAllowed"},
            {{cell({Value()}), cell({1})}, "CORVANA:set:EmptyCellsNotAllowed"},
            {{"Nonsense", 1}, "CORVANA:vq:InvalidProperty"},
            {{"Line", 1}, "CORVANA:class:AmbiguousProperty"},
            {{5}, "CORVANA:vqbuiltins:object_creation:CannotSpecifyConvenienceArg"},
        });
    // Axes or a figure made to hold a rectangle would still hang below the root here, so the
    // refusals must come before any default parent is made.
    EXPECT_TRUE(mxIsEmpty(get(0, "Children")));
}

TEST_F(ObjectFactory, GivesEveryObjectTheLastParentAndTheCommonPairs) {
    const Value leading = createWith(TestObject1Factory(), {}), first = createWith(TestObject2Factory(), {}),
                last = createWith(TestObjectFigureFactory(), {});
    EXPECT_EQ(get(createWith(TestObjectGObjectFactory(), {leading}), "Parent"), leading);

    NewGreekMultiObjectFactory factory;
    // The parent is given three times: as a leading handle, by name, and by the shortened name
    // "pare". The last one wins. The numbers 10 and 11 are one Alpha for each object, which is why
    // the factory counts two.
    process(factory, {leading, 10, 11, "Parent", first, "Beta", 2, "pare", last});
    ASSERT_EQ(factory.getNumberOfObjects(), 2U);
    for (const int k : {0, 1}) {
        // The index chooses which object the next creation makes. Index 0 gets Alpha 10 and index
        // 1 gets 11, while Beta and the parent are common to both.
        factory.setCurrentObjectIndex(k);
        const Value object = factory.createCurrentObject().get();
        EXPECT_EQ(get(object, "Parent"), last);
        EXPECT_EQ(get(object, "Alpha"), Value(10 + k));
        EXPECT_EQ(get(object, "Beta"), Value(2));
    }
}

TEST_F(ObjectFactory, FinalListsCanBeReadAndRewritten) {
    MockObjectDoubleFactory factory;
    // Shortened names are resolved before the lists are read: "val" overrides "Value" with 2, and
    // "App" is later found as "ApplicationData".
    process(factory, {"Value", 1, "val", 2, "App", structure({{"a", 1}})});
    EXPECT_EQ(Value(factory.findPropertyValue("Value").get()), Value(2));
    EXPECT_TRUE(factory.replacePropertyValue("Value", Value(true)));
    factory.removePropertyValuePairs("ApplicationData");
    // Replacing works on a pair that is already listed and adds none, so it reports false after
    // the removal.
    EXPECT_FALSE(factory.replacePropertyValue("ApplicationData", empty()));

    const Value object = factory.createCurrentObject().get();
    // The replaced value true reads as 1. A result of 2 would mean that creation had used the list
    // from before the change.
    EXPECT_EQ(call("double", object), Value(1));
    EXPECT_FALSE(get(object, "ApplicationData").get());
}

TEST_F(ObjectFactory, ReportsAClassOrParentThatCannotBeHad) {
    const Value figure = call("figure");
    const auto errorFor = [](const char* package, const char* name, ListView<Value> inputs) {
        return errorOf([&] { createWith(PlainFactory(package, name), inputs); });
    };
    EXPECT_EQ(errorFor("nowhere", "Thing", {figure}), "CORVANA:objectfactory:ErrorFindingClass");
    // No parent is given here either, yet the class error is the one reported, so the class is
    // looked up before a missing parent is complained of.
    EXPECT_EQ(errorFor("corvana.ui", "Thing", {"Tag", ""}), "CORVANA:objectfactory:ErrorFindingClass");
    EXPECT_EQ(errorFor("corvana.graphics", "Graphics", {figure}),
              "CORVANA:objectfactory:ErrorCreatingObject");
    EXPECT_EQ(errorFor("corvana.ui", "Figure", {}), "CORVANA:vqbuiltins:CannotFindParentForObject");

    // The leading 1 makes PlainFactory select instead of create, so a missing parent is no error.
    // The result is a 0-by-1 array of the class, or a null value if the class cannot be found.
    EXPECT_EQ(createWith(PlainFactory("corvana.ui", "Figure"), {1}),
              Value(omCreateZOBJMatrix(0, 1, "corvana.ui.Figure"_name)));
    EXPECT_FALSE(createWith(PlainFactory("nowhere", "Thing"), {1}).get());
}

TEST_F(ObjectFactory, LoadsAMissingPackageOnDemand) {
    // The class is defined nowhere but in this function, so creation succeeds only once it has
    // run. Being static, the module outlives the test body.
    static const Module plugIn(
        [] { zobj::defineClass("late.Thing").property("Parent", types::any(), empty()); });
    EXPECT_EQ(get(createWith(PlainFactory("late", "Thing"), {"Parent", 7}), "Parent"), Value(7));
}

TEST_F(ObjectFactory, PreparesDataForTheCurrentAxesWhenThereIsNoParent) {
    std::vector<Value> configured;
    runtime.bindFunction("corvana.graphics.internal.configureAxes", [&](const Call& call) {
        configured.assign(call.inputs().begin(), call.inputs().end());
    });
    const Value axes = call("axes");
    runtime.bindFunction("corvana.graphics.internal.makeNumeric", [&](const Call& call) {
        EXPECT_EQ(Value(call[0]), axes);
        // Input 0 is the axes, so output k answers input k + 1. The changed sign makes it visible
        // that the results replace the caller's arrays.
        for (int k = 0; k < call.outputCount(); ++k) call.give(-mxGetScalar(call[k + 1]), k);
    });

    PlainFactory factory("corvana.ui", "Figure");
    Crvprotected_mxArray x = Value(true), y = Value(2), z;
    factory.prepareDataArguments(x, y, z);
    // The missing parent is passed on as an empty array, the logical true arrives as 1, and the
    // null z is left out.
    EXPECT_EQ(configured, (std::vector<Value>{empty(), 1, 2}));
    EXPECT_EQ(Value(y.get()), Value(-2));
    EXPECT_FALSE(z);

    for (const Value& unfit : {strings({"1"}), cell({1})}) {
        z = unfit;
        EXPECT_EQ(errorOf([&] { factory.prepareDataArguments(x, y, z); }),
                  "CORVANA:vqbuiltins:object_creation:DoubleConvertibleArgument");
    }
}

TEST_F(ObjectFactory, PrimitivesGoIntoTheCurrentAxesUnlessGivenAParent) {
    const Value group = call("vqgroup");
    EXPECT_EQ(get(group, "Parent"), call("gca"));
    for (const char* name : {"vqgroup", "vqtransform", "light", "rectangle"}) {
        EXPECT_TRUE(builtin(0, name, {group, "Visible", "off"}).empty());
        // The builtin was asked for no output, so the new object has to be found through its
        // parent, which lists the newest child first.
        const Value newest = elementsOf(get(group, "Children")).at(0);
        EXPECT_EQ(call("get", newest, cell({"Type", "Visible"})), cell({name, "off"}));
    }
}

TEST_F(ObjectFactory, TheCreationCallbackSeesTheFinishedObjectAndARejectedValueLeavesNone) {
    const Value axes = call("axes", "DefaultRectangleLineWidth", 3);
    std::vector<Value> seen;
    const Value note = callback([&](const Value& box) { seen = {get(box, "Tag"), get(box, "LineWidth")}; });
    // CreateFcn comes before the bad width in the inputs, yet it must not run, because the object
    // is given up.
    EXPECT_EQ(errorOf([&] { run("rectangle", "CreateFcn", note, "LineWidth", -1); }),
              "CORVANA:datatypes:InvalidValue");
    EXPECT_TRUE(mxIsEmpty(get(axes, "Children")));
    EXPECT_TRUE(seen.empty());

    run("rectangle", "CreateFcn", note, "Tag", "new");
    // Tag follows CreateFcn in the call and the width 3 is the default set on the axes, so the
    // callback has to run after both the given and the default values are in place.
    EXPECT_EQ(seen, (std::vector<Value>{"new", 3}));
}

}  // namespace
}  // namespace corvana::testing
