/*
 * Times turning a figure full of lines into a structure, and building a figure back from such a
 * structure.
 */
#include <benchmark/benchmark.h>

#include <corvana/runtime.h>

using namespace corvana;

namespace {

Value figureOfLines(Runtime& runtime, std::size_t count) {
    const Value figure = runtime.call("figure");
    // Each of the count columns becomes one line of ten points, so the x values must number as
    // many as the rows.
    runtime.run("plot", row({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), Value(mxCreateDoubleMatrix(10, count)));
    return figure;
}

void save(benchmark::State& state) {
    Runtime runtime;
    const Value figure = figureOfLines(runtime, state.range());
    for (auto _ : state) benchmark::DoNotOptimize(runtime.call("handle2struct", figure));
    state.SetItemsProcessed(state.iterations() * state.range());
}
BENCHMARK(save)->Arg(1000)->Arg(100000);

void rebuild(benchmark::State& state) {
    Runtime runtime;
    const Value saved = runtime.call("handle2struct", figureOfLines(runtime, state.range()));
    for (auto _ : state) {
        const Value figure = runtime.call("struct2handle", saved, 0, "convert");
        // The rebuilt figure goes while the clock is stopped, so figures do not pile up between
        // passes.
        state.PauseTiming();
        runtime.run("delete", figure);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range());
}
BENCHMARK(rebuild)->Arg(1000)->Arg(100000);

}  // namespace
