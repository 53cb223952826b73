#include <benchmark/benchmark.h>
#include <malloc.h>

#include <corvana/runtime.h>

using namespace corvana;

namespace {

constexpr std::size_t pointsPerLine = 10;

double heapInUse() {
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd);
}

/// Times `draw`, which puts `state.range()` lines into the current axes, on fresh held axes.
void drawIntoFreshAxes(benchmark::State& state, Runtime& runtime, auto draw) {
    for (auto _ : state) {
        state.PauseTiming();
        const Value axes = runtime.call("axes", "NextPlot", "add");
        state.ResumeTiming();
        draw();
        state.PauseTiming();
        runtime.run("delete", axes);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range());
}

/// One line of so many points, replacing the one before.
void plot_vector(benchmark::State& state) {
    Runtime runtime;
    const Value x = mxCreateDoubleMatrix(1, state.range()), y = mxCreateDoubleMatrix(1, state.range());
    for (auto _ : state) runtime.run("plot", x, y);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(plot_vector)->Arg(10)->Arg(10000000);

/// So many lines in one call.
void plot_columns(benchmark::State& state) {
    Runtime runtime;
    const Value y = mxCreateDoubleMatrix(pointsPerLine, state.range());
    drawIntoFreshAxes(state, runtime, [&] { runtime.run("plot", y); });

    runtime.run("axes");
    const double before = heapInUse();
    runtime.run("plot", y);
    state.counters["bytes_per_line"] = (heapInUse() - before) / static_cast<double>(state.range());
}
BENCHMARK(plot_columns)->Arg(1000)->Arg(100000);

/// So many calls of one line each.
void plot_held(benchmark::State& state) {
    Runtime runtime;
    const Value y = mxCreateDoubleMatrix(1, pointsPerLine);
    drawIntoFreshAxes(state, runtime, [&] {
        for (auto k = state.range(); k > 0; --k) runtime.run("plot", y);
    });
}
BENCHMARK(plot_held)->Arg(1000)->Arg(100000);

}  // namespace
