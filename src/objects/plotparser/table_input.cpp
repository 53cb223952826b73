// Table syntax: a table, followed by the variables to plot.
#include <array>

#include <vqbuiltins/plot_parser.h>

#include "bridge/external_call_adapter.h"
#include "bridge/frame.h"
#include "objects/plotparser/diagnostics.h"
#include "objects/plotparser/plot3_parser.h"

namespace vqbuiltins {
namespace {

using InvalidTableArguments = Message<"CORVANA:plot", "InvalidTableArguments">;
using InvalidTableArguments3D = Message<"CORVANA:plot3", "InvalidTableArguments">;

// The place of a variable in the call picks its channel, so two variables fill X and Y.
constexpr std::array<std::string_view, 3> channelNames{"X", "Y", "Z"};

}  // namespace

void PlotParser::processTableInput(const mxArray* const* args, int first, int dataCount, int argCount,
                                   std::vector<const mxArray*>& pairs) {
    // `dataCount - first` still counts the table itself, which openTable takes off.
    const Arguments variables =
        openTable(argumentsOf(argCount, args).subspan(first), dataCount - first, 2, pairs);
    if (variables.size() == 2) return addChannels(variables);
    if (variables.size() != 1) return recordError(diagnostic<InvalidTableArguments>());
    // One variable is Y. The row labels are tried only after Y was accepted, as a refusal has
    // already been recorded.
    if (addChannel("Y", variables[0])) addRowLabelsAsX();
}

void Plot3Parser::processTableInput(const mxArray* const* args, int first, int dataCount, int argCount,
                                    std::vector<const mxArray*>& pairs) {
    const Arguments variables =
        openTable(argumentsOf(argCount, args).subspan(first), dataCount - first, 3, pairs);
    if (variables.size() != 3) return recordError(diagnostic<InvalidTableArguments3D>());
    addChannels(variables);
}

Arguments PlotParser::openTable(Arguments fromTable, int dataCount, int channelCount,
                                std::vector<const mxArray*>& pairs) {
    // The source and the map must exist before any channel is added, because addChannel and
    // addRowLabelsAsX work on these members.
    dataSource = getExternalCallAdapter().createDataSource(fromTable.front());
    dataMap = getExternalCallAdapter().createDataMap(dataSource);

    const Arguments rest = fromTable.subspan(1);
    // The table is no variable, hence the one less; the count cannot fall below zero.
    int variableCount = std::max(dataCount - 1, 0);
    // The last two variables look like a property name and its value, and may have been taken for that.
    if (dataCount - 1 == channelCount - 2 && std::ssize(rest) >= channelCount) {
        // For a table followed by "a" and "b", dataCount may be 1: then 0 == 2 - 2 and two
        // arguments remain, so both become variables. The pairs are replaced by what follows them,
        // which drops the mistaken pair.
        variableCount = channelCount;
        pairs.assign(rest.begin() + channelCount, rest.end());
    }
    return rest.first(variableCount);
}

bool PlotParser::addChannel(std::string_view channel, const mxArray* variables) try {
    getExternalCallAdapter().addChannel(dataMap, channel, variables);
    return true;
} catch (const corvana::HostError& rejection) {
    // Only a HostError is turned into a recorded error; other exceptions pass through.
    recordError(diagnosticOf(rejection));
    return false;
}

void PlotParser::addChannels(Arguments variables) {
    for (std::size_t k = 0; k < variables.size(); ++k) {
        // The first rejected variable ends the work and leaves tableWithoutX as it was.
        if (!addChannel(channelNames.at(k), variables[k])) return;
    }
    tableWithoutX = false;
}

/// Variable 0 labels the rows: times in a timetable, which serve as X, but a cell of names in a table.
void PlotParser::addRowLabelsAsX() {
    const corvana::Value rowLabels(0);
    const ArrayPtr labels = getExternalCallAdapter().getData(dataSource, rowLabels);
    // Without usable labels the flag stays untouched, and no X channel is added.
    if (!labels || mxIsCell(labels.get())) return;

    const ArrayPtr name = getExternalCallAdapter().getVarNames(dataSource, rowLabels);
    // The channel is given the name of the variable, not the labels that were fetched to test
    // their type.
    getExternalCallAdapter().addChannel(dataMap, "X", name.get());
    tableWithoutX = false;
}

}  // namespace vqbuiltins
