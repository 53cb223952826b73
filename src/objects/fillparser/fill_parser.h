// The parsers of fill and fill3: the tuples of plot and plot3, each followed by a colour.
#pragma once

#include <vqbuiltins/plot_parser.h>

#include "objects/plotparser/plot3_parser.h"

namespace vqbuiltins {

/// Reads any number of `X, Y, C`. A colour given as text becomes the lines' LineSpec; one given as numbers
/// becomes their extra data "FaceColor" and "CData".
class FillParser : public virtual PlotParser {
public:
    FillParser();

protected:
    int processCurrentTuple(int first, int last, const mxArray* const* args) override;
    void processTableInput(const mxArray* const* args, int first, int dataCount, int argCount,
                           std::vector<const mxArray*>& pairs) override;

    /// Colours the lines from `firstLine` on. Null is no colour.
    void processColorArg(const mxArray* colorArg, std::size_t firstLine);

private:
    void processNumericColor(const mxArray* color, std::size_t firstLine);
};

/// Reads any number of `X, Y, Z, C`.
class Fill3Parser final : public Plot3Parser, public FillParser {
protected:
    int processCurrentTuple(int first, int last, const mxArray* const* args) override;
    void processTableInput(const mxArray* const* args, int first, int dataCount, int argCount,
                           std::vector<const mxArray*>& pairs) override;
};

}  // namespace vqbuiltins
