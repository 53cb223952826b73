#include <cmath>
#include <memory>
#include <sstream>

#include <corvana/interpreter.h>
#include <corvana/serialization.h>
#include <corvana/string_array.h>

#include "support/builtin_test.h"

namespace corvana::testing {
namespace {

using Arrays = BuiltinTest;

/// A function handle that adds the number to the log when it ends.
Value notingItsEnd(std::vector<int>& log, int number) {
    const std::shared_ptr<void> note(nullptr, [&log, number](void*) { log.push_back(number); });
    return mxCreateFunctionHandle([note](const Call&) {});
}

std::string repeated(std::string_view text, std::size_t count) {
    std::string all;
    all.reserve(text.size() * count);
    for (std::size_t k = 0; k < count; ++k) all += text;
    return all;
}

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

TEST_F(Arrays, NestedAMillionDeepCompareAndPrintAndEnd) {
    constexpr std::size_t half = deepValue / 2;
    Value deep = nestedInStructures(nestedInCells(NAN, half), half);
    // NaN equals NaN only where the caller says so, however deep it lies: a value compared with itself, as
    // with a shared copy, is walked to its end.
    EXPECT_TRUE(deep == deep);
    EXPECT_FALSE(mxAreMatricesEqual(deep, deep));

    std::ostringstream text;
    text << deep;
    const std::string expected = repeated("1x1 struct [inner: ", half) + repeated("1x1 cell [", half) +
                                 "1x1 double [nan]" + repeated("]", half) + repeated("; ]", half);
    EXPECT_EQ(text.str().size(), expected.size());
    EXPECT_TRUE(text.str() == expected);

    EXPECT_EQ(errorOf([&] { mxSerialize(deep); }), "CORVANA:serialize:CannotWrite");
    deep = Value();
}

TEST_F(Arrays, EndWhatTheyHoldInTheOrderOfShallowValues) {
    std::vector<int> log;
    const auto expectEnds = [&log](Value& holder, const std::vector<int>& ends) {
        holder = Value();
        EXPECT_EQ(log, ends);
        log.clear();
    };

    Value shared = nestedInCells(notingItsEnd(log, 5), 3);
    Value first = cell({notingItsEnd(log, 1),
                        nestedInCells(cell({notingItsEnd(log, 2), notingItsEnd(log, 3)}), deepValue),
                        nestedInStructures(notingItsEnd(log, 4), 3), shared, notingItsEnd(log, 6)});
    Value second = cell({shared});
    shared = Value();
    expectEnds(first, {1, 2, 3, 4, 6});
    expectEnds(second, {5});

    // An object goes with what it holds, and any object that it alone holds goes next; what it shares goes
    // with the last that holds it.
    constexpr std::string_view group = "corvana.graphics.primitive.Group";
    shared = cell({notingItsEnd(log, 4)});
    Value objects = cell({make(group, {"UserData", cell({make(group, {"UserData", notingItsEnd(log, 2)}),
                                                         notingItsEnd(log, 1), shared})}),
                          notingItsEnd(log, 3), shared});
    shared = Value();
    expectEnds(objects, {1, 2, 3, 4});

    // A function handle can hold values too.
    Value handles =
        cell({mxCreateFunctionHandle([inner = nestedInCells(notingItsEnd(log, 1), 3)](const Call&) {}),
              notingItsEnd(log, 2)});
    expectEnds(handles, {1, 2});
}

TEST_F(Arrays, EndWhatADestructorLetsGoOfAtOnce) {
    // What the captured state of a function handle lets go of as it ends goes there and then, whether the
    // handle itself goes alone, from a cell or with an object.
    std::vector<std::string> log;
    Value later = farewell([&log] { log.emplace_back("B ends"); });
    const auto lettingGo = [&log, &later] {
        return farewell([&log, &later] {
            log.emplace_back("A begins");
            later = Value();
            log.emplace_back("A ends");
        });
    };
    const std::vector<std::string> inOrder{"A begins", "B ends", "A ends"};
    Value alone = lettingGo();
    alone = Value();
    EXPECT_EQ(log, inOrder);

    for (const bool inAnObject : {false, true}) {
        log.clear();
        later = cell({farewell([&log] { log.emplace_back("B ends"); })});
        Value holder = inAnObject
                           ? make("corvana.graphics.primitive.Group", {"UserData", cell({lettingGo()})})
                           : cell({2, lettingGo()});
        holder = Value();
        EXPECT_EQ(log, inOrder) << (inAnObject ? "in an object" : "in a cell");
    }

    // A chain of handles whose states each hold the next one still ends without exhausting the stack.
    std::size_t ended = 0;
    Value chain;
    for (std::size_t k = 0; k < deepTree; ++k) {
        chain = mxCreateFunctionHandle(
            [next = cell({chain}),
             note = std::shared_ptr<void>(nullptr, [&ended](void*) { ++ended; })](const Call&) {});
    }
    chain = Value();
    EXPECT_EQ(ended, deepTree);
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
