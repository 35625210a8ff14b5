// The level editor headless at 720x1280: does a change of the level (a piece moved one cell, the
// line exported and handed to the live solver) ever make a frame wait for the search? Frames are
// timed with and without a change, on a hard 7x7 level (the search takes milliseconds) and on a
// 12x12 board whose search runs on for seconds (walled exit: every reachable board, up to the
// solver's budget). The search alone is timed too, for scale. Target: a change frame as quick as
// a quiet one (ratio about 1), its slowest well under a 16.7 ms frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "HeadlessSession.h"
#include "core/Puzzle.h"
#include "editor/LevelEditor.h"
#include "editor/LiveSolver.h"
#include "levels/LevelReader.h"
#include "platform/scene/SceneManager.h"
#include "scenes/LevelEditorScene.h"
#include "support/RandomBoards.h"

namespace {

using namespace vexlo;
using editor::LevelEditor;
using platform::GameObject;

// The last 7x7 line of hard-levels.txt: its fullest board.
core::Board Hard7x7() {
    std::ifstream in(VEXLO_BENCH_DIR "/hard-levels.txt");
    std::string last;
    for (std::string line; std::getline(in, line);) {
        if (line.find("\"w\":7") != std::string::npos) last = line;
    }
    return levels::LevelReader::GetBoardPuzzle(*levels::LevelReader::Parse(last).level).board;
}

core::Board Walled12x12() {
    std::mt19937 rng(12);
    return ::vexlo::testing::RandomBoard(rng, 12, 30, /*wallExit=*/true);
}

core::Board BoardFor(int edge) {
    return edge == 7 ? Hard7x7() : Walled12x12();
}

// A board's block as the editor places it: its palette piece and bottom-left level cell.
struct Placement {
    std::string palette;
    LevelEditor::Cell cell;
};

Placement PlacementOf(const core::Block& b, std::size_t index, std::int32_t edge) {
    const bool h = b.IsHorizontal();
    const char* palette = index == 0 ? "blocks1"
                          : h        ? (b.Length() == 2 ? "blocks2" : "blocks4")
                                     : (b.Length() == 2 ? "blocks3" : "blocks5");
    const std::int32_t y = h ? edge - 1 - b.Row() : edge - b.Length() - b.Row();
    return {palette, {b.Column(), y}};
}

struct EditorBench : bench::HeadlessSession {
    LevelEditor* editor = nullptr;
    GameObject* moving = nullptr;  // the piece a change moves one cell and back
    platform::Vector3 home;
    platform::Vector3 away;
    bool out = false;

    explicit EditorBench(const core::Board& board) : HeadlessSession("editor", Texts::Shipped) {
        if (!loop) return;
        scenes::RegisterLevelEditorScene(*engine);
        engine->scenes.LoadScene(scenes::kLevelEditorSceneName);
        Frames(3);
        editor = engine->scenes.FindObjectOfType<LevelEditor>();
        Place(board);
        Frames(30);  // every picture rasterised
    }

    void Place(const core::Board& board) {
        const std::int32_t edge = board.Width;
        while (editor->ShownSize() < edge) editor->plus();
        editor->TakeSizeFromLabel();
        editor->ResetOccupied();
        const platform::Vector2 cell = editor->CellSize();
        for (std::size_t i = 0; i < board.Blocks().size(); ++i) {
            const Placement p = PlacementOf(board.Blocks()[i], i, edge);
            GameObject* piece = engine->scenes.Instantiate(*engine->scenes.Find(p.palette),
                                                           editor->container.get());
            piece->name = editor::PieceShape::PlacedName(p.palette);
            piece->transform().localScale = {cell.x, cell.y, 1};
            piece->transform().SetPosition(editor->CellPosition(p.cell));
            editor->Mark(p.cell, *editor::PieceShape::Of(p.palette), 1);
            const core::Board::Movement m = board.CalculateMovement(i);
            if (!moving && i > 0 && (m.Left || m.Right || m.Up || m.Down)) {
                moving = piece;
                const LevelEditor::Cell to{p.cell.x + (m.Right  ? 1
                                                       : m.Left ? -1
                                                                : 0),
                                           p.cell.y + (m.Up     ? 1
                                                       : m.Down ? -1
                                                                : 0)};
                home = editor->CellPosition(p.cell);
                away = editor->CellPosition(to);
            }
        }
        editor->recordData(false);
    }
    // What a drop does: the piece on other cells, the level exported and its search started
    // (stopping the one before).
    void Change() {
        out = !out;
        moving->transform().SetPosition(out ? away : home);
        editor->recordData(false);
    }
};

void BM_EditorFrame(benchmark::State& state) {
    const int edge = static_cast<int>(state.range(0));
    const bool change = state.range(1) != 0;
    EditorBench bench(BoardFor(edge));
    if (!bench.loop || !bench.moving) {
        state.SkipWithError("no headless backend or nothing to move");
        return;
    }
    double slowest = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (change) bench.Change();
        bench.loop->RunFrame();
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        slowest = std::max(slowest, took.count());
    }
    state.counters["max_ms"] = slowest;
    state.counters["blocks"] = static_cast<double>(bench.editor->PlacedPieces().size());
}
BENCHMARK(BM_EditorFrame)
    ->ArgNames({"edge", "change"})
    ->Args({7, 0})
    ->Args({7, 1})
    ->Args({12, 0})
    ->Args({12, 1})
    ->Iterations(300)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// The change alone, on the main thread: export, board and the hand-over to the worker.
void BM_EditorChange(benchmark::State& state) {
    EditorBench bench(BoardFor(static_cast<int>(state.range(0))));
    if (!bench.loop || !bench.moving) {
        state.SkipWithError("no headless backend or nothing to move");
        return;
    }
    for (auto _ : state) bench.Change();
}
BENCHMARK(BM_EditorChange)->ArgName("edge")->Arg(7)->Arg(12)->Unit(benchmark::kMicrosecond);

// The search a change starts, alone, with the live solver's budget.
void BM_LiveSearch(benchmark::State& state) {
    const core::Board board = BoardFor(static_cast<int>(state.range(0)));
    core::SearchLimits limits;
    limits.maxBoards = editor::LiveSolver::kBoardBudget;
    std::size_t states = 0;
    for (auto _ : state) states = core::Puzzle::Search(board, limits).states;
    state.counters["states"] = static_cast<double>(states);
}
BENCHMARK(BM_LiveSearch)->ArgName("edge")->Arg(7)->Arg(12)->Unit(benchmark::kMillisecond);

// Leaving the editor while its solver searches: the solver goes on the main thread, and with it
// the frame waits only for the hand-over (the worker is let go, not joined). The search runs
// alongside, so the time is what a frame would pay; compare it with BM_LiveSearch.
void BM_LeaveDuringSearch(benchmark::State& state) {
    const core::Board board = BoardFor(static_cast<int>(state.range(0)));
    double slowest = 0;
    for (auto _ : state) {
        std::atomic<bool> searching{false};
        std::optional<editor::LiveSolver> solver(
            std::in_place, editor::LiveSolver::kBoardBudget,
            [&searching](const core::Board&) { searching = true; });
        solver->Check(board);
        while (!searching) std::this_thread::yield();
        const auto start = std::chrono::steady_clock::now();
        solver.reset();
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        slowest = std::max(slowest, took.count());
        state.SetIterationTime(took.count() / 1000);
    }
    state.counters["max_ms"] = slowest;
}
BENCHMARK(BM_LeaveDuringSearch)
    ->ArgName("edge")
    ->Arg(12)
    ->UseManualTime()
    ->Iterations(50)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
