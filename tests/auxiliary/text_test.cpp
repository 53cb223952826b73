/*
 * Runs three text builtins through the BuiltinTest fixture: measuring text, escaping characters
 * for an interpreter and checking LaTeX syntax. Most measurements are compared with one another,
 * so the effects of font, size and resolution show up as ratios and not as fixed numbers. The
 * escaping test feeds its LaTeX result into the syntax check, which ties those two builtins
 * together.
 */
#include "support/builtin_test.h"

namespace corvana::testing {
namespace {

class TextServices : public BuiltinTest {
protected:
    // At a resolution of 72 one point is one unit of the result, so the font size and the returned
    // width and height can be compared directly.
    std::vector<double> measure(const Value& text, double size = 12, const char* weight = "normal",
                                double resolution = 72) {
        return toNumbers(call("getTextExtents", text, "DejaVu Sans", size, "normal", weight, resolution));
    }
};

TEST_F(TextServices, ExtentsFollowTheGlyphsTheFontAndTheLines) {
    const std::vector<double> wide = measure("WWW");
    // Each W is about as wide as the font size, so three of them at 12 points come to about 36.
    EXPECT_NEAR(wide[0], 3 * 12, 1);
    EXPECT_NEAR(wide[1], 14, 0.5);
    EXPECT_LT(measure("iii")[0], wide[0] / 2);
    EXPECT_GT(measure("WWW", 12, "bold")[0], wide[0]);
    // Exact doubling holds only while widths scale linearly and are not rounded to whole units
    // first.
    EXPECT_DOUBLE_EQ(measure("WWW", 24)[0], 2 * wide[0]);
    EXPECT_DOUBLE_EQ(measure("WWW", 12, "normal", 144)[0], 2 * wide[0]);
    // All three forms hold three lines: the missing string counts as an empty line, and so does
    // the end after the last newline. The width is that of the widest line and the height is three
    // line heights.
    for (const Value& lines :
         {cell({"i", "WWW", ""}), strings({"i", "WWW", std::nullopt}), Value("i\nWWW\n")})
        EXPECT_EQ(measure(lines), (std::vector{wide[0], 3 * wide[1]}));
    // No lines at all give zero height, unlike an empty line, which still takes up a full one.
    EXPECT_EQ(measure(cell({})), (std::vector{0.0, 0.0}));
}

TEST_F(TextServices, ExtentsRejectBadArgumentsAndAreZeroWithoutADisplay) {
    constexpr std::string_view wrongType = "CORVANA:wrongArgumentType";
    expectErrors("getTextExtents",
                 {
                     {{1, "f", 9, "normal", "normal", 96}, wrongType},
                     {{cell({reshaped("ab", {2, 1})}), "f", 9, "normal", "normal", 96}, wrongType},
                     {{cell({Value()}), "f", 9, "normal", "normal", 96}, wrongType},
                     {{"a", 1, row({9, 9}), "normal", "normal", 96},
                      "CORVANA:string:MustBeStringScalarOrCharacterVector"},
                     {{"a", "f", as(mxClassID::int32, 9), "normal", "normal", 96}, wrongType},
                     {{"a", "f", 9, "normal", "Bold", 96}, wrongType},
                     {{"a", "f", 9, "bold", "normal", 96}, wrongType},
                     {{"a", "f", -9, "italic", "bold", 96}, "CORVANA:vq:InvalidFontSize"},
                 });
    run("feature", "HasDisplay", false);
    // "Bold" is refused above while there is a display, so the zero answer must come before the
    // weight is checked.
    EXPECT_EQ(measure("WWW", 12, "Bold"), (std::vector{0.0, 0.0}));
}

TEST_F(TextServices, EscapesForEachInterpreterAndKeepsTheTypeOfTheText) {
    const char* text = R"(a_{b}^\ 5%$~&#)";
    EXPECT_EQ(call("escapeInterpretedCharacters", strings({"none"}), text), Value(text));
    // The output has the type of the text argument: a string array here, a character vector above.
    // TeX leaves % $ ~ & and # as they are, while LaTeX escapes them too.
    EXPECT_EQ(call("escapeInterpretedCharacters", "tex", strings({text})),
              strings({R"(a\_\{b\}\^\\ 5%$~&#)"}));
    const Value latex = call("escapeInterpretedCharacters", "latex", text);
    EXPECT_EQ(latex, Value(R"(a\_\{b\}\^{}\textbackslash{} 5\%\$\~{}\&\#)"));
    // The backslash becomes a command followed by {}, so the escaped text has to pass the checker
    // outside math mode.
    EXPECT_EQ(call("tex", latex), Value(1));
    EXPECT_NE(errorOf([&] { call("escapeInterpretedCharacters", "html", text); }), "");
}

TEST_F(TextServices, ChecksLatexSyntax) {
    for (const char* text :
         {"", R"($x^2_{i}$$y$ \% {a} % {)", R"($$\left( \frac{a^{b^c}}{d} \right.$$)", R"(\[\text{if $x$}\])",
          R"(\begin{align*}a^2 &= \begin{array}{c}b\\c\end{array}\end{align*})"})
        EXPECT_EQ(builtin(3, "tex", {text}), (std::vector<Value>{1, empty(), empty()})) << text;

    // A failure gives an empty first output, not false, and puts its message in the second; valid
    // text gives 1 and two empties.
    const std::vector<Value> invalid{empty(), "invalid LaTeX syntax", empty()};
    // Besides unbalanced delimiters these cover characters used in the wrong mode: x^2 needs math,
    // and the underscore in \text{a_b} is back in text mode even though dollars surround it.
    for (const char* text :
         {"{", "}", "$x", "${x$}", "$$x$", R"(\(x\])", "x^2", "$x^$", "$x^a^b$", "$x_^a$", "a&b", "#", "\\",
          R"($\left( x$)", R"($\text{a_b}$)", R"(\begin{a}\end{b})", R"(\begin{a)", R"(\end{})"})
        EXPECT_EQ(builtin(3, "tex", {text}), invalid) << text;
    // A string array gets the same failure even though its text is balanced math, so the type of
    // the input matters as well.
    EXPECT_EQ(builtin(3, "tex", {strings({"$x$"})}), invalid);
}

}  // namespace
}  // namespace corvana::testing
