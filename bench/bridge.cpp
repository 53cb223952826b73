/*
 * Times single property writes and reads that go straight to the gateway functions, and a string
 * membership test that goes through the runtime by name. The inputs are built before the timed
 * loop, so the loop holds little besides the call. The runtime is declared first so that it
 * outlives the values, which are destroyed before it.
 */
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include <corvana/runtime.h>
#include <corvana/string_array.h>
#include <corvana/zobj.h>
#include <vqbuiltins/gateways.h>

using namespace corvana;

namespace {

Value makeRectangle() {
    return omConstructObjectWithClient("corvana.graphics.primitive.Rectangle"_name, {}, COSGetPublicClient());
}

void set(benchmark::State& state) {
    const Runtime runtime;
    const Value rectangle = makeRectangle(), name = "LineWidth", widths[] = {1, 2};
    std::size_t turn = 0;
    for (auto _ : state) {
        // The index goes 1, 0, 1, 0, so the widths written are 2, 1, 2, 1 and no call repeats the
        // one just before it.
        const mxArray* inputs[] = {rectangle, name, widths[++turn % 2]};
        vqSetWrapper(0, Outputs<>().slots(), 3, inputs);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(set);

void get(benchmark::State& state) {
    const Runtime runtime;
    const Value rectangle = makeRectangle(), name = "LineWidth";
    const mxArray* inputs[] = {rectangle, name};
    for (auto _ : state) vqGetWrapper(1, Outputs<>().slots(), 2, inputs);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(get);

Value numberedStrings(std::size_t count, std::size_t step) {
    std::vector<Talvenor::String::Element> elements;
    for (std::size_t k = 0; k < count; ++k)
        elements.emplace_back(fl::i18n::to_ustring("item " + std::to_string(k * step)));
    return Talvenor::String::createStringArray({1, count}, std::move(elements));
}

/// Half of the candidates are members. An item is one string of either array.
void ismember(benchmark::State& state) {
    Runtime runtime;
    // A count of 4 gives the candidates 0, 2, 4, 6 and the members 0, 1, 2, 3, of which 0 and 2
    // match.
    const Value candidates = numberedStrings(state.range(0), 2), members = numberedStrings(state.range(0), 1);
    for (auto _ : state) runtime.call("ismemberForStringArrays", candidates, members);
    state.SetItemsProcessed(state.iterations() * 2 * state.range(0));
}
BENCHMARK(ismember)->Arg(1'000'000);

}  // namespace
