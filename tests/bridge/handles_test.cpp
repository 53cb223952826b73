/*
 * Checks how numbers and arrays become objects, how methods are called by name, and how the handle
 * tests judge each kind of input. The fixture holds one example of each kind: a live and a deleted
 * rectangle with their numbers, a placeholder, two older objects and a Java object. The table
 * tests pass the same inputs to several functions side by side, so their differences can be read
 * off a single row.
 */
#include "bridge/handles.h"

#include <cmath>

#include "bridge/handle_tests.h"
#include "bridge_test.h"
#include "yorr/classes.h"

namespace corvana::testing {
namespace {

using namespace vqbuiltins;

class Handles : public BridgeTest {
protected:
    // The body runs after all members are initialized, so deletedNumber is read while its
    // rectangle still exists, although the rectangle is gone when the test starts.
    Handles() { run("delete", deleted); }

    const Value deleted = addRectangle();
    const double number = numberOf(box);
    const double deletedNumber = numberOf(deleted);
    const Value placeholder = make("corvana.graphics.GraphicsPlaceholder");
    const Value olderLine = yorr::createObject("vq.line");
    const Value olderNode = yorr::createObject(yorr::classes::node);
    const Value java = yorr::createJavaObject("demo.Button");
};

TEST_F(Handles, NumbersConvertToObjects) {
    // Entries that match no object are dropped, so 0.5 vanishes and one object remains.
    EXPECT_EQ(call("double2zobj", row({number, 0.5})), box);
    for (const Value& bad : {Value(deletedNumber), Value("text"), empty(), withImaginary(number, 0),
                             call("double", olderLine)}) {
        // When nothing matches, the result is an empty array of class handle, not an empty double.
        const Value result = call("double2zobj", bad);
        EXPECT_TRUE(mxIsEmpty(result) && mxGetClassName(result) == "handle") << bad;
    }
    // Here the imaginary part is ignored, whereas double2zobj above finds nothing for a complex
    // number.
    EXPECT_EQ(arrayToGraphicsObject(withImaginary(number, 1)), objectOf(box));
    EXPECT_EQ(Value(doubleHandlesToObjects(row({number, 0, 1}))), objects({box, 0, figure}));
    // This conversion is all or nothing: a single bad number empties the whole result.
    EXPECT_TRUE(mxIsEmpty(doubleHandlesToObjects(row({number, 0.5})).get()));
}

TEST_F(Handles, MethodsAreCalledByName) {
    Outputs<> type;
    callObjectMethod(objectOf(box), "get"_name, 1, type.slots(), {Value("Type")});
    EXPECT_EQ(Value(type[0]), Value("rectangle"));
    // A method that does not exist and a null object give the same error, so callers cannot tell
    // the two apart.
    EXPECT_EQ(errorOf([&] { callObjectMethod(objectOf(box), "fly"_name, 0, nullptr, {}); }),
              "CORVANA:vqbuiltins:MethodCallFailed");
    EXPECT_EQ(errorOf([&] { callObjectMethod({}, "get"_name, 0, nullptr, {}); }),
              "CORVANA:vqbuiltins:MethodCallFailed");
}

TEST_F(Handles, TheTwoTestsTellEveryKindApart) {
    const Value gone = yorr::createObject("vq.line");
    // The reference is kept so that the object can be destroyed while the array still refers to
    // it.
    const YRInterfaceRef goneObject = YRInterfaceType::fromArray(gone);
    goneObject->destroy();
    // ishandle is mostly the wider test: it accepts Java objects, older nodes and the number of a
    // placeholder, which isvqhandle rejects. A sparse scalar goes the other way, 0 against 1. For
    // four zeros with imaginary parts 1, 0, -1 and NaN the answers are 0 1 1 0 and 0 1 1 1. The
    // shape differs as well: a 1-by-1-by-2 input gives a flat row from ishandle and keeps its
    // shape in isvqhandle.
    const struct {
        Value input, isHandle, isGraphics;
    } cases[] = {
        {row({0, number, deletedNumber, 0.5, NAN}), row({1, 1, 0, 0, 0}), row({1, 1, 0, 0, 0})},
        {objects({box, deleted, placeholder}), column({1, 0, 0}), column({1, 0, 0})},
        {numberOf(placeholder), 1, 0},
        {yriCreateArray({1, 4}, {YRInterfaceType::fromArray(olderLine), YRInterfaceType::fromArray(olderNode),
                                 goneObject, nullptr}),
         row({1, 1, 0, 0}), row({1, 0, 0, 0})},
        {call("double", olderLine), 1, 1},
        {call("double", olderNode), 1, 0},
        {java, 1, 0},
        {cell({box}), 0, 0},
        {as(mxClassID::int32, 0), 0, 0},
        {sparse(number), 0, 1},
        {sparse(row({number, number})), row({0, 0}), row({0, 0})},
        {withImaginary(number, -1), 1, 0},
        {withImaginary(row({0, 0, 0, 0}), row({1, 0, -1, NAN})), row({0, 1, 1, 0}), row({0, 1, 1, 1})},
        {reshaped(row({0, 0.5}), {1, 1, 2}), row({1, 0}), reshaped(row({1, 0}), {1, 1, 2})},
        {reshaped(empty(), {0, 3}), reshaped(empty(), {0, 3}), reshaped(empty(), {0, 3})},
    };
    for (const auto& [input, isHandle, isGraphics] : cases) {
        // The tables use plain numbers, but the answers are logical, so they are converted before
        // comparing.
        EXPECT_EQ(ask("ishandle", {input}), truths(isHandle)) << input;
        EXPECT_EQ(ask("isvqhandle", {input}), truths(isGraphics)) << input;
    }
}

TEST_F(Handles, ATypeNarrowsTheGraphicsTest) {
    // The type may be a type name in any case or the name of a class or one of its base classes,
    // and a button group also counts as a panel. A string works as the type for an object but not
    // for a number.
    const struct {
        Value input, type;
        bool expected;
    } cases[] = {
        {box, "RECTANGLE", true},
        {box, strings({"corvana.graphics.Graphics"}), true},
        {box, "line", false},
        {box, "", false},
        {call("uibuttongroup"), "uipanel", true},
        {number, "Rectangle", true},
        {number, "axes", false},
        {number, strings({"rectangle"}), false},
        {olderLine, "Line", true},
        {olderLine, "vq.GObject", true},
        {olderLine, "figure", false},
        {olderLine, 5, false},
        {yorr::createObject(yorr::classes::graphics), "gobject", true},
    };
    for (const auto& [input, type, expected] : cases) {
        EXPECT_EQ(ask("isvqhandle", {input, type}), Value(expected)) << input << type;
        EXPECT_EQ(call("isvqhandlewithargs", input, type), Value(expected)) << input << type;
    }
    expectErrors("isvqhandle",
                 {{{box, 5}, "CORVANA:string:MustBeScalarText"}, {{1, 2, 3}, "CORVANA:maxrhs"}});
    // The calls above, including those that fail, must leave the error mode at record.
    EXPECT_EQ(matrix::getErrorMode(), matrix::ErrorMode::record);
}

TEST_F(Handles, OtherBuiltinsGetOneAnswerForAnArgument) {
    // For numbers, every element is looked up, so 0.5 next to a live one makes all false but any
    // true. Object arrays are judged by their class alone: empty and deleted ones answer true
    // throughout. The column one also demands a single number, which is why two live handles fail
    // it.
    const struct {
        Value input;
        bool all, any, one, isLike;
    } cases[] = {
        {number, true, true, true, true},
        {row({number, 0}), true, true, false, false},
        {row({0.5, number}), false, true, false, false},
        {empty(), false, false, false, false},
        {objects({}), true, true, true, true},
        {deleted, true, true, true, true},
        {olderNode, false, false, false, true},
        {java, false, false, false, true},
    };
    for (const auto& [input, all, any, one, isLike] : cases) {
        EXPECT_EQ(isLiveGraphicsArray(input), all) << input;
        EXPECT_EQ(containsLiveGraphicsHandle(input), any) << input;
        EXPECT_EQ(isGraphicsHandleOrObject(input), one) << input;
        EXPECT_EQ(isHandleLike(input), isLike) << input;
    }
}

}  // namespace
}  // namespace corvana::testing
