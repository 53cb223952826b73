/*
 * Times a search, a copy and a deletion over axes filled with lines. The lines are built once,
 * before timing starts. Copies made in a pass are removed by its end, with the clock stopped for
 * the cleaning up, so that passes start alike.
 */
#include <benchmark/benchmark.h>

#include <corvana/runtime.h>
#include <corvana/zobj.h>

using namespace corvana;

namespace {

Value axesOfLines(Runtime& runtime, std::int64_t count) {
    Value axes = runtime.call("axes");
    // One argument structure serves every line, and its Parent entry puts them all into the same
    // axes.
    const Value arguments = structure({{"Parent", axes}, {"XData", row({1, 2})}, {"YData", row({3, 4})}});
    for (; count > 0; --count)
        omConstructObjectWithClient("corvana.graphics.primitive.Line"_name, {arguments},
                                    COSGetPublicClient());
    return axes;
}

void findobj(benchmark::State& state) {
    Runtime runtime;
    const Value axes = runtime.call("double", axesOfLines(runtime, state.range()));
    for (auto _ : state) benchmark::DoNotOptimize(runtime.call("findobj", axes, "Type", "line"));
    state.SetItemsProcessed(state.iterations() * state.range());
}
BENCHMARK(findobj)->Arg(1000)->Arg(100000);

void copyobj(benchmark::State& state) {
    Runtime runtime;
    const Value axes = axesOfLines(runtime, state.range()), figure = runtime.call("figure");
    for (auto _ : state) {
        const Value copy = runtime.call("copyobj", axes, figure);
        state.PauseTiming();
        runtime.run("delete", copy);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range());
}
BENCHMARK(copyobj)->Arg(1000)->Arg(100000);

void deleteLines(benchmark::State& state) {
    Runtime runtime;
    const Value axes = axesOfLines(runtime, state.range()), figure = runtime.call("figure");
    for (auto _ : state) {
        state.PauseTiming();
        // Deletion uses up its lines, so each pass needs a fresh copy, made off the clock.
        const Value copy = runtime.call("copyobj", axes, figure);
        const Value handles = runtime.call("double", runtime.call("get", copy, "Children"));
        state.ResumeTiming();
        runtime.run("delete", handles);
        // Only the deletion of the lines is timed; the emptied axes go afterwards.
        state.PauseTiming();
        runtime.run("delete", copy);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range());
}
// A function cannot be called delete, which is a C++ keyword, so the row gets that name here.
BENCHMARK(deleteLines)->Name("delete")->Arg(1000)->Arg(100000);

}  // namespace
