/*
 * Times contour tracing and the conversion of an image to a frame, each on one synthetic input
 * that is built before the loop and reused by every pass.
 */
#include <cmath>

#include <benchmark/benchmark.h>

#include <corvana/runtime.h>

using namespace corvana;

namespace {

/// An item is a point of the grid.
void contourc(benchmark::State& state) {
    Runtime runtime;
    const std::size_t side = state.range(0);
    ArrayPtr grid = mxCreateDoubleMatrix(side, side);
    auto height = mxMutableElements<double>(grid.get()).begin();
    // Elements are stored column by column, so the row index i has to run in the inner loop.
    for (std::size_t j = 1; j <= side; ++j) {
        for (std::size_t i = 1; i <= side; ++i)
            *height++ = std::sin(static_cast<double>(j) / 50) * std::cos(static_cast<double>(i) / 70);
    }
    const Value z = std::move(grid);
    for (auto _ : state) runtime.call("contourc", z, 10);
    state.SetItemsProcessed(state.iterations() * side * side);
}
BENCHMARK(contourc)->Arg(2000);

/// An item is an element of the image.
void im2frame(benchmark::State& state) {
    Runtime runtime;
    const std::size_t side = state.range(0);
    ArrayPtr colors = mxCreateNumericArray({side, side, 3}, mxClassID::float64);
    int count = 0;
    // The remainder is taken before the division: counts 1, 999 and 1000 give 1/999, 1 and 0, so
    // intensities stay within 0 to 1.
    for (double& intensity : mxMutableElements<double>(colors.get())) intensity = ++count % 1000 / 999.0;
    const Value image = std::move(colors);
    for (auto _ : state) runtime.call("im2frame", image);
    state.SetItemsProcessed(state.iterations() * side * side * 3);
}
BENCHMARK(im2frame)->Arg(2000);

}  // namespace
