#pragma once

#include <vqbuiltins/plot_parser.h>

namespace vqbuiltins {

/// Reads any number of `X, Y, Z [, LineSpec]`, or a table and three variables. Z is a line's first extra
/// data.
class Plot3Parser : public virtual PlotParser {
public:
    Plot3Parser() { extraDataNames.emplace_back("ZData"); }

protected:
    int processCurrentTuple(int first, int last, const mxArray* const* args) override;
    void processTableInput(const mxArray* const* args, int first, int dataCount, int argCount,
                           std::vector<const mxArray*>& pairs) override;

private:
    TupleData sizeTuple3D(const mxArray* x, const mxArray* y, const mxArray* z);
};

}  // namespace vqbuiltins
