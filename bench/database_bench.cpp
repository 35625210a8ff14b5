// The main thread's cost of one database change: a 1 KB put at a new path into a followed value
// of 1 KB and of 200 KB, applied in place with its size kept (the figure must not grow with the
// value), against copying and comparing the whole 200 KB value, which is what one change cost
// when the network thread handed the game a copy of the value for each event.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/net/DatabaseTree.h"

namespace {

using vexlo::platform::net::DatabaseTree;

nlohmann::json ValueOf(std::size_t bytes) {
    nlohmann::json value = nlohmann::json::object();
    for (std::size_t i = 0; value.dump().size() < bytes; ++i) {
        value["m" + std::to_string(i)] = {{"from", "ops"},
                                          {"data", {{"text", std::string(200, 't')}}}};
    }
    return value;
}

void BM_PutInPlace(benchmark::State& state) {
    DatabaseTree tree;
    tree.Put("/", ValueOf(static_cast<std::size_t>(state.range(0))));
    const nlohmann::json change = {{"from", "ops"}, {"data", {{"text", std::string(1000, 'c')}}}};
    std::size_t i = 0;
    for (auto _ : state) {
        const std::string path = "/new" + std::to_string(i++ % 64);
        benchmark::DoNotOptimize(tree.Put(path, change));
        benchmark::DoNotOptimize(tree.Put(path, nullptr));
    }
}
BENCHMARK(BM_PutInPlace)->Arg(1 << 10)->Arg(200 << 10);

void BM_CopyWholeValue(benchmark::State& state) {
    const nlohmann::json value = ValueOf(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        nlohmann::json copy = value;
        copy["new"] = {{"from", "ops"}};
        benchmark::DoNotOptimize(copy == value);
        nlohmann::json delivered = copy;
        benchmark::DoNotOptimize(delivered);
    }
}
BENCHMARK(BM_CopyWholeValue)->Arg(200 << 10);

}  // namespace

BENCHMARK_MAIN();
