// The body that plot, loglog, semilogx, semilogy, plot3, fill and fill3 share.
#pragma once

#include <memory>

#include "objects/plot/plot_engine.h"

namespace vqbuiltins {

void dispatchPlotFamily(int nlhs, mxArray** plhs, PlotKind kind, int nrhs, const mxArray** prhs);

/// A parser that may prepare the axes; null for an unknown kind.
std::unique_ptr<AbstractPlotParser> createPlotParser(PlotKind kind);

}  // namespace vqbuiltins
