// One headless frame at 720x1280: engine step, sorting and drawing of N sprites of the game's art
// (a third of them turned like vertical blocks) and M texts, then present, on the software
// renderer. Reports time per frame for 60 sprites and 20 texts and for twice as many; a variant
// changes one text every frame to show the cost of a text rebuild.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/backend/FrameLoop.h"
#include "platform/os/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/sdl/HeadlessBackend.h"

namespace {

using namespace vexlo::platform;

// Screen-space text drawn through Graphics, as a UI label would.
class Label : public Clonable<Label, Renderer> {
  public:
    std::string text;
    ScreenRect box;
    // Render ignores the camera: box is already in screen pixels, so the label stays put whatever
    // the camera shows.
    bool IsOverlay() const override { return true; }
    void Render(Graphics& g, const Camera*) const override {
        TextStyle style;
        style.fontSize = 30;
        style.color = {0.09f, 0.15f, 0.23f, 1};
        g.DrawText(text, style, box);
    }
};

// The loop is built from references to the engine and backend and a raw pointer to the sprites, so
// all three must outlive it. The labels are plain pointers to components made through the engine's
// scenes and must not be used once the engine is gone.
struct Bench {
    std::filesystem::path dataDir = std::filesystem::temp_directory_path() / "vexlo-frame-bench";
    std::unique_ptr<Engine> engine;
    std::unique_ptr<sdl::HeadlessBackend> backend;
    std::unique_ptr<SpriteLibrary> sprites;
    std::unique_ptr<FrameLoop> loop;
    std::vector<Label*> labels;

    Bench(int spriteCount, int textCount) {
        Log::SetQuiet(true);
        const auto art = std::filesystem::path(VEXLO_BENCH_DIR) / ".." / "assets" / "art";
        EngineOptions eo;
        eo.dataDir = dataDir;
        eo.clock = std::make_unique<ManualClock>(1.0 / 60.0);
        engine = std::make_unique<Engine>(std::move(eo));
        BackendOptions bo;
        bo.headless = true;
        bo.audio = false;
        bo.artDirectory = art;
        backend = sdl::HeadlessBackend::Create(bo);
        sprites = std::make_unique<SpriteLibrary>(art);
        loop = std::make_unique<FrameLoop>(*engine, *backend, sprites.get());
        GameObject& cam = engine->scenes.CreateGameObject("gameCam");
        cam.tag = Camera::kMainCameraTag;
        cam.transform().localPosition = {0, 0, -10};
        cam.AddComponent<Camera>().orthographicSize = 6.4f;
        const char* names[] = {"block_main", "block_h2", "block_h3", "block_v2", "block_v3"};
        for (int i = 0; i < spriteCount; ++i) {
            GameObject& o = engine->scenes.CreateGameObject("s" + std::to_string(i));
            // Six columns by eleven rows, one unit apart: sprite 0 is at (-3, 5.5), sprite 65 at
            // (2, -4.5), and sprite 66 falls on sprite 0 again, so the run with 120 sprites also
            // draws overlaps.
            o.transform().localPosition = {-3.0f + (i % 6), 5.5f - (i / 6) % 11, 0};
            if (i % 3 == 0) o.transform().SetLocalEulerAngles({0, 180, -90});
            auto& r = o.AddComponent<SpriteRenderer>();
            r.sprite = sprites->Get(names[i % 5], Sprite::kTopLeft);
            // Orders cycle through 0 to 3, so creation order is not drawing order and the sort has
            // work to do.
            r.sortingOrder = i % 4;
        }
        for (int i = 0; i < textCount; ++i) {
            GameObject& o = engine->scenes.CreateGameObject("t" + std::to_string(i));
            Label& l = o.AddComponent<Label>();
            l.text = "Level " + std::to_string(i + 1) + " – Tiếp tục";
            // Two columns of twenty rows: label 39 starts at (370, 1180) and ends at (700, 1230),
            // inside 720x1280. A 41st label would cover the first.
            l.box = {20.0f + (i % 2) * 350, 40.0f + (i / 2 % 20) * 60, 330, 50};
            labels.push_back(&l);
        }
        loop->RunFrame();  // rasterise and build the caches once
    }
    ~Bench() {
        // The loop goes before the engine it refers to, and the engine before its data folder is
        // deleted.
        loop.reset();
        engine.reset();
        // With an error code remove_all reports a failure instead of throwing, which in a
        // destructor would end the process.
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }
};

void BM_HeadlessFrame(benchmark::State& state) {
    Bench b(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!b.backend) {
        state.SkipWithError("no headless backend");
        return;
    }
    const bool changing = state.range(2) != 0;
    int frame = 0;
    for (auto _ : state) {
        // The counter gives a new string each frame ("Moves 0", "Moves 1"), so text prepared for
        // the last frame can't serve again. The other labels keep theirs.
        if (changing && !b.labels.empty()) b.labels[0]->text = "Moves " + std::to_string(frame++);
        b.loop->RunFrame();
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

}  // namespace

// The row of zeros is the cost of an empty frame, to subtract from the others; the last row
// against {60, 20, 0} gives the price of one changed text.
BENCHMARK(BM_HeadlessFrame)
    ->ArgNames({"sprites", "texts", "changing"})
    ->Args({0, 0, 0})
    ->Args({60, 0, 0})
    ->Args({0, 20, 0})
    ->Args({60, 20, 0})
    ->Args({120, 40, 0})
    ->Args({60, 20, 1})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
