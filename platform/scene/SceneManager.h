// Scenes and objects of one engine. Scenes are registered by name and path with a builder and
// loaded single (replacing every loaded scene but the persistent one), additively, or
// asynchronously over a few frames. Loads and unloads never happen inside the caller: they take
// effect at the end of the frame in which they were asked for (of the next frame when asked for
// between frames or after the frame's destruction step), so no component is freed while its
// own code runs. Find and FindObjectOfType walk the persistent scene first, then the loaded
// scenes in load order, depth first. Unknown scene and template names log a line naming them
// and give none. There is one live engine per process and so one live SceneManager (Live()).
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/AsyncOperation.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Lifecycle.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TemplateLibrary.h"

namespace vexlo::platform {

class Component;
class Engine;

enum class LoadSceneMode { Single, Additive };

class SceneManager {
  public:
    using SceneBuilder = std::function<void(Scene&)>;
    static constexpr const char* kPersistentSceneName = "Persistent";
    static constexpr const char* kDefaultSceneName = "Untitled";

    SceneManager(Engine& engine, Lifecycle& lifecycle);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // The scene manager of the live engine, or nullptr.
    static SceneManager* Live();
    Engine& engine() const { return engine_; }
    Lifecycle& lifecycle() const { return lifecycle_; }

    // A second registration under the same name replaces the first.
    void RegisterScene(std::string name, std::string path, SceneBuilder builder);
    bool IsRegistered(std::string_view nameOrPath) const;

    // False (and a log line) for an unknown scene.
    bool LoadScene(std::string_view nameOrPath, LoadSceneMode mode = LoadSceneMode::Single);
    // None (and a log line) for an unknown scene; otherwise completes over asyncLoadFrames
    // frames, building the scene at the end of the last one.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view nameOrPath,
                                                   LoadSceneMode mode = LoadSceneMode::Single);
    // Unloads the first loaded scene of that name or path; false (and a log line) when none is
    // loaded now.
    bool UnloadScene(std::string_view nameOrPath);
    void SetAsyncLoadFrames(int frames) { asyncLoadFrames_ = frames < 1 ? 1 : frames; }

    int sceneCount() const { return static_cast<int>(loaded_.size()); }  // persistent excluded
    Scene* GetSceneAt(int index) const;
    Scene* GetSceneByName(std::string_view nameOrPath) const;
    Scene* GetActiveScene() const { return active_; }
    void SetActiveScene(Scene& scene) { active_ = &scene; }
    Scene& persistentScene() const { return *persistent_; }

    // A new object under parent, or a root of the active scene (made on demand when none).
    GameObject& CreateGameObject(std::string name, GameObject* parent = nullptr);
    // Inactive objects are found too; objects being destroyed are not.
    GameObject* Find(std::string_view name) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

    TemplateLibrary& templates() { return templates_; }
    void RegisterTemplate(std::string name, TemplateLibrary::Builder builder) {
        templates_.Register(std::move(name), std::move(builder));
    }
    // A new object tree from a template, under parent (local placement as built) or as a
    // root of the active scene; nullptr (and a log line) for an unknown name.
    GameObject* Instantiate(std::string_view templateName, GameObject* parent = nullptr);
    // A deep copy of a live object: same names, tags, active flags, local placement relative to
    // parent (world placement when it becomes a root), cloned components (see CloneMap).
    GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);

    // At the end of the frame; destroying what is already gone or doomed does nothing.
    void Destroy(Handle<GameObject> object);
    void Destroy(Handle<Component> component);
    // Moves the object's root into the persistent scene.
    void DontDestroyOnLoad(GameObject& object);

    // Scenes built so far (grows with every load).
    std::uint64_t loadCount() const { return loads_; }
    // Loads, unloads or async loads waiting for the end of a frame.
    bool HasPending() const { return !pending_.empty() || !async_.empty(); }

    // Depth first over every scene; with includeInactive false, inactive subtrees are skipped.
    // The visitor returns true to stop. Visitors must not change the hierarchy.
    void VisitObjects(const std::function<bool(GameObject&)>& visit, bool includeInactive) const;
    void ForEachObject(const std::function<void(GameObject&)>& visit, bool includeInactive) const;

  private:
    friend class Engine;

    struct SceneInfo {
        std::string name{};
        std::string path{};
        SceneBuilder builder{};
    };
    struct Request {
        bool unload = false;
        std::string target{};  // unload: name or path
        SceneInfo info{};      // load
        LoadSceneMode mode = LoadSceneMode::Single;
        std::shared_ptr<AsyncOperation> op{};
        int framesLeft = 0;
    };

    const SceneInfo* Lookup(std::string_view nameOrPath) const;
    // End of frame: destruction, then queued loads and unloads, and async loads that are due.
    void ApplyPending();
    void Apply(Request& request);
    void Build(const SceneInfo& info, LoadSceneMode mode);
    void DestroyScene(Scene& scene);
    Scene& ActiveOrDefault();
    // A detached deep copy of src for scene (attached by the caller).
    std::unique_ptr<GameObject> CloneTree(const GameObject& src, Scene& scene, CloneMap& map);
    void DestroyAll();  // engine teardown

    Engine& engine_;
    Lifecycle& lifecycle_;
    TemplateLibrary templates_;
    std::vector<SceneInfo> registry_;
    std::unique_ptr<Scene> persistent_;
    std::vector<std::unique_ptr<Scene>> loaded_;
    Scene* active_ = nullptr;
    std::vector<Request> pending_;
    std::vector<Request> async_;
    int asyncLoadFrames_ = 2;
    std::uint64_t loads_ = 0;
    bool applying_ = false;
};

template <class T>
T* SceneManager::FindObjectOfType(bool includeInactive) const {
    T* found = nullptr;
    VisitObjects(
        [&](GameObject& o) {
            if (o.IsDestroyRequested()) return false;
            for (const auto& c : o.components()) {
                if (T* t = ComponentCast<T>(c.get()); t && !c->IsDestroyRequested()) {
                    found = t;
                    return true;
                }
            }
            return false;
        },
        includeInactive);
    return found;
}

template <class T>
std::vector<T*> SceneManager::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    ForEachObject(
        [&](GameObject& o) {
            if (o.IsDestroyRequested()) return;
            for (const auto& c : o.components()) {
                if (T* t = ComponentCast<T>(c.get()); t && !c->IsDestroyRequested()) {
                    out.push_back(t);
                }
            }
        },
        includeInactive);
    return out;
}

}  // namespace vexlo::platform
