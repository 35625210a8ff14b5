// Test support for engine tests: an engine on a manual clock with its own temporary data
// directory, the shared small fixture of the tests that need a view (that engine with the
// game's camera, objects placed by name), a journal that records callbacks in order, and a
// recording Behaviour.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/input/PointerEventData.h"
#include "platform/os/Log.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/SceneManager.h"

namespace vexlo::platform::testing {

// An engine whose frames last `step` seconds, with preferences in a fresh temporary folder.
class TestEngine {
  public:
    explicit TestEngine(double step = 0.02, Vector2 screen = {720, 1280}) {
        static std::atomic<int> counter{0};
        dir_ = std::filesystem::temp_directory_path() /
               ("vexlo-engine-test-" + std::to_string(::getpid()) + "-" +
                std::to_string(counter.fetch_add(1)));
        std::filesystem::create_directories(dir_);
        auto clock = std::make_unique<ManualClock>(step);
        clock_ = clock.get();
        EngineOptions options;
        options.dataDir = dir_;
        options.screenSize = screen;
        options.clock = std::move(clock);
        engine_ = std::make_unique<Engine>(std::move(options));
    }
    ~TestEngine() {
        engine_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    TestEngine(const TestEngine&) = delete;
    TestEngine& operator=(const TestEngine&) = delete;

    Engine& operator*() { return *engine_; }
    const Engine& operator*() const { return *engine_; }
    Engine* operator->() { return engine_.get(); }
    Engine& engine() { return *engine_; }
    ManualClock& clock() { return *clock_; }
    void Frames(int n) { engine_->RunFrames(n); }

  private:
    std::filesystem::path dir_;
    ManualClock* clock_ = nullptr;
    std::unique_ptr<Engine> engine_;
};

// The game's camera: orthographic size 6.4 at (0, 0, -10), tagged MainCamera, so on a 720 x 1280
// screen one world unit is 100 pixels and the world origin is the screen's centre.
inline Camera& AddGameCamera(Engine& engine, std::string name = "gameCam") {
    GameObject& o = engine.scenes.CreateGameObject(std::move(name));
    o.tag = Camera::kMainCameraTag;
    o.transform().localPosition = {0, 0, -10};
    Camera& camera = o.AddComponent<Camera>();
    camera.orthographicSize = 6.4f;
    return camera;
}

// A test engine on a 720 x 1280 screen with the game's camera.
struct CameraScene {
    TestEngine e;
    Camera* cam;

    explicit CameraScene(double step = 0.02, std::string cameraName = "gameCam")
        : e(step), cam(&AddGameCamera(*e, std::move(cameraName))) {}

    // A new object at a local position, under parent or as a root.
    GameObject& Object(const std::string& name, Vector3 at = {}, GameObject* parent = nullptr) {
        GameObject& o = e->scenes.CreateGameObject(name, parent);
        o.transform().localPosition = at;
        return o;
    }
};

// Ordered record of "who:what" entries.
struct Journal {
    std::vector<std::string> lines;

    void Add(std::string line) { lines.push_back(std::move(line)); }
    void Clear() { lines.clear(); }
    bool Has(const std::string& line) const {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    long Count(const std::string& line) const {
        return std::count(lines.begin(), lines.end(), line);
    }
    // Position of the first occurrence, or -1.
    long IndexOf(const std::string& line) const {
        auto it = std::find(lines.begin(), lines.end(), line);
        return it == lines.end() ? -1 : static_cast<long>(it - lines.begin());
    }
    // Only the entries of one label, without the label ("Awake", "Start", ...).
    std::vector<std::string> Of(const std::string& label) const {
        std::vector<std::string> out;
        const std::string prefix = label + ":";
        for (const auto& l : lines) {
            if (l.rfind(prefix, 0) == 0) out.push_back(l.substr(prefix.size()));
        }
        return out;
    }
};

// Records every lifecycle and pointer callback as "label:Callback"; hooks let a test act from
// inside a callback.
class Recorder : public Clonable<Recorder> {
  public:
    explicit Recorder(Journal* j = nullptr, std::string l = "r")
        : label(std::move(l)), journal(j) {}

    std::string label;
    Journal* journal;
    bool recordFixed = false;  // FixedUpdate runs every 0.02 s; most tests leave it out
    std::function<void(Recorder&)> onAwake, onStart, onUpdate, onLateUpdate, onFixedUpdate,
        onDestroy, onEnable, onDisable;

    void Write(const std::string& what) const {
        if (journal) journal->Add(label + ":" + what);
    }

  protected:
    void Awake() override { Run("Awake", onAwake); }
    void OnEnable() override { Run("OnEnable", onEnable); }
    void Start() override { Run("Start", onStart); }
    void FixedUpdate() override {
        if (recordFixed) Write("FixedUpdate");
        if (onFixedUpdate) onFixedUpdate(*this);
    }
    void Update() override { Run("Update", onUpdate); }
    void LateUpdate() override { Run("LateUpdate", onLateUpdate); }
    void OnDisable() override { Run("OnDisable", onDisable); }
    void OnDestroy() override { Run("OnDestroy", onDestroy); }
    void OnPointerEnter(const PointerEventData&) override { Write("Enter"); }
    void OnPointerExit(const PointerEventData&) override { Write("Exit"); }
    void OnPointerDown(const PointerEventData& d) override {
        lastWorld = d.worldPosition;
        Write("Down");
    }
    void OnPointerDrag(const PointerEventData& d) override {
        lastWorld = d.worldPosition;
        Write("Drag");
    }
    void OnPointerUp(const PointerEventData&) override { Write("Up"); }
    void OnPointerClick(const PointerEventData&) override { Write("Click"); }

  public:
    Vector3 lastWorld;

  private:
    void Run(const char* what, const std::function<void(Recorder&)>& hook) {
        Write(what);
        if (hook) hook(*this);
    }
};

// Adds a recorder with a label and journal to an object.
inline Recorder& AddRecorder(GameObject& o, Journal& j, std::string label) {
    return o.AddComponent<Recorder>(&j, std::move(label));
}

}  // namespace vexlo::platform::testing
