// What the scene benchmarks run in: an engine on a manual 60 Hz clock with its preferences in a
// fresh temporary folder, the headless SDL backend drawing the game's art at 720x1280, and the
// frame loop; text resources come from the shipped assets or from the session's own folder (for
// packs written by the benchmark). Torn down in reverse order; the folder is removed. Logging is
// quiet. Header-only, for bench/ alone.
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

struct HeadlessSession {
    enum class Texts { Shipped, Own };  // Own: the session's folder holds the text resources

    std::filesystem::path assets = std::filesystem::path(VEXLO_BENCH_DIR) / ".." / "assets";
    std::filesystem::path dir;
    std::unique_ptr<platform::Engine> engine;
    std::unique_ptr<platform::sdl::HeadlessBackend> backend;
    std::unique_ptr<platform::SpriteLibrary> sprites;
    std::unique_ptr<platform::FrameLoop> loop;

    HeadlessSession(const std::string& name, Texts texts)
        : dir(std::filesystem::temp_directory_path() /
              ("vexlo-" + name + "-bench-" + std::to_string(::getpid()))) {
        platform::Log::SetQuiet(true);
        std::filesystem::create_directories(dir);
        platform::EngineOptions eo;
        eo.dataDir = dir / "data";
        eo.assetsDir = texts == Texts::Own ? dir : assets;
        eo.clock = std::make_unique<platform::ManualClock>(1.0 / 60.0);
        engine = std::make_unique<platform::Engine>(std::move(eo));
        platform::BackendOptions bo;
        bo.headless = true;
        bo.audio = false;
        bo.artDirectory = assets / "art";
        backend = platform::sdl::HeadlessBackend::Create(bo);
        sprites = std::make_unique<platform::SpriteLibrary>(assets / "art");
        if (backend) loop = std::make_unique<platform::FrameLoop>(*engine, *backend, sprites.get());
    }
    ~HeadlessSession() {
        loop.reset();
        backend.reset();
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    HeadlessSession(const HeadlessSession&) = delete;
    HeadlessSession& operator=(const HeadlessSession&) = delete;

    void Frames(int n) {
        for (int i = 0; i < n; ++i) loop->RunFrame();
    }
};

}  // namespace vexlo::bench
