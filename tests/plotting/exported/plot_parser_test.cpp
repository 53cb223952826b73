#include <memory>
#include <stdexcept>

#include <gtest/gtest.h>

#include <corvana/runtime.h>
#include <vqbuiltins/plot_parser.h>

namespace corvana {
namespace {

using vqbuiltins::PlotParser;

class ExportedPlotParser : public ::testing::Test {
    Runtime runtime;
};

TEST_F(ExportedPlotParser, CopiesKeepTheDataThatTheOriginalMade) {
    const Value y = mxCreateSparse(rows({{1, 2}, {3, 4}})), lineSpec = "r", name = "Tag", tag = "mine";
    const mxArray* args[] = {y, lineSpec, name, tag};
    auto original = std::make_unique<PlotParser>();
    original->parsePlotArguments(4, args, true);

    const PlotParser copy(*original);
    PlotParser assigned;
    assigned = *original;
    original.reset();

    for (const PlotParser* parser : {&copy, &std::as_const(assigned)}) {
        ASSERT_EQ(parser->getNumberOfLines(), 2U);
        EXPECT_TRUE(parser->lineHasNoXData(1));
        EXPECT_EQ(Value(parser->getLineYData(1).get()), column({2, 4}));
        EXPECT_EQ(parser->getLineSpec(1), "r");
        EXPECT_EQ(parser->getPropertyValuePairs(), (std::vector<const mxArray*>{name, tag}));
        EXPECT_THROW(parser->getLineYData(2), std::out_of_range);
    }
}

TEST_F(ExportedPlotParser, CanBeExtendedAndRecordsItsError) {
    struct CountingParser : PlotParser {
        int processCurrentTuple(int first, int last, const mxArray* const* args) override {
            ++tuples;
            return PlotParser::processCurrentTuple(first, last, args);
        }
        int tuples = 0;
    } parser;
    const Value two = row({1, 2}), three = row({1, 2, 3});
    const mxArray* args[] = {two, two, two, three, two, two};
    parser.parsePlotArguments(6, args, true);

    EXPECT_EQ(parser.tuples, 2);
    EXPECT_EQ(parser.getErrorIdentifier(), "CORVANA:samelen");
    EXPECT_NE(parser.getErrorMessage().find("do not match"), std::string::npos);
}

}  // namespace
}  // namespace corvana
