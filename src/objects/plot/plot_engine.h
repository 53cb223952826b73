#pragma once

#include <vqbuiltins/plot_parser.h>

#include "objects/plot/object_system.h"

namespace vqbuiltins {

enum class PlotKind { plot = 550, loglog, semilogx, semilogy, plot3, fill, fill3 };

constexpr bool is3D(PlotKind kind) { return kind == PlotKind::plot3 || kind == PlotKind::fill3; }
constexpr bool hasLogX(PlotKind kind) { return kind == PlotKind::loglog || kind == PlotKind::semilogx; }
constexpr bool hasLogY(PlotKind kind) { return kind == PlotKind::loglog || kind == PlotKind::semilogy; }

/// Runs a fresh parser over the inputs, makes an object for each of its lines and sets the axes up for the
/// kind of plot. The objects are the first output, if one is requested. A failure undoes nothing.
void createPlotObjects(ObjectSystem& objectSystem, AbstractPlotParser& parser, int nlhs, mxArray** plhs,
                       int nrhs, const mxArray** prhs, PlotKind kind);

}  // namespace vqbuiltins
