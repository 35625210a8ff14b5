// The game's real screens headless at 720x1280, reached as a player reaches them (GameSession):
// - BM_Rest: one frame of a screen at rest, as the game runs it (events, step, drawing and
//   present; the backdrop drifts and the exit glows, as they always do).
// - BM_RestSubmission: the main thread's own share of that frame: the step (update, layout)
//   and the scene's draw calls into a Graphics that draws nothing.
// - BM_LongestFrame: the longest frame of an animation (the time reported is that frame): the
//   win panel's pop, the slides from the menu to the packs and from the grid into a level, and
//   frames while a hint search runs on its worker; beside it, the longest in the main thread's
//   CPU time, which waits for a busy machine's cores do not lengthen.
// - BM_Launch: from the splash to the main menu at rest: the longest frame, frames over 16 ms,
//   and frames that show nothing but black (counters); the same for the hand-over's fade alone.
// Compare builds by running both in one sitting; the figures only mean something as ratios.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "GameSession.h"
#include "flow/LevelMenu.h"
#include "platform/render/Graphics.h"
#include "platform/render/SceneRenderer.h"

namespace {

using namespace vexlo;
using platform::Vector2;

enum Screen { kMenu, kGrid, kLevel6, kLevel7, kWin, kScreens };
constexpr std::array<const char*, kScreens> kScreenNames{"menu", "grid", "level6x6", "level7x7",
                                                         "win"};

std::string WayTo(Screen s) {
    std::string way(bench::kToMenu);
    switch (s) {
        case kMenu:
            break;
        case kGrid:
            way += bench::kToGrid;
            break;
        case kLevel6:
            way += std::string(bench::kToGrid) + std::string(bench::kToLevel6);
            break;
        case kLevel7:
            way += bench::kToLevel7;
            break;
        case kWin:
            way += std::string(bench::kToGrid) + std::string(bench::kToLevel6) +
                   std::string(bench::kLevel6FirstMoves) + std::string(bench::kLevel6WinningMove) +
                   std::string(bench::kToWinPanel);
            break;
        case kScreens:
            break;
    }
    return way + "wait 1\n";  // whatever a tap started has settled
}

// Takes the draw calls and draws nothing.
class NullGraphics final : public platform::Graphics {
  public:
    int calls = 0;
    Vector2 ScreenSize() const override { return {720, 1280}; }
    void Clear(platform::Color) override { ++calls; }
    void DrawSprite(const platform::Sprite&, const platform::Quad&, platform::Color,
                    const platform::UvRect&) override {
        ++calls;
    }
    void FillQuad(const platform::Quad&, platform::Color) override { ++calls; }
    void DrawText(std::string_view, const platform::TextStyle&,
                  const platform::ScreenRect&) override {
        ++calls;
    }
    Vector2 MeasureText(std::string_view text, const platform::TextStyle& style, float) override {
        return {style.fontSize * 0.6f * static_cast<float>(text.size()), style.fontSize * 1.2f};
    }
};

void BM_Rest(benchmark::State& state) {
    const auto screen = static_cast<Screen>(state.range(0));
    bench::GameSession s;
    s.Play(WayTo(screen));
    // How the frames' pictures were put on screen.
    std::array<double, 3> composed{};
    for (auto _ : state) {
        s.loop->RunFrame();
        ++composed[static_cast<std::size_t>(s.backend->lastComposed())];
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["unchanged"] = composed[0] / n;
    state.counters["region"] = composed[1] / n;
    state.counters["whole"] = composed[2] / n;
    state.SetLabel(kScreenNames[screen]);
}
BENCHMARK(BM_Rest)->DenseRange(0, kScreens - 1)->Unit(benchmark::kMicrosecond);

void BM_RestSubmission(benchmark::State& state) {
    const auto screen = static_cast<Screen>(state.range(0));
    bench::GameSession s;
    s.Play(WayTo(screen));
    NullGraphics null;
    platform::SceneRenderer renderer;
    s.engine->SetRenderHook([&](platform::Engine& e) { renderer.Draw(e, null); });
    for (auto _ : state) s.engine->Step();
    state.counters["draws"] =
        static_cast<double>(null.calls) / static_cast<double>(state.iterations());
    state.SetLabel(kScreenNames[screen]);
}
BENCHMARK(BM_RestSubmission)->DenseRange(0, kScreens - 1)->Unit(benchmark::kMicrosecond);

enum Animation { kWinPop, kSlideToPacks, kSlideIntoLevel, kHintSearch, kAnimations };
constexpr std::array<const char*, kAnimations> kAnimationNames{"win-pop", "slide-to-packs",
                                                               "slide-into-level", "hint-search"};

void BM_LongestFrame(benchmark::State& state) {
    const auto animation = static_cast<Animation>(state.range(0));
    int over16 = 0;
    int cpuOver16 = 0;
    double longestCpu = 0;
    for (auto _ : state) {
        std::string before(bench::kToMenu);
        std::string during;
        switch (animation) {
            case kWinPop:
                before += std::string(bench::kToGrid) + std::string(bench::kToLevel6) +
                          std::string(bench::kLevel6FirstMoves);
                during = std::string(bench::kLevel6WinningMove) + std::string(bench::kToWinPanel);
                break;
            case kSlideToPacks:
                during = "tap btnStart\nwait 1\nexpect-state LevelSelection\n";
                break;
            case kSlideIntoLevel:
                before += bench::kToGrid;
                during = bench::kToLevel6;
                break;
            case kHintSearch:
                flow::LevelMenu::openOnStart = std::make_pair(5, 49);  // a long search
                before = "wait 2.5\nexpect-state GamePlay\n";
                during = "tap btnTip\nwait 0.3\ntap btnYes\nwait-log \"Hint search done\" 60\n";
                break;
            case kAnimations:
                break;
        }
        bench::GameSession s;
        s.Play(before);
        s.ClearFrameTimes();
        s.Play(during);
        const double longest = s.LongestFrameMs();
        state.SetIterationTime(longest / 1000);
        for (double ms : s.frameMs) over16 += ms > 16 ? 1 : 0;
        for (double ms : s.frameCpuMs) cpuOver16 += ms > 16 ? 1 : 0;
        longestCpu = std::max(longestCpu, s.LongestFrameCpuMs());
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["framesOver16ms"] = over16 / n;
    state.counters["cpuFramesOver16ms"] = cpuOver16 / n;
    state.counters["longestCpuMs"] = longestCpu;
    state.SetLabel(kAnimationNames[animation]);
}
BENCHMARK(BM_LongestFrame)
    ->DenseRange(0, kAnimations - 1)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// A frame whose picture is black at every probe.
bool AllBlack(platform::Backend& backend) {
    for (int y = 1; y < 4; ++y) {
        for (int x = 1; x < 4; ++x) {
            const auto c = backend.ReadPixel(x * 720 / 4, y * 1280 / 4);
            if (!c || c->r + c->g + c->b > 0.02f) return false;
        }
    }
    return true;
}

void BM_Launch(benchmark::State& state) {
    int black = 0;
    int over16 = 0;
    int cpuOver16 = 0;
    int fadeOver16 = 0;
    double fadeLongest = 0;
    double total = 0;
    for (auto _ : state) {
        bench::GameSession s(scenes::kSplashSceneName);
        // Frame by frame until the menu is up and its fade is over.
        s.runner->RunText("frames 1\n");  // the splash's first frame: its build
        const double first = s.LongestFrameMs();
        int frames = 0;
        while (frames++ < 60 * 10 && !s.engine->scenes.GetSceneByName(scenes::kMainMenuSceneName)) {
            s.TimedFrame();
            black += AllBlack(*s.backend) ? 1 : 0;
        }
        // The menu is built at the hand-over; the splash then fades away over it for a second.
        const std::size_t handOver = s.frameMs.size();
        for (int i = 0; i < 90; ++i) {
            s.TimedFrame();
            black += AllBlack(*s.backend) ? 1 : 0;
        }
        for (std::size_t i = handOver; i < s.frameMs.size(); ++i) {
            fadeOver16 += s.frameMs[i] > 16 ? 1 : 0;
            fadeLongest = std::max(fadeLongest, s.frameMs[i]);
        }
        for (double ms : s.frameMs) {
            over16 += ms > 16 ? 1 : 0;
            total += ms;
        }
        for (double ms : s.frameCpuMs) cpuOver16 += ms > 16 ? 1 : 0;
        state.SetIterationTime(s.LongestFrameMs() / 1000);
        state.counters["firstFrameMs"] = first;
        state.counters["longestCpuMs"] = s.LongestFrameCpuMs();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["blackFrames"] = black / n;
    state.counters["framesOver16ms"] = over16 / n;
    state.counters["cpuFramesOver16ms"] = cpuOver16 / n;
    state.counters["mainThreadMs"] = total / n;
    state.counters["fadeFramesOver16ms"] = fadeOver16 / n;
    state.counters["fadeLongestMs"] = fadeLongest;
}
BENCHMARK(BM_Launch)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
