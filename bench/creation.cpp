/*
 * Times the creation of rectangles by name in fresh axes, the creation of the axes included.
 */
#include <benchmark/benchmark.h>

#include <corvana/runtime.h>

using namespace corvana;

namespace {

/// So many rectangles into one axes.
void create(benchmark::State& state) {
    Runtime runtime;
    const Value name = "Position", position = row({1, 2, 3, 4});
    for (auto _ : state) {
        const Value axes = runtime.call("axes");
        for (auto k = state.range(); k > 0; --k) runtime.run("rectangle", axes, name, position);
        // Deletion stays off the clock, and it keeps one pass's rectangles from piling up into the
        // next.
        state.PauseTiming();
        runtime.run("delete", axes);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range());
}
BENCHMARK(create)->Arg(1000)->Arg(100000);

}  // namespace
