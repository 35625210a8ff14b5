// For the benchmarks that run scenes: an engine on the manual clock (60 frames a second) drawn
// by the headless backend at 720x1280, as the game runs headless, with a data folder of its own
// (removed at the end) and the log quiet. The caller registers and loads the scenes.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/os/Log.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/FrameLoop.h"
#include "platform/sdl/HeadlessBackend.h"

namespace vexlo::bench {

struct HeadlessGame {
    // The shipped assets folder (art, language texts, packs).
    static std::filesystem::path ShippedAssets() {
        return std::filesystem::path(VEXLO_BENCH_DIR) / ".." / "assets";
    }

    std::filesystem::path dir;  // the data folder; `name` tells the benchmarks' folders apart
    std::unique_ptr<platform::Engine> engine;
    std::unique_ptr<platform::sdl::HeadlessBackend> backend;
    std::unique_ptr<platform::SpriteLibrary> sprites;
    std::unique_ptr<platform::FrameLoop> loop;

    // Text resources come from `assets`; pictures always from the shipped art.
    HeadlessGame(const std::string& name, const std::filesystem::path& assets)
        : dir(std::filesystem::temp_directory_path() /
              ("vexlo-" + name + "-bench-" + std::to_string(::getpid()))) {
        platform::Log::SetQuiet(true);
        const std::filesystem::path art = ShippedAssets() / "art";
        platform::EngineOptions eo;
        eo.dataDir = dir / "data";
        eo.assetsDir = assets;
        eo.clock = std::make_unique<platform::ManualClock>(1.0 / 60.0);
        engine = std::make_unique<platform::Engine>(std::move(eo));
        platform::BackendOptions bo;
        bo.headless = true;
        bo.audio = false;
        bo.artDirectory = art;
        backend = platform::sdl::HeadlessBackend::Create(bo);
        sprites = std::make_unique<platform::SpriteLibrary>(art);
        loop = std::make_unique<platform::FrameLoop>(*engine, *backend, sprites.get());
    }
    ~HeadlessGame() {
        loop.reset();
        backend.reset();
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    void Frames(int n) {
        for (int i = 0; i < n; ++i) loop->RunFrame();
    }
};

}  // namespace vexlo::bench
