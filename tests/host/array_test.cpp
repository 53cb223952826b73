#include <cmath>

#include <corvana/string_array.h>

#include "support/builtin_test.h"

namespace corvana::testing {
namespace {

using Arrays = BuiltinTest;

TEST_F(Arrays, ShareTheirElementsUntilOneIsWritten) {
    const Value original = row({1, 2, 3, 4, 5, 6});
    const ArrayPtr copy = original.toArray();
    EXPECT_EQ(mxBytes(copy.get()).data(), mxBytes(original).data());
    mxMutableElements<double>(copy.get())[0] = 9;
    EXPECT_EQ(original, row({1, 2, 3, 4, 5, 6}));

    const ArrayPtr cells = cell({1}).toArray();
    const Value snapshot(cells.get());
    mxSetCell(cells.get(), 0, cells.get());
    EXPECT_EQ(snapshot, cell({1}));
    EXPECT_EQ(Value(cells.get()), cell({cell({1})}));
}

TEST_F(Arrays, RefuseToReadWhatIsNotThere) {
    constexpr std::size_t huge = std::size_t{1} << 40;
    EXPECT_EQ(errorOf([] { mxElements<double>(sparse(1)); }), "CORVANA:array:WrongClass");
    EXPECT_EQ(errorOf([] { mxElements<double>(withImaginary(1, 1)); }), "CORVANA:array:WrongClass");
    EXPECT_EQ(errorOf([] { mxGetScalar(empty()); }), "CORVANA:badsubscript");
    EXPECT_EQ(errorOf([] { mxGetCell(cell({1}), 1); }), "CORVANA:badsubscript");
    EXPECT_EQ(errorOf([] { reshaped(1, {2, 1}); }), "CORVANA:array:ReshapeCount");
    EXPECT_EQ(errorOf([] { mxCreateDoubleMatrix(huge, huge); }), "CORVANA:nomem");
    EXPECT_EQ(errorOf([] { mxCreateCellMatrix(huge, 1); }), "CORVANA:nomem");
    EXPECT_EQ(errorOf([] { mxCreateStructMatrix(1, 1, {"a", "a"}); }), "CORVANA:array:InvalidFieldName");
}

TEST_F(Arrays, ConvertByRoundingAndSaturating) {
    EXPECT_EQ(toNumbers(as(mxClassID::int8, row({2.5, -2.5, 1e9, -INFINITY, NAN}))),
              (std::vector<double>{3, -3, 127, -128, 0}));
    const Value full = withImaginary(rows({{0, 2}, {3, 0}}), rows({{0, 0}, {1, 5}}));
    EXPECT_EQ(Value(mxMustBeFullDouble(sparse(full))), full);
    EXPECT_EQ(mxMustBe(cell({1}), mxClassID::float64), nullptr);
    EXPECT_EQ(Value(Talvenor::String::mustBeString(reshaped("acbd", {2, 2}))),
              reshaped(strings({"ab", "cd"}), {2, 1}));
}

TEST_F(Arrays, KeepTheOtherFieldsWhenOneComesOrGoes) {
    const ArrayPtr pair = mxCreateStructMatrix(1, 2, {"a", "b"});
    mxSetField(pair.get(), 1, "b", 1);
    mxSetField(pair.get(), 0, "c", 2);
    mxRemoveField(pair.get(), 0);
    EXPECT_EQ(cell({mxGetField(pair.get(), 1, "b"), mxGetField(pair.get(), 0, "c"),
                    mxGetField(pair.get(), 1, "c")}),
              cell({1, 2, Value()}));
}

TEST_F(Arrays, StructuresWithTheSameFieldsChangeApart) {
    const auto make = [] { return mxCreateStructMatrix(1, 1, {"a", "b"}); };
    const ArrayPtr grown = make(), shrunk = make(), untouched = make();
    mxAddField(grown.get(), "c");
    mxRemoveField(shrunk.get(), 0);
    EXPECT_EQ(mxGetFieldNumber(grown.get(), "c"), 2U);
    EXPECT_EQ(mxGetFieldNumber(shrunk.get(), "b"), 0U);
    EXPECT_EQ(Value(untouched.get()), structure({{"a", Value()}, {"b", Value()}}));
}

TEST_F(Arrays, TextSurvivesBothEncodings) {
    using namespace fl::i18n;
    EXPECT_EQ(to_ustring("aé€😀"), u"aé€😀");
    EXPECT_EQ(to_string(u"aé€😀"), "aé€😀");
    const std::u16string unpaired{0xD800, u'x'};
    EXPECT_EQ(to_ustring(to_string(unpaired)), unpaired);
    EXPECT_EQ(to_ustring("\xFFz\xE2\x82"), u"\uFFFDz\uFFFD");
}

}  // namespace
}  // namespace corvana::testing
