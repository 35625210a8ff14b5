// Generator speed: whole clusters explored per second (every position, its moves and its
// distance to the goal), on one thread with one explorer taking placements in turn, and through
// the generator's worker pool on one thread and on every core. The generator runs use a band no
// cluster reaches, so each explores exactly its placements. Clusters over 250000 positions are
// given up at that size, as the generator does.
#include <benchmark/benchmark.h>

#include <thread>

#include "levels/ClusterLevel.h"
#include "levels/LevelGenerator.h"
#include "levels/RandomPlacement.h"
#include "levels/SeededRandom.h"

namespace {

using vexlo::levels::ClusterLevel;
using vexlo::levels::LevelGenerator;
using vexlo::levels::RandomPlacement;
using vexlo::levels::SeededRandom;

// The block mixes of the hard packs.
RandomPlacement::Options Mix(std::int32_t edge) {
    return edge == 6 ? RandomPlacement::Options{6, 9, 13} : RandomPlacement::Options{7, 14, 20};
}

void ExploreOneThread(benchmark::State& state) {
    const auto edge = static_cast<std::int32_t>(state.range(0));
    ClusterLevel maker;
    std::uint64_t task = 0;
    std::uint64_t positions = 0;
    for (auto _ : state) {
        SeededRandom random = SeededRandom::ForTask(1, task++);
        const auto facts = maker.Describe(RandomPlacement::Make(Mix(edge), random), 250'000);
        positions += facts ? facts->size : 0;
        benchmark::DoNotOptimize(facts);
    }
    state.counters["clusters_per_s"] =
        benchmark::Counter(static_cast<double>(maker.Explored()), benchmark::Counter::kIsRate);
    state.counters["positions_per_s"] =
        benchmark::Counter(static_cast<double>(positions), benchmark::Counter::kIsRate);
}
BENCHMARK(ExploreOneThread)->Arg(6)->Arg(7)->Unit(benchmark::kMillisecond);

void GeneratorThreads(benchmark::State& state) {
    LevelGenerator::Options o;
    o.edge = static_cast<std::int32_t>(state.range(0));
    o.threads = static_cast<unsigned>(state.range(1));
    o.minBlocks = Mix(o.edge).minBlocks;
    o.maxBlocks = Mix(o.edge).maxBlocks;
    o.minMoves = 200;  // never reached: every placement is explored and dropped
    o.maxMoves = 200;
    o.count = 1;
    o.maxPlacements = 64 * o.threads;
    double clusters = 0;
    for (auto _ : state) {
        const auto result = LevelGenerator(o).Run();
        clusters += static_cast<double>(result.explored);
    }
    state.counters["clusters_per_s"] = benchmark::Counter(clusters, benchmark::Counter::kIsRate);
}

void ThreadArgs(benchmark::internal::Benchmark* b) {
    const auto all = static_cast<std::int64_t>(std::max(1u, std::thread::hardware_concurrency()));
    for (std::int64_t edge : {6, 7}) {
        b->Args({edge, 1});
        if (all > 1) b->Args({edge, all});
    }
}
BENCHMARK(GeneratorThreads)->Apply(ThreadArgs)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
