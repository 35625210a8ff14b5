// Hints: how long after the request the worker has its result, on the hardest shipped boards
// (the 6x6 and 7x7 levels whose searches visit the most boards, and the last expert 6x6 level),
// and how long the game's frames take while a search runs beside them (the game scene headless
// at 720x1280 on the hardest 7x7 level, a frame drawn as in play). Targets: a 6x6 result within
// 5 ms, a 7x7 one within 50 ms, no frame over 20 ms during a search. Pin the run to one core
// with taskset for the result times; the frame times want a second core for the worker.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "HeadlessSession.h"
#include "core/Puzzle.h"
#include "levels/LevelReader.h"
#include "play/GameController.h"
#include "play/HintRequest.h"
#include "play/HintWorker.h"
#include "play/vexlo.h"
#include "scenes/GameScene.h"
#include "state/GameData.h"

namespace {

using namespace vexlo;
using Clock = std::chrono::steady_clock;

const std::filesystem::path kAssets = std::filesystem::path(VEXLO_BENCH_DIR) / ".." / "assets";

struct PackLevel {
    int pack = 0;
    int level = 0;  // from 0
    std::string line;
    core::Board board{core::Board::Edge{6}, std::make_shared<std::vector<core::Block>>()};
    std::size_t states = 0;
};

std::vector<PackLevel> ReadPack(int pack) {
    std::vector<PackLevel> out;
    std::ifstream in(kAssets / "vexlo" / (std::to_string(pack) + ".txt"));
    std::string line;
    for (int i = 0; std::getline(in, line); ++i) {
        const auto parsed = levels::LevelReader::Parse(line);
        if (!parsed) continue;
        const core::Board b = levels::LevelReader::GetBoardPuzzle(*parsed.level).board;
        out.push_back({pack, i, line, b, core::Puzzle::Search(b, {}).states});
    }
    return out;
}

// The level of the pack whose search visits the most boards.
PackLevel Hardest(int pack) {
    std::vector<PackLevel> levels = ReadPack(pack);
    return *std::max_element(levels.begin(), levels.end(),
                             [](const auto& a, const auto& b) { return a.states < b.states; });
}

std::string NameOf(const char* what, const PackLevel& l) {
    return std::string(what) + "/pack" + std::to_string(l.pack) + "_level" +
           std::to_string(l.level + 1);
}

// Request to result: the record's copy of the board, the worker's start, its search and its
// publishing under the request's lock, seen from the requesting thread.
void HintResult(benchmark::State& state, const PackLevel& level) {
    for (auto _ : state) {
        auto request = std::make_shared<play::HintRequest>(level.board, level.board.Width);
        play::HintWorker worker;
        worker.Start(request);
        while (!request->IsDone()) std::this_thread::yield();
        worker.Release();
    }
    state.counters["boards"] = static_cast<double>(level.states);
}

// The game scene alone (it starts the current level at once) on that level.
struct GameScene : bench::HeadlessSession {
    explicit GameScene(const PackLevel& level) : HeadlessSession("hint", Texts::Own) {
        std::filesystem::create_directories(dir / "vexlo");
        std::filesystem::copy(kAssets / "lang", dir / "lang");
        std::ofstream(dir / "vexlo" / (std::to_string(level.pack) + ".txt")) << level.line << "\n";
        scenes::RegisterGameScene(*engine);
        state::GameData::difficulty = level.pack;
        state::GameData::getInstance().cLevel = 0;
        engine->scenes.LoadScene(scenes::kGameSceneName);
        Frames(30);  // built, every picture rasterised
    }
    double TimedFrame() {
        const auto start = Clock::now();
        loop->RunFrame();
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
};

// One request per iteration, timed from the request to the frame whose poll finds the result;
// the longest frame while the search ran is the counter to watch.
void BM_FramesDuringHintSearch(benchmark::State& state, const PackLevel& level) {
    GameScene game(level);
    double longest = 0;
    long frames = 0;
    for (auto _ : state) {
        play::GameController* controller = play::GameController::Instance();
        controller->OnHintButonClick();
        do {
            longest = std::max(longest, game.TimedFrame());
            ++frames;
        } while (!controller->hintRequest->IsDone());
        longest = std::max(longest, game.TimedFrame());  // the poll that sees it
        state.PauseTiming();
        while (controller->HintPending()) game.loop->RunFrame();  // the hint a second later
        game.engine->scenes.Find("vexlo")->GetComponent<play::vexlo>()->init();
        for (int i = 0; i < 3; ++i) game.loop->RunFrame();
        state.ResumeTiming();
    }
    state.counters["longest_frame_ms"] = longest;
    state.counters["frames_per_search"] =
        static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["boards"] = static_cast<double>(level.states);
}

// The same scene's frames with no search running, as many as a search takes: what the longest
// frame is on this machine anyway.
void BM_FramesWithoutSearch(benchmark::State& state, const PackLevel& level) {
    GameScene game(level);
    double longest = 0;
    for (auto _ : state) {
        for (int i = 0; i < 10; ++i) longest = std::max(longest, game.TimedFrame());
    }
    state.counters["longest_frame_ms"] = longest;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<PackLevel> expert = ReadPack(4);
    static const PackLevel hardest6 =
        *std::max_element(expert.begin(), expert.end(),
                          [](const auto& a, const auto& b) { return a.states < b.states; });
    static const PackLevel lastLevels6 =
        *std::max_element(expert.end() - 10, expert.end(),
                          [](const auto& a, const auto& b) { return a.states < b.states; });
    static const PackLevel last6 = expert.back();
    static const PackLevel hardest7 = Hardest(6);
    static const PackLevel hardestClassic7 = Hardest(5);
    for (const PackLevel* l : {&hardest6, &lastLevels6, &last6, &hardestClassic7, &hardest7}) {
        benchmark::RegisterBenchmark(NameOf("HintResult", *l).c_str(), HintResult, *l)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    for (const PackLevel* l : {&hardestClassic7, &hardest7}) {
        benchmark::RegisterBenchmark(NameOf("FramesDuringHintSearch", *l).c_str(),
                                     BM_FramesDuringHintSearch, *l)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(20);
    }
    benchmark::RegisterBenchmark(NameOf("FramesWithoutSearch", hardest7).c_str(),
                                 BM_FramesWithoutSearch, hardest7)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(20);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
