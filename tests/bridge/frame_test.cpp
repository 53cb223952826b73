// Errors, texts, trailing property/value input and the module's start.
#include "bridge/frame.h"

#include <boost/exception_ptr.hpp>

#include "bridge/pv_pairs.h"
#include "bridge_test.h"

namespace corvana::testing {
namespace {

using namespace vqbuiltins;
using Frame = BridgeTest;

TEST_F(Frame, OnlyTheRaisePathTellsTheLegacyHook) {
    // throwError() only throws, while throwInvalidArrayError() also leaves its identifier with the
    // legacy hook. The empty check has to come between the two, before anything fills the hook.
    EXPECT_THROW(throwError<InvalidProperty>("Hue", "Line"), InvalidPropertyException);
    EXPECT_EQ(matrix::lastLegacyError(), "");
    EXPECT_THROW(throwInvalidArrayError(), InvalidArrayException);
    EXPECT_EQ(matrix::lastLegacyError(), "CORVANA:vq:InvalidArray");
}

TEST_F(Frame, AStoredErrorKeepsItsTypeIdentifierAndText) {
    boost::exception_ptr stored;
    try {
        // The null text is inserted as nothing, which leaves the leading space in the message, and
        // %s{1} appears literally because inserted text is not formatted again.
        throw errorAs<InvalidProperty>("CORVANA:other:Name", "%s{1}", static_cast<const char*>(nullptr));
    } catch (const Error&) {
        stored = boost::current_exception();
    }
    try {
        boost::rethrow_exception(stored);
    } catch (const InvalidPropertyException& error) {
        EXPECT_EQ(error.errorIdentifier(), "CORVANA:other:Name");
        EXPECT_STREQ(error.what(), " has no property '%s{1}'.");
    }
}

TEST_F(Frame, SizesMustFitAnInt) {
    EXPECT_EQ(checkedSizeToInt(2147483647), 2147483647);
    // This is one more than the largest 32-bit int, the value accepted just above.
    EXPECT_EQ(errorOf([] { checkedSizeToInt(2147483648); }), "CORVANA:p64bitsize");
}

TEST_F(Frame, TextIsARowOrASingleString) {
    // A 2-by-3 block is not a row, so it is refused when the second argument is true and otherwise
    // read in storage order.
    const Value block = reshaped("abcdef", {2, 3});
    EXPECT_EQ(getText(strings({"é"}), true), u"é");
    EXPECT_EQ(getText(reshaped("", {1, 0}), true), u"");
    EXPECT_EQ(getText(block, false), u"abcdef");
    // The 0-by-3 text is refused although the 1-by-0 one above is accepted, so being empty does
    // not excuse the shape.
    for (const Value& bad : {block, reshaped("", {0, 3}), strings({"a", "b"}), Value(5), Value()}) {
        EXPECT_EQ(errorOf([&] { getText(bad, true); }), "CORVANA:string:MustBeStringScalarOrCharacterVector")
            << bad;
    }
    EXPECT_EQ(errorOf([] { getText(strings({std::nullopt}), true); }), "CORVANA:string:MissingNotSupported");
}

TEST_F(Frame, TrailingPairsAreFoundFromTheEnd) {
    const Value names = cell({"Color", "Marker"});
    // A struct array supplies one pair for each field of each element, here 2 * 3 = 6.
    const Value fields = mxCreateStructMatrix(1, 2, {"a", "b", "c"});
    // The scan runs backwards: in {1, 2, "Color", "r"} it takes "Color" and "r" as a pair and
    // stops at 2, which leaves two leading arguments. A cell of names counts one pair per name, so
    // "Tag", "t" and two names make 3. Without struct support, {"Color", "r", fields} pairs "r"
    // with the struct and gives 1 instead of 1 + 6 = 7.
    const struct {
        std::vector<Value> list;
        std::size_t pairs, leading, plainPairs;
    } cases[] = {
        {{}, 0, 0, 0},
        {{1, 2, "Color", "r"}, 1, 2, 1},
        {{1, "Color"}, 0, 2, 0},
        {{"r--", strings({"Color"}), "r"}, 1, 1, 1},
        {{names, cell({"r", "o"})}, 2, 0, 0},
        {{"Tag", "t", names, mxCreateCellMatrix(3, 2)}, 3, 0, 0},
        {{1, fields}, 6, 1, 0},
        {{"UserData", fields}, 1, 0, 1},
        {{"Color", "r", fields}, 7, 0, 1},
    };
    for (const auto& [list, pairs, leading, plainPairs] : cases) {
        SCOPED_TRACE(cell(list));
        EXPECT_EQ(scanTrailingPVPairs(borrowed(list), true).pairCount, pairs);
        // Leading arguments are counted as inputs, not as pairs, so six pairs from one struct take
        // up a single place in the list.
        EXPECT_EQ(countLeadingNonPVArgs(borrowed(list)), leading);
        EXPECT_EQ(scanTrailingPVPairs(borrowed(list), false).pairCount, plainPairs);
    }
    // One name against two values is an error and is not simply treated as leading input.
    EXPECT_EQ(errorOf([] {
                  countLeadingNonPVArgs(borrowed({cell({"Color"}), cell({1, 2})}));
              }),
              "CORVANA:vqbuiltins:param_value_pairs");
}

TEST_F(Frame, TheLastParentWinsOverALeadingOne) {
    // Names match in any case and may be shortened, so "par" counts, but "parents" is longer than
    // the property and the leading 1 stands. The last match wins, giving 3 in the second case. A
    // struct that is the value of UserData is not searched for a parent.
    const std::pair<std::vector<Value>, Value> cases[] = {
        {{}, Value()},
        {{1, "Parent", 2, "par", 3, "Tag", "t"}, 3},
        {{1, "parents", 2}, 1},
        {{strings({"Parent"}), 2}, Value()},
        {{1, cell({"P", "Tag"}), cell({2, 3})}, 2},
        {{1, structure({{"PARENT", 2}, {"par", 3}})}, 2},
        {{"UserData", structure({{"Parent", 2}})}, Value()},
    };
    for (const auto& [list, parent] : cases)
        EXPECT_EQ(Value(findParentArgument(borrowed(list))), parent) << cell(list);
}

TEST_F(Frame, StartingAgainKeepsTheRootAndTheRegisteredClass) {
    // The module has already started, since the fixture has built its objects, so a second start
    // must neither replace the root nor lose its figure.
    CRVInitialize_vqbuiltins();
    EXPECT_EQ(get(0, "Children"), figure);
    const auto* registered =
        zobj::COSClass::getClass("corvana.graphics.mixin.internal.GraphicsDataTypeContainer"_name);
    ASSERT_NE(registered, nullptr);
    EXPECT_TRUE(registered->isHidden() && registered->isHandleCompatible() &&
                registered->properties().empty());
}

}  // namespace
}  // namespace corvana::testing
