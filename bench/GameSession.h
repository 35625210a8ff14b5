// The whole game headless, as `vexlo --headless` runs it, for the benchmarks of real screens: a
// HeadlessSession with every screen registered, the online services offline, the service
// objects, and the scenario runner to reach a screen through the real input path (taps and
// swipes as pointer events). Each frame's wall time is kept, so a benchmark can read the
// longest frame of an animation. Header-only, for bench/ alone.
#pragma once

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "HeadlessSession.h"
#include "app/ScenarioRunner.h"
#include "flow/ManagerStateGame.h"
#include "platform/online/OnlineSession.h"
#include "platform/online/ServiceSettings.h"
#include "platform/scene/SceneManager.h"
#include "scenes/GameScene.h"
#include "scenes/LevelMenuScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/ServiceObjects.h"
#include "scenes/SplashScene.h"

namespace vexlo::bench {

struct GameSession : HeadlessSession {
    std::unique_ptr<platform::online::OnlineSession> online;
    std::unique_ptr<app::ScenarioRunner> runner;
    std::vector<double> frameMs;     // wall time of each frame since the last clear
    std::vector<double> frameCpuMs;  // the main thread's CPU time of each of those frames

    // Opens firstScene (the splash, or the main menu as `vexlo --play` does).
    explicit GameSession(const char* firstScene = scenes::kMainMenuSceneName)
        : HeadlessSession("game", Texts::Shipped) {
        if (!loop) return;
        const auto settings = scenes::ResolveServiceSettings({});
        online = std::make_unique<platform::online::OnlineSession>(*engine, settings, dir / "data");
        scenes::RegisterSplashScene(*engine);
        scenes::RegisterMainMenuScene(*engine);
        scenes::RegisterLevelMenuScene(*engine);
        scenes::RegisterGameScene(*engine);
        engine->scenes.LoadScene(firstScene);
        scenes::AddServiceObjects(*engine, settings);
        app::ScenarioRunner::Host host;
        host.engine = engine.get();
        host.runFrame = [this] { TimedFrame(); };
        host.saveScreenshot = [this](const std::filesystem::path& f) {
            return backend->SaveScreenshot(f);
        };
        host.frameSeconds = 1.0 / 60.0;
        runner = std::make_unique<app::ScenarioRunner>(host);
        runner->SetStateProvider(
            [] { return std::string(flow::ManagerStateGame::CurrentStateName()); });
    }
    ~GameSession() {
        runner.reset();
        loop.reset();
        backend.reset();
        engine.reset();
        online.reset();
    }

    // On a shared machine a frame's wall time holds the waits for a core; its CPU time does not.
    static double ThreadCpuMs() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
    }
    void TimedFrame() {
        const auto start = std::chrono::steady_clock::now();
        const double cpu = ThreadCpuMs();
        loop->RunFrame();
        frameCpuMs.push_back(ThreadCpuMs() - cpu);
        frameMs.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    void ClearFrameTimes() {
        frameMs.clear();
        frameCpuMs.clear();
    }
    // Runs scenario lines; throws when one fails, so a benchmark never measures the wrong screen.
    void Play(std::string_view script) {
        const app::ScenarioRunner::Result r = runner->RunText(script);
        if (!r.passed) {
            throw std::runtime_error(
                app::ScenarioRunner::Describe(r.failure.value_or(app::ScenarioError{}), "bench"));
        }
    }
    double LongestFrameMs() const { return Longest(frameMs); }
    double LongestFrameCpuMs() const { return Longest(frameCpuMs); }
    static double Longest(const std::vector<double>& ms) {
        return ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end());
    }
};

// The way to each screen from the main menu, as a player goes (720x1280 points, top-left).
inline constexpr std::string_view kToMenu = "wait 2\nexpect-state MainMenu\n";
inline constexpr std::string_view kToGrid =
    "tap btnStart\nwait 0.7\nexpect-state LevelSelection\ntap btneasy\nwait 0.7\n";
inline constexpr std::string_view kToLevel6 = "tap level1\nwait 1\nexpect-state GamePlay\n";
// Pack 0, level 1: two of its three moves, then the winning one.
inline constexpr std::string_view kLevel6FirstMoves =
    "swipe-block 1 right 2\nwait 0.3\nswipe-block 2 up 2\nwait 0.3\n";
inline constexpr std::string_view kLevel6WinningMove = "swipe-block 0 right 5\n";
inline constexpr std::string_view kToWinPanel = "wait 2\nexpect-state CompletedLevel\n";
// The classic 7x7 pack's grid and its first level.
inline constexpr std::string_view kToLevel7 =
    "tap btnStart\nwait 0.7\ntap btnclassic7x7\nwait 0.7\ntap level1\nwait 1\n"
    "expect-state GamePlay\n";

}  // namespace vexlo::bench
