// What waiting for a log line costs the scenario runner's wait-log through a flood of lines:
// each new line wakes the wait. Looking only at the lines that came since the last look keeps a
// flood of N lines at N looks (time per line flat as N grows); looking at every kept line on
// each wake, as the wait once did, costs N*N/2 (time per line growing with N).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "platform/os/Log.h"

namespace {

using vexlo::platform::Log;

void Flood(benchmark::State& state, bool fromWhereItStopped) {
    Log::SetQuiet(true);
    const auto lines = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Log::Capture log(8u << 20);
        std::uint64_t next = 0;
        for (int i = 0; i < lines; ++i) {
            Log::Debug("Database: a change of \"messages/m" + std::to_string(i) + "\" arrived");
            const bool seen = fromWhereItStopped ? log.WaitFor("the awaited line",
                                                               std::chrono::milliseconds(0), next)
                                                 : log.Contains("the awaited line");
            benchmark::DoNotOptimize(seen);
        }
    }
    state.SetItemsProcessed(state.iterations() * lines);
    Log::SetQuiet(false);
}

void BM_WaitFromWhereItStopped(benchmark::State& state) {
    Flood(state, true);
}
BENCHMARK(BM_WaitFromWhereItStopped)->Arg(2000)->Arg(8000);

void BM_ScanEveryLineOnEachWake(benchmark::State& state) {
    Flood(state, false);
}
BENCHMARK(BM_ScanEveryLineOnEachWake)->Arg(2000)->Arg(8000);

}  // namespace

BENCHMARK_MAIN();
