// The level grid headless at 720x1280 on the shipped packs: the frame in which a pack's grid is
// first shown (its par cache empty, so the pack's pars are queued for the worker) against the
// time the worker then takes to solve the whole pack. The grid never waits for the solver: the
// first figure stays a frame's worth whatever the second is. Pack 6 (expert 7x7) is the
// costliest to solve.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "HeadlessSession.h"
#include "flow/LevelMenu.h"
#include "flow/ParTable.h"
#include "platform/backend/FrameLoop.h"
#include "platform/os/Log.h"
#include "platform/os/TextResources.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/sdl/HeadlessBackend.h"
#include "scenes/GameScene.h"
#include "scenes/LevelMenuScene.h"
#include "scenes/MainMenuScene.h"
#include "state/Datas.h"
#include "state/GameData.h"

namespace {

using namespace vexlo;

constexpr int kPack = 6;

struct GridBench : bench::HeadlessSession {
    GridBench() : HeadlessSession("grid", Texts::Shipped) {
        if (!loop) return;
        scenes::RegisterMainMenuScene(*engine);
        scenes::RegisterLevelMenuScene(*engine);
        scenes::RegisterGameScene(*engine);
        engine->scenes.LoadScene(scenes::kMainMenuSceneName);
        Frames(90);  // menus up, every picture rasterised
        state::GameData::difficulty = kPack;
    }
    ~GridBench() { flow::ParTable::Shared().Clear(); }
};

// The frame that shows a pack's grid for the first time in the process.
void BM_OpenGridFirstTime(benchmark::State& state) {
    GridBench bench;
    flow::LevelMenu& menu = *flow::LevelMenu::Instance;
    for (auto _ : state) {
        state.PauseTiming();
        flow::ParTable::Shared().Clear();
        state.ResumeTiming();
        menu.refreshView();
        bench.loop->RunFrame();
    }
}
BENCHMARK(BM_OpenGridFirstTime)->Unit(benchmark::kMillisecond);

// The worker's time for the pack's pars, from the request to the last level solved.
void BM_PackParsOnTheWorker(benchmark::State& state) {
    platform::Log::SetQuiet(true);
    const platform::TextResources texts(std::filesystem::path(VEXLO_BENCH_DIR) / ".." / "assets");
    state::GameData::difficulty = kPack;
    auto lines = state::Datas::getData(texts, "vexlo", kPack).value_or(std::vector<std::string>{});
    lines.resize(static_cast<std::size_t>(state::GameData::totalLevel[kPack]));
    for (auto _ : state) {
        flow::ParTable::Shared().Clear();
        flow::ParTable::Shared().Request(kPack, lines);
        flow::ParTable::Shared().WaitForPack(kPack, std::chrono::minutes(5));
    }
    state.counters["levels"] = static_cast<double>(lines.size());
}
BENCHMARK(BM_PackParsOnTheWorker)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
