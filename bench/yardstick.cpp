// Times drift between machines and runs, so the other rows are judged as multiples of this one.
#include <QTimer>
#include <QVariant>

#include <benchmark/benchmark.h>

namespace {

void yardstick(benchmark::State& state) {
    QTimer timer;
    int interval = 0;
    for (auto _ : state) timer.setProperty("interval", ++interval & 0xFFFF);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(yardstick);

}  // namespace
