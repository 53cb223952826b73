// LineSpecs, and telling property/value input from data.
#include "objects/plotparser/property_value_table.h"
#include "plotting/plot_test.h"

namespace corvana::testing {
namespace {

using TextArguments = PlotTest;

// The outputs are line style, colour, marker and error structure, in that order. Full names may
// run together, so "squareblack-." is read as a square, black and "-.".
TEST_F(TextArguments, ColstyleSplitsALineSpec) {
    const Value invalid = structure(
        {{"message", "Invalid LineSpec string."}, {"identifier", "CORVANA:colstyle:InvalidLinespec"}});
    // The second input "plot", in upper or lower case, fills in what the spec implies. A marker
    // alone then means no line and a line alone no marker, while a colour alone leaves both blank.
    const struct {
        Values inputs, outputs;
    } cases[] = {
        {{"r--o"}, {"--", "r", "o", empty()}},
        {{strings({"squareblack-."})}, {"-.", "black", "square", empty()}},
        {{".-"}, {"-", "", ".", empty()}},
        {{""}, {"", "", "", empty()}},
        {{"|"}, {"", "", "|", empty()}},
        {{"|", "PLOT"}, {"none", "", "|", empty()}},
        {{":", "plot"}, {":", "", "none", empty()}},
        {{"k", "plot"}, {"", "k", "", empty()}},
        {{"r-g"}, {"", "", "", invalid}},
        {{"Color"}, {"", "", "", invalid}},
    };
    for (const auto& [inputs, outputs] : cases)
        EXPECT_EQ(builtin(4, "colstyle", inputs), outputs) << cell(inputs);
    // Even with no output requested, the first one comes back, as for a call typed without an
    // assignment.
    EXPECT_EQ(builtin(0, "colstyle", {"r:"}), Values{":"});

    expectErrors("colstyle", {
                                 {{}, "CORVANA:colstyle:InvalidInput"},
                                 {{"r", "plot", 1}, "CORVANA:colstyle:InvalidInput"},
                                 {{strings({std::nullopt})}, "CORVANA:colstyle:InvalidInput"},
                                 {{"r", "plots"}, "CORVANA:colstyle:InvalidSecondArg"},
                                 {{"r", 1}, "CORVANA:colstyle:InvalidSecondArg"},
                             });
}

// dataCount says how many leading arguments are data. In {x, "r", y} the "r" is followed by data,
// so it is taken as a property name and the count stops at 1. With the keyword "ZData", the
// abbreviation "zd" becomes data, and the "r" after it counts as a LineSpec, giving 3.
TEST_F(TextArguments, ExtractPVPairsCountsLineSpecsAndKeywordsAsData) {
    const struct {
        Values args, keywords;
        std::size_t dataCount;
    } cases[] = {
        {{}, {}, 0},
        {{x, y, "Color", "r"}, {}, 2},
        {{x, y, "r", strings({"o"})}, {}, 4},
        {{x, "r", y}, {}, 1},
        {{x, "r", "o", "Tag", "t"}, {}, 3},
        {{x, "ZData", "r"}, {}, 1},
        {{x, "zd", "r"}, {"filled", "ZData"}, 3},
        {{x, cell({"Tag"}), cell({"t"}), structure({})}, {}, 1},
        {{Value(), Value(), "Tag", Value()}, {}, 2},
    };
    for (const auto& [args, keywords, dataCount] : cases) {
        // The rest is forced into one row, so that it is 1-by-0 when every argument is data.
        const Value pairs = reshaped(cell(std::span(args).subspan(dataCount)), {1, args.size() - dataCount});
        EXPECT_EQ(builtin(2, "extractPVPairs", {cell(args), cell(keywords)}), (Values{dataCount, pairs}))
            << cell(args);
    }
    // Keywords must be character vectors inside a cell array. A bare "filled", a string array in a
    // cell and an empty element are refused alike.
    expectErrors("extractPVPairs",
                 {
                     {{}, "CORVANA:minrhs"},
                     {{cell({})}, "CORVANA:maxlhs", 3},
                     {{x}, "CORVANA:extractPVPairs:invalidFirstArg"},
                     {{cell({}), "filled"}, "CORVANA:extractPVPairs:invalidSecondArg"},
                     {{cell({}), cell({strings({"filled"})})}, "CORVANA:extractPVPairs:invalidSecondArg"},
                     {{cell({}), cell({Value()})}, "CORVANA:extractPVPairs:invalidSecondArg"},
                 });
}

class PropertyTable : public PlotTest {
protected:
    /// For two lines. The table borrows from the arguments.
    static vqbuiltins::PropertyValueTable build(const Values& arguments) {
        // The 2 is the number of objects the table serves, and a cell array of values is checked
        // against it.
        return vqbuiltins::buildPropertyValueTable(
            zobj::COSClass::getClass("corvana.graphics.primitive.Line"_name), 2,
            std::vector<const mxArray*>(arguments.begin(), arguments.end()), true);
    }
};

TEST_F(PropertyTable, FilesEachAppearanceForEachObject) {
    // In the 2-by-2 cell the columns belong to the names and the rows to the objects, so the first
    // line gets "c" and the second "m". The single "k" goes to both. Reading stops at
    // "DefaultLineTag", which is why the unknown name behind it leaves the table valid.
    const Values arguments{"col",
                           "r",
                           structure({{"COLOR", "g"}}),
                           cell({"Tag", "Color"}),
                           reshaped(cell({"1", "2", "c", "m"}), {2, 2}),
                           cell({"Color"}),
                           cell({"k"}),
                           "DefaultLineTag",
                           "ends the reading",
                           "Nonsense",
                           1};
    const vqbuiltins::PropertyValueTable table = build(arguments);
    const auto colors = [&](std::size_t object) {
        const std::vector<const mxArray*> found = table.valuesFor("Color", object);
        return Values(found.begin(), found.end());
    };
    EXPECT_TRUE(table.isValid());
    // Repeated values are kept in order of appearance, whatever form or case the name had, so the
    // last entry is the latest setting.
    EXPECT_EQ(colors(0), (Values{"r", "g", "c", "k"}));
    EXPECT_EQ(colors(1), (Values{"r", "g", "m", "k"}));
    EXPECT_TRUE(table.valuesFor("Marker", 0).empty());
}

// The build does not throw; it stores an identifier that the caller must ask for. Value cells need
// a column per name and a row per object: two values in a column do not fit two names, and three
// rows do not fit two lines.
TEST_F(PropertyTable, RecordsWhatIsWrong) {
    const std::pair<Values, std::string_view> cases[] = {
        {{1, "Tag", "t"}, "CORVANA:set:BadPVPair1"},
        {{strings({"Tag", "Color"}), 1}, "CORVANA:set:BadPVPair1"},
        {{mxCreateStructMatrix(0, 0, {})}, "CORVANA:set:BadPVPair2"},
        {{cell({"Tag"}), cell({1, 2})}, "CORVANA:vqbuiltins:param_value_pairs"},
        {{cell({"Tag", "Color"}), reshaped(cell({1, 2}), {2, 1})}, "CORVANA:set:ExpectedMatchingPairs"},
        {{cell({"Tag"}), reshaped(cell({1, 2, 3}), {3, 1})},
         "CORVANA:set:ValueDimensionMustMatchVectoLength"},
        {{cell({Value()}), cell({1})}, "CORVANA:set:EmptyCellsNotAllowed"},
        {{cell({"Nonsense"}), cell({1})}, "CORVANA:vq:InvalidProperty"},
    };
    for (const auto& [arguments, identifier] : cases)
        EXPECT_EQ(build(arguments).errorIdentifier(), identifier);
}

}  // namespace
}  // namespace corvana::testing
