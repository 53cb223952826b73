/*
 * Routes the seven builtin entry points at the end into one shared body, which differs between
 * them only by the kind passed in. That body finds the kind's row in a constant table, logs the
 * call, checks the argument counts, drops a leading text switch and hands what is left to
 * createPlotObjects with a parser made for this call. The table ties a kind to its name and its
 * parser, so a further kind needs a row there as well as an entry point.
 */
#include "objects/plot/plot_family.h"

#include <algorithm>

#include "bridge/frame.h"
#include "objects/fillparser/fill_parser.h"
#include "objects/plot/usage_event.h"

namespace vqbuiltins {
namespace {

using InvalidSwitchCase = Message<"CORVANA:plot", "InvalidSwitchCase", Text, Text>;
using IgnoringArgument = Message<"CORVANA:plot", "IgnoringArgument", Text, Text>;
using InvalidLeadingText = Message<"CORVANA:plot", "InvalidFirstInput">;

template <class Parser>
std::unique_ptr<AbstractPlotParser> make() {
    return std::make_unique<Parser>();
}

struct Member {
    PlotKind kind;
    std::string_view name;
    std::unique_ptr<AbstractPlotParser> (*makeParser)();
};

// Rows are found by kind and not by position, so their order is free. The four 2-D line kinds
// share one parser; what sets them apart is the kind that travels on to createPlotObjects.
constexpr Member family[] = {
    {PlotKind::plot, "plot", make<PlotParser>},         {PlotKind::loglog, "loglog", make<PlotParser>},
    {PlotKind::semilogx, "semilogx", make<PlotParser>}, {PlotKind::semilogy, "semilogy", make<PlotParser>},
    {PlotKind::plot3, "plot3", make<Plot3Parser>},      {PlotKind::fill, "fill", make<FillParser>},
    {PlotKind::fill3, "fill3", make<Fill3Parser>},
};

const Member* findMember(PlotKind kind) {
    const Member* found = std::ranges::find(family, kind, &Member::kind);
    return found == std::end(family) ? nullptr : found;
}

/// Old programs begin with one of two switches that no longer mean anything. Any other text is an error.
void dismissObsoleteSwitch(const mxArray* argument, std::string_view builtinName) {
    // The match is exact and respects case, so "v6" is dismissed with a warning while "V6" raises
    // the error.
    const std::string text = mxArrayToStdString(argument);
    if (text != "v6" && text != "group") raiseError<InvalidLeadingText>();
    issueWarning<IgnoringArgument>(text == "v6" ? "'V6'" : "'group'", builtinName);
}

}  // namespace

std::unique_ptr<AbstractPlotParser> createPlotParser(PlotKind kind) {
    const Member* member = findMember(kind);
    if (!member) return nullptr;
    std::unique_ptr<AbstractPlotParser> parser = member->makeParser();
    parser->setPrepareAxesOnValidation(true);
    return parser;
}

void dispatchPlotFamily(int nlhs, mxArray** plhs, PlotKind kind, int nrhs, const mxArray** prhs) {
    const Member* member = findMember(kind);
    // Besides rejecting an unknown kind, this keeps the dereference of createPlotParser below
    // valid, since that returns null for just those kinds.
    if (!member) raiseError<InvalidSwitchCase>("gsPlotv8Fcn", "gsPlotv8Fcn");
    // Runs before the counts are checked, so a call without arguments is logged too.
    logTableSyntaxUsage(member->name, argumentsOf(nrhs, prhs));
    checkArgumentCounts(nlhs, 1, nrhs, 1, unlimited);

    // At most one text is dropped. A call with nothing but "v6" passes the count check above and
    // goes on with nrhs at 0, which parsePlotArguments records as too few inputs.
    if (mxIsChar(prhs[0])) {
        dismissObsoleteSwitch(prhs[0], member->name);
        ++prhs;
        --nrhs;
    }
    // The parser is a temporary that dies when this statement ends, so nothing created here may
    // keep a reference to it.
    createPlotObjects(*getObjectSystem(), *createPlotParser(kind), nlhs, plhs, nrhs, prhs, kind);
}

}  // namespace vqbuiltins

using vqbuiltins::dispatchPlotFamily;
using vqbuiltins::PlotKind;

void vqPlot(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    dispatchPlotFamily(nlhs, plhs, PlotKind::plot, nrhs, prhs);
}

void vqLoglog(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    dispatchPlotFamily(nlhs, plhs, PlotKind::loglog, nrhs, prhs);
}

void vqSemilogx(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    dispatchPlotFamily(nlhs, plhs, PlotKind::semilogx, nrhs, prhs);
}

void vqSemilogy(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    dispatchPlotFamily(nlhs, plhs, PlotKind::semilogy, nrhs, prhs);
}

void vqPlot3(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    dispatchPlotFamily(nlhs, plhs, PlotKind::plot3, nrhs, prhs);
}

void vqFill(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    dispatchPlotFamily(nlhs, plhs, PlotKind::fill, nrhs, prhs);
}

void vqFill3(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    dispatchPlotFamily(nlhs, plhs, PlotKind::fill3, nrhs, prhs);
}
