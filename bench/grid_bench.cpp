// The level grid headless at 720x1280 on the shipped packs: the frame in which a pack's grid is
// first shown (its par cache empty, so the pack's pars are queued for the worker) against the
// time the worker then takes to solve the whole pack. The grid never waits for the solver: the
// first figure stays a frame's worth whatever the second is. Pack 6 (expert 7x7) is the
// costliest to solve. And the keyboard on the easy pack's grid: a frame in which an arrow moves
// the focus between tiles (the controls on screen are looked for, and a tap is tried under the
// nearest) against a frame at rest with the focus shown (a tap tried under it, its ring drawn)
// and one without.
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
#include "platform/input/Input.h"
#include "platform/os/Log.h"
#include "platform/os/TextResources.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/sdl/HeadlessBackend.h"
#include "platform/ui/FocusNavigator.h"
#include "scenes/GameScene.h"
#include "scenes/LevelMenuScene.h"
#include "scenes/MainMenuScene.h"
#include "state/Datas.h"
#include "state/GameData.h"

namespace {

using namespace vexlo;

constexpr int kPack = 6;

// The main menu with the level selection and the game screen beside it, every picture
// rasterised; false without a backend.
bool MenusUp(bench::HeadlessSession& session) {
    if (!session.loop) return false;
    scenes::RegisterMainMenuScene(*session.engine);
    scenes::RegisterLevelMenuScene(*session.engine);
    scenes::RegisterGameScene(*session.engine);
    session.engine->scenes.LoadScene(scenes::kMainMenuSceneName);
    session.Frames(90);
    return true;
}

struct GridBench : bench::HeadlessSession {
    GridBench() : HeadlessSession("grid", Texts::Shipped) {
        if (MenusUp(*this)) state::GameData::difficulty = kPack;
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

// The easy pack's grid in view, reached by the keys as a player would, the focus on a tile.
struct FocusBench : bench::HeadlessSession {
    bool onGrid = false;

    FocusBench() : HeadlessSession("focus", Texts::Shipped) {
        if (!MenusUp(*this)) return;
        for (const char* key : {"Return", "Return"}) Key(key);  // the focus on Play; pressed
        Frames(45);
        for (const char* key : {"Return", "Return"}) Key(key);  // the easy pack
        Frames(45);
        for (const char* key : {"Return", "Up", "Up"}) Key(key);  // Continue, then a tile
        onGrid = flow::LevelMenu::Instance && flow::LevelMenu::Instance->mainContainer &&
                 flow::LevelMenu::Instance->mainContainer->activeInHierarchy();
    }
    ~FocusBench() { flow::ParTable::Shared().Clear(); }
    void Key(const char* name) {
        engine->input.KeyDown({name});
        loop->RunFrame();
    }
};

void BM_GridFrameWithoutFocus(benchmark::State& state) {
    FocusBench bench;
    if (!bench.onGrid) state.SkipWithError("the grid did not come up");
    if (platform::FocusNavigator* focus = platform::FocusNavigator::Of(*bench.engine)) {
        focus->Clear();
    }
    for (auto _ : state) bench.loop->RunFrame();
}
BENCHMARK(BM_GridFrameWithoutFocus)->Unit(benchmark::kMicrosecond);

void BM_GridFrameWithFocusAtRest(benchmark::State& state) {
    FocusBench bench;
    if (!bench.onGrid) state.SkipWithError("the grid did not come up");
    for (auto _ : state) bench.loop->RunFrame();
}
BENCHMARK(BM_GridFrameWithFocusAtRest)->Unit(benchmark::kMicrosecond);

void BM_GridFrameMovingTheFocus(benchmark::State& state) {
    FocusBench bench;
    if (!bench.onGrid) state.SkipWithError("the grid did not come up");
    bool right = true;
    for (auto _ : state) {
        bench.engine->input.KeyDown({right ? "Right" : "Left"});
        right = !right;
        bench.loop->RunFrame();
    }
}
BENCHMARK(BM_GridFrameMovingTheFocus)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
