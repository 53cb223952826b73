// Casting values, validating names and values, and string membership.
#include <corvana/class_builder.h>
#include <corvana/string_array.h>

#include "bridge_test.h"

namespace corvana::testing {
namespace {

// The first converter returns the number along with the flag it was passed, so tests can see both.
// The second is not static, which makes it unusable for a conversion.
const Module testClasses([] {
    zobj::defineClass("test.Converting").staticMethod("convertFromCORVANAArray", [](const Call& call) {
        call.give(cell({mxGetScalar(call[0]), call[1]}));
    });
    zobj::defineClass("test.BadlyConverting").method("convertFromCORVANAArray", [](const Call&) {});
});

using Values = BridgeTest;

TEST_F(Values, AreCastByTypeOrByClass) {
    // A bare class name and the suffix "scalar" pass true to the converter, while "vector" and
    // even a lone trailing space pass false. Types without a conversion return the value
    // unchanged, such as 7 for a figure class. Numbers become objects for the graphics types, so 0
    // and 1 turn into the root and the figure.
    const struct {
        Value type, given, expected;
    } cases[] = {
        {"corvana.graphics.datatype.on_off", true, "on"},
        {"corvana.graphics.datatype.COSInterface", numberOf(box), box},
        {"corvana.graphics.Graphics vector", row({0, 1}), objects({0, figure})},
        {"double", "unchanged", "unchanged"},
        {"corvana.ui.Figure", 7, 7},
        {"test.Converting", 3, cell({3, true})},
        {"test.Converting scalar", 3, cell({3, true})},
        {"test.Converting vector", 3, cell({3, false})},
        {"test.Converting ", 3, cell({3, false})},
    };
    for (const auto& [type, given, expected] : cases)
        EXPECT_EQ(call("vqcastvalue", type, given), expected) << type;
}

TEST_F(Values, ThatCannotBeCastAreErrors) {
    // Conversion failures usually come back under one common identifier, but the vector form lets
    // the data type's own error through, as the two 0.5 cases show.
    expectErrors("vqcastvalue",
                 {
                     {{"any"}, "CORVANA:minrhs"},
                     {{strings({"any"}), 1}, "CORVANA:vq:BadTypeName"},
                     {{"", 1}, "CORVANA:vq:BadTypeName"},
                     {{"any scalar", 1}, "CORVANA:vq:BadTypeName"},
                     {{"test.BadlyConverting", 1}, "CORVANA:vq:badconvertmethod"},
                     {{"test.Converting", cell({})}, "CORVANA:vqcastvalue:invalidvalue"},
                     {{"corvana.graphics.datatype.on_off", "maybe"}, "CORVANA:vqcastvalue:invalidvalue"},
                     {{"corvana.graphics.datatype.COSInterface", 0.5}, "CORVANA:vqcastvalue:invalidvalue"},
                     {{"corvana.graphics.Graphics vector", 0.5}, "CORVANA:datatypes:InvalidValue"},
                 });
}

TEST_F(Values, PropertyNamesAreCompleted) {
    constexpr std::string_view name = "validatePartialPropertyNames";
    const Value rectangle = "corvana.graphics.primitive.Rectangle";
    // The result is always a string array, but it keeps the shape of the names, here a column.
    EXPECT_EQ(call(name, rectangle, reshaped(cell({"linew", "Tag"}), {2, 1})),
              reshaped(strings({"LineWidth", "Tag"}), {2, 1}));
    // With 1 as the third argument, a name that is not found leaves an empty string in its place,
    // so the positions still match the input.
    EXPECT_EQ(call(name, rectangle, strings({"nothing", "curv"}), 1), strings({"", "Curvature"}));
    EXPECT_EQ(call(name, "corvana.ui.Figure", "defaultLineColor"), strings({"defaultLineColor"}));
    // A missing string is reported even though the class is unknown as well, so the names are read
    // before the class is looked up. The default name accepted for a figure is refused for a
    // rectangle.
    expectErrors(name, {
                           {{rectangle, "nothing"}, "CORVANA:vq:InvalidProperty"},
                           {{rectangle, "defaultLineColor", true}, "CORVANA:vq:InvalidProperty"},
                           {{rectangle, "line", false}, "CORVANA:class:AmbiguousProperty"},
                           {{"Nothing", "Tag"}, "CORVANA:vqutils:InvalidClassName"},
                           {{"Nothing", strings({std::nullopt})}, "CORVANA:string:MissingNotSupported"},
                           {{5, "Tag"}, "CORVANA:string:MustBeStringScalarOrCharacterVector"},
                           {{rectangle, cell({Value()})}, "CORVANA:string:MustBeText"},
                       });
}

TEST_F(Values, FitAGraphicsPropertyByClassOrAsALiveHandle) {
    // An object must be of the named class, so the rectangle fails, but its number passes because
    // a number only has to belong to a live object. Empty numeric and object arrays fit, while an
    // empty cell and two live handles do not.
    const auto fits = [&](const Value& value) {
        return call("validateGraphicsProperty", value, "corvana.graphics.axis.Axes");
    };
    for (const Value& value : {empty(), objects({}), axes, Value(numberOf(box))})
        EXPECT_EQ(fits(value), Value(true)) << value;
    for (const Value& value : {cell({}), box, row({0, 1}), Value(0.5)})
        EXPECT_EQ(fits(value), Value(false)) << value;
}

TEST_F(Values, StringsAreMembersByExactText) {
    constexpr std::string_view name = "ismemberForStringArrays";
    // The answer has the shape of the first argument. "A" does not match "a", an empty string
    // matches another one, and the repeated "c" in the second list does no harm.
    EXPECT_EQ(call(name, reshaped(strings({"a", "A", "", "a"}), {1, 2, 2}), strings({"c", "a", "", "c"})),
              truths(reshaped(row({1, 0, 1, 1}), {1, 2, 2})));
    EXPECT_EQ(call(name, strings({"a"}), strings({})), Value(false));
    // With nothing to look up, the missing string in the second list goes unnoticed; as soon as
    // there is a string to find, it is an error, as below.
    EXPECT_EQ(call(name, strings({}), strings({std::nullopt})), truths(row({})));
    expectErrors(name,
                 {
                     {{strings({std::nullopt}), strings({})}, "CORVANA:string:MissingNotSupported"},
                     {{strings({"a"}), strings({"a", std::nullopt})}, "CORVANA:string:MissingNotSupported"},
                     {{strings({}), "a"}, "CORVANA:array:WrongClass"},
                 });
}

TEST_F(Values, ManyStringsAreFoundThoughTheirHashesCollide) {
    // With this many strings, different ones can share a hash, so a lookup that trusted the hash
    // without comparing the text could report false members.
    constexpr std::size_t count = 600;
    std::vector<Talvenor::String::Element> all, even;
    std::vector<double> expected;
    for (std::size_t k = 0; k < count; ++k) {
        all.emplace_back(fl::i18n::to_ustring(std::to_string(k)));
        even.emplace_back(fl::i18n::to_ustring(std::to_string(2 * k)));
        // The second list holds 0, 2, 4 and so on up to 1198, so "598" is found and "599" is not;
        // exactly the even numbers count as members.
        expected.push_back(k % 2 == 0);
    }
    EXPECT_EQ(
        toNumbers(call("ismemberForStringArrays", Value(Talvenor::String::createStringArray({1, count}, all)),
                       Value(Talvenor::String::createStringArray({1, count}, even)))),
        expected);
}

}  // namespace
}  // namespace corvana::testing
