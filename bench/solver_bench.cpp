// Solver speed: the packed search against the literal algorithm on hard 6x6 and 7x7 boards.
// Reports time per solve, boards expanded per second and bytes per visited board; and how often
// a search looks at its stop token, on those boards and on large editor boards.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "core/Puzzle.h"
#include "core/SizeOneEdge.h"
#include "levels/LevelReader.h"
#include "support/HardBoards.h"
#include "support/RandomBoards.h"
#include "support/ReferenceSearch.h"

namespace {

using vexlo::core::Board;

struct NamedBoard {
    std::string name;
    Board board;
};

std::string NameOf(const Board& b, const std::string& what) {
    vexlo::core::SizeOneEdge = b.Width;
    const auto s = vexlo::core::Puzzle::FindSolutionBFS(b);
    return std::to_string(b.Width) + "x" + std::to_string(b.Width) + "_" +
           std::to_string(s ? s->MoveCount : -1) + "moves_" + what;
}

// The levels of a file of level lines, named by size, move count and `what` with the line.
void AddLevels(std::vector<NamedBoard>& out, const std::string& file, const std::string& what,
               bool lastOnly) {
    std::ifstream in(file);
    std::string line;
    std::vector<std::string> lines;
    while (std::getline(in, line)) lines.push_back(line);
    for (std::size_t i = lastOnly && !lines.empty() ? lines.size() - 1 : 0; i < lines.size(); ++i) {
        const auto parsed = vexlo::levels::LevelReader::Parse(lines[i]);
        if (!parsed) continue;
        const Board b = vexlo::levels::LevelReader::GetBoardPuzzle(*parsed.level).board;
        out.push_back({NameOf(b, what + std::to_string(i)), b});
    }
}

// The 51-move board, the hard levels of bench/hard-levels.txt, and the last (hardest) levels
// of the two 7x7 packs the game ships.
std::vector<NamedBoard> HardBoards() {
    std::vector<NamedBoard> out{{"6x6_51moves", vexlo::testing::Hardest6x6()}};
    AddLevels(out, VEXLO_BENCH_DIR "/hard-levels.txt", "", false);
    AddLevels(out, VEXLO_BENCH_DIR "/../assets/vexlo/5.txt", "pack5_line", true);
    AddLevels(out, VEXLO_BENCH_DIR "/../assets/vexlo/6.txt", "pack6_line", true);
    return out;
}

void Packed(benchmark::State& state, const Board& board) {
    vexlo::core::SizeOneEdge = board.Width;
    vexlo::core::SearchResult last;
    for (auto _ : state) {
        last = vexlo::core::Puzzle::Search(board, {});
        benchmark::DoNotOptimize(last.solution);
    }
    state.counters["boards_per_s"] = benchmark::Counter(
        static_cast<double>(last.expanded) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["states"] = static_cast<double>(last.states);
    state.counters["bytes_per_board"] =
        static_cast<double>(last.bytes) / static_cast<double>(last.states);
    state.counters["moves"] = last.solution ? last.solution->MoveCount : -1;
}

void Reference(benchmark::State& state, const Board& board) {
    vexlo::core::SizeOneEdge = board.Width;
    const auto expanded = static_cast<double>(vexlo::core::Puzzle::Search(board, {}).expanded);
    for (auto _ : state) {
        auto r = vexlo::testing::ReferenceFindSolutionBFS(board);
        benchmark::DoNotOptimize(r.solution);
    }
    state.counters["boards_per_s"] =
        benchmark::Counter(expanded * state.iterations(), benchmark::Counter::kIsRate);
}

void General(benchmark::State& state, const Board& board) {
    vexlo::core::SizeOneEdge = board.Width;
    vexlo::core::SearchResult last;
    for (auto _ : state) {
        last = vexlo::core::Puzzle::SearchGeneral(board, {});
        benchmark::DoNotOptimize(last.solution);
    }
    state.counters["boards_per_s"] = benchmark::Counter(
        static_cast<double>(last.expanded) * state.iterations(), benchmark::Counter::kIsRate);
}

// The search's own time (this thread's processor time, so the machine's other work does not
// count) between two looks at the stop token, mean and longest, over a search cut off by a
// budget; the longest includes the seen set's growth. With general, the general search.
double ThreadMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

void StopLooks(benchmark::State& state, const Board& board, bool general) {
    vexlo::core::SizeOneEdge = board.Width;
    double total = 0;
    double longest = 0;
    std::size_t gaps = 0;
    for (auto _ : state) {
        vexlo::core::SearchLimits limits;
        limits.maxBoards = 400'000;
        double last = -1;
        limits.onStopCheck = [&](const vexlo::core::SearchResult&) {
            const double now = ThreadMs();
            if (last >= 0) {
                total += now - last;
                longest = std::max(longest, now - last);
                ++gaps;
            }
            last = now;
        };
        auto r = general ? vexlo::core::Puzzle::SearchGeneral(board, limits)
                         : vexlo::core::Puzzle::Search(board, limits);
        benchmark::DoNotOptimize(r.states);
    }
    state.counters["ms_between_looks"] = gaps ? total / static_cast<double>(gaps) : 0;
    state.counters["ms_longest"] = longest;
}

// A large editor board: many blocks dropped on a 20x20 grid, the packed search's widest keys.
Board LargeBoard(int blocks) {
    std::mt19937 rng(2026);
    return vexlo::testing::RandomBoard(rng, 20, blocks);
}

}  // namespace

int main(int argc, char** argv) {
    for (const NamedBoard& nb : HardBoards()) {
        benchmark::RegisterBenchmark(("Packed/" + nb.name).c_str(), Packed, nb.board)
            ->Unit(benchmark::kMicrosecond);
        // Plain algorithm with the XOR hash, as documented, and with a strong hash (the general
        // search over Board values): the second shows what the packing alone buys. The XOR hash
        // makes the first quadratic: on 7x7 boards one solve takes minutes, so it runs on 6x6.
        if (nb.board.Width == 6) {
            benchmark::RegisterBenchmark(("Reference/" + nb.name).c_str(), Reference, nb.board)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
        }
        benchmark::RegisterBenchmark(("GeneralStrongHash/" + nb.name).c_str(), General, nb.board)
            ->Unit(benchmark::kMillisecond);
    }
    const std::vector<NamedBoard> looks{{"6x6_51moves", vexlo::testing::Hardest6x6()},
                                        {"20x20_40blocks", LargeBoard(40)},
                                        {"20x20_120blocks", LargeBoard(120)}};
    for (const NamedBoard& nb : looks) {
        for (const bool general : {false, true}) {
            benchmark::RegisterBenchmark(
                ((general ? "StopLooksGeneral/" : "StopLooks/") + nb.name).c_str(), StopLooks,
                nb.board, general)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
