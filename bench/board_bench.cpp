// The game scene headless at 720x1280 with full 7x7 boards (the 7x7 boards of hard-levels.txt,
// 15 to 18 blocks): building a level on screen (init, the frame that builds it and the frame
// that first draws it) and one frame of play while a finger drags a block back and forth.
// Targets: a build under 10 ms, a frame of play under 4 ms.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "HeadlessSession.h"
#include "platform/backend/FrameLoop.h"
#include "platform/os/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Engine.h"
#include "platform/sdl/HeadlessBackend.h"
#include "play/GameController.h"
#include "play/vexlo.h"
#include "scenes/GameScene.h"
#include "state/GameData.h"

namespace {

using namespace vexlo;
using platform::Vector2;

constexpr int kPack = 5;  // the first 7x7 pack

// The 7x7 lines of hard-levels.txt.
std::vector<std::string> SevenBySevenLines() {
    std::vector<std::string> lines;
    std::ifstream in(VEXLO_BENCH_DIR "/hard-levels.txt");
    for (std::string line; std::getline(in, line);) {
        if (line.find("\"w\":7") != std::string::npos) lines.push_back(line);
    }
    return lines;
}

struct GameBench : bench::HeadlessSession {
    play::vexlo* builder = nullptr;
    int levels = 0;

    GameBench() : HeadlessSession("board", Texts::Own) {
        const std::vector<std::string> lines = SevenBySevenLines();
        levels = static_cast<int>(lines.size());
        std::filesystem::create_directories(dir / "vexlo");
        std::ofstream pack(dir / "vexlo" / (std::to_string(kPack) + ".txt"));
        for (const std::string& l : lines) pack << l << "\n";
        pack.close();
        if (!loop) return;
        scenes::RegisterGameScene(*engine);
        state::GameData::difficulty = kPack;
        state::GameData::getInstance().cLevel = levels - 1;  // the fullest board
        engine->scenes.LoadScene(scenes::kGameSceneName);
        Frames(30);  // built, every picture rasterised
        builder = engine->scenes.Find("vexlo")->GetComponent<play::vexlo>();
    }

    // Screen point of block i's picture centre.
    Vector2 BlockCentre(std::size_t i) const {
        const platform::GameObject* block = play::GameController::gameObjs.at(i).get();
        const platform::Camera* camera = platform::Camera::main(*engine);
        return camera
            ->WorldToScreenPoint(block->GetComponent<platform::SpriteRenderer>()->bounds().center)
            .xy();
    }
    // A block that can slide along its axis on the current board.
    std::size_t MovableBlock() const {
        const core::Board& board = play::GameController::GameBoard();
        for (std::size_t i = 0; i < board.Blocks().size(); ++i) {
            const core::Board::Movement m = board.CalculateMovement(i);
            if (m.Left + m.Right + m.Up + m.Down > 0) return i;
        }
        return 0;
    }
};

void BM_BuildLevel7x7(benchmark::State& state) {
    GameBench bench;
    int level = 0;
    for (auto _ : state) {
        state::GameData::getInstance().cLevel = level;
        level = (level + 1) % bench.levels;
        bench.builder->init();
        bench.loop->RunFrame();  // the old board goes, the new one is built after drawing
        bench.loop->RunFrame();  // the new board's first frame on screen
    }
    state.counters["blocks"] = static_cast<double>(play::GameController::gameObjs.size());
}
BENCHMARK(BM_BuildLevel7x7)->Unit(benchmark::kMillisecond);

void BM_PlayFrame7x7(benchmark::State& state) {
    GameBench bench;
    const std::size_t block = bench.MovableBlock();
    const bool horizontal = play::GameController::GameBoard().Blocks()[block].IsHorizontal();
    Vector2 at = bench.BlockCentre(block);
    bench.engine->input.PointerDown(0, at);
    bench.loop->RunFrame();
    const Vector2 step = horizontal ? Vector2{24, 0} : Vector2{0, 24};
    int frame = 0;
    for (auto _ : state) {
        // Out and back in runs of four frames: the block follows within its free range.
        at += (frame++ / 4) % 2 == 0 ? step : step * -1.0f;
        bench.engine->input.PointerMove(0, at);
        bench.loop->RunFrame();
    }
    state.counters["blocks"] = static_cast<double>(play::GameController::gameObjs.size());
}
BENCHMARK(BM_PlayFrame7x7)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
