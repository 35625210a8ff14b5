// Scene loading, object lookup, templates and clones.
#include "platform/scene/SceneManager.h"

#include <algorithm>
#include <utility>

#include "platform/os/Log.h"

namespace vexlo::platform {

namespace {

// Shared limit for the rounds of ApplyPending, DestroyScene and DestroyAll, each of which runs
// callbacks that can ask for more of the same work.
constexpr int kMaxApplyRounds = 8;

// The manager constructed last; cleared when that one is destroyed.
SceneManager* gLive = nullptr;

std::string Quoted(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

// Returns true as soon as visit does, which ends the walk at every level. Without includeInactive
// an inactive object hides its whole subtree; testing activeSelf is enough because such walks
// begin at scene roots. Children are read live by index, so a visitor that removes or reorders
// siblings can make the walk miss some.
bool VisitTree(GameObject& o, const std::function<bool(GameObject&)>& visit, bool includeInactive) {
    if (!includeInactive && !o.activeSelf()) return false;
    if (visit(o)) return true;
    for (int i = 0; i < o.childCount(); ++i) {
        if (VisitTree(*o.GetChild(i), visit, includeInactive)) return true;
    }
    return false;
}

}  // namespace

// The persistent scene is held apart from loaded_, so single loads, UnloadScene and GetSceneByName
// do not reach it.
SceneManager::SceneManager(Engine& engine, Lifecycle& lifecycle)
    : engine_(engine),
      lifecycle_(lifecycle),
      persistent_(new Scene(*this, kPersistentSceneName, kPersistentSceneName)) {
    gLive = this;
}

SceneManager::~SceneManager() {
    // Runs OnDisable and OnDestroy callbacks, so the Lifecycle must still be alive here. gLive is
    // cleared afterwards, which lets those callbacks still use Live().
    DestroyAll();
    if (gLive == this) gLive = nullptr;
}

SceneManager* SceneManager::Live() {
    return gLive;
}

// Registering a known name again replaces its path and builder in place and keeps its position in
// the registry.
void SceneManager::RegisterScene(std::string name, std::string path, SceneBuilder builder) {
    for (auto& info : registry_) {
        if (info.name == name) {
            info.path = std::move(path);
            info.builder = std::move(builder);
            return;
        }
    }
    registry_.push_back({std::move(name), std::move(path), std::move(builder)});
}

// All names are tried before any path: an entry named "X" wins over an earlier entry whose path is
// "X". The result points into the registry, where a later registration can overwrite it, so the
// load functions copy the entry.
const SceneManager::SceneInfo* SceneManager::Lookup(std::string_view nameOrPath) const {
    for (const auto& info : registry_) {
        if (info.name == nameOrPath) return &info;
    }
    for (const auto& info : registry_) {
        if (info.path == nameOrPath) return &info;
    }
    return nullptr;
}

bool SceneManager::IsRegistered(std::string_view nameOrPath) const {
    return Lookup(nameOrPath) != nullptr;
}

bool SceneManager::LoadScene(std::string_view nameOrPath, LoadSceneMode mode) {
    const SceneInfo* info = Lookup(nameOrPath);
    if (!info) {
        Log::Warning("Scene " + Quoted(nameOrPath) + " is not registered; nothing loaded");
        return false;
    }
    // Only queued; the scene is built in ApplyPending. The request carries its own copy of the
    // entry, so registering the name again meanwhile does not change what gets loaded.
    pending_.push_back(Request{.info = *info, .mode = mode});
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view nameOrPath,
                                                             LoadSceneMode mode) {
    const SceneInfo* info = Lookup(nameOrPath);
    if (!info) {
        Log::Warning("Scene " + Quoted(nameOrPath) + " is not registered; nothing loaded");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    op->scene = info->name;
    async_.push_back(
        Request{.info = *info, .mode = mode, .op = op, .framesLeft = asyncLoadFrames_});
    return op;
}

bool SceneManager::UnloadScene(std::string_view nameOrPath) {
    if (!GetSceneByName(nameOrPath)) {
        Log::Warning("Scene " + Quoted(nameOrPath) + " is not loaded; nothing unloaded");
        return false;
    }
    // Keeps the name and not the Scene pointer, because an earlier request may free the scene
    // before this one is applied. A scene whose load is still queued does not count as loaded and
    // is refused above.
    pending_.push_back(Request{.unload = true, .target = std::string(nameOrPath)});
    return true;
}

// Advances the async loads, then alternates between flushing destruction and applying requests
// until no request is left. Requests made by builders or callbacks meanwhile wait for the next
// round: if scene A's builder loads B, round 0 builds A, round 1 builds B, and round 2 finds
// nothing and stops.
void SceneManager::ApplyPending() {
    // A builder or callback that calls this again returns at once; the loop already running picks
    // up its requests.
    if (applying_) return;
    applying_ = true;
    for (auto& r : async_) {
        --r.framesLeft;
        // With asyncLoadFrames_ at 4, progress reads 0.25, 0.5, 0.75 and 1 over four calls, and
        // the scene is built within the fourth.
        r.op->progress = std::min(
            1.0f, 1.0f - static_cast<float>(r.framesLeft) / static_cast<float>(asyncLoadFrames_));
    }
    // Loads that are due go behind the requests already queued. The copy shares its AsyncOperation
    // with the caller, so erasing the original below loses nothing.
    for (auto& r : async_) {
        if (r.framesLeft <= 0) pending_.push_back(r);
    }
    std::erase_if(async_, [](const Request& r) { return r.framesLeft <= 0; });
    for (int round = 0; round < kMaxApplyRounds; ++round) {
        lifecycle_.FlushDestroyed();
        if (pending_.empty()) break;
        auto requests = std::exchange(pending_, {});
        for (auto& r : requests) Apply(r);
    }
    if (!pending_.empty()) {
        Log::Warning("Scene loads keep asking for more loads; the rest waits for the next frame");
    }
    applying_ = false;
}

void SceneManager::Apply(Request& r) {
    if (r.unload) {
        // Looked up again, since an earlier request of the same round, such as a single load, may
        // have removed the scene.
        if (Scene* s = GetSceneByName(r.target)) {
            DestroyScene(*s);
        } else {
            Log::Warning("Scene " + Quoted(r.target) + " is not loaded; nothing unloaded");
        }
        return;
    }
    Build(r.info, r.mode);
    // Build has closed its batch by now, so the handler runs after the scene's components were
    // refreshed, and it sees the operation already marked done.
    if (r.op) {
        r.op->progress = 1;
        r.op->isDone = true;
        if (r.op->completed) r.op->completed(*r.op);
    }
}

void SceneManager::Build(const SceneInfo& info, LoadSceneMode mode) {
    if (mode == LoadSceneMode::Single) {
        // A copy of the list, because DestroyScene erases from loaded_. The old scenes get their
        // last callbacks before the new one exists.
        std::vector<Scene*> old;
        for (const auto& sc : loaded_) old.push_back(sc.get());
        for (Scene* sc : old) DestroyScene(*sc);
    }
    loaded_.push_back(std::unique_ptr<Scene>(new Scene(*this, info.name, info.path)));
    GameObject::HierarchyChanged();
    ++loads_;
    Scene& scene = *loaded_.back();
    // Set before the builder runs, so parentless objects it creates through the manager land in
    // the new scene after a single load. An additive load leaves the active scene as it was, and
    // they go there instead.
    if (mode == LoadSceneMode::Single || !active_) active_ = &scene;
    const SceneBuilder builder = info.builder;  // the builder may register scenes
    // Closes when the function returns, so no Awake runs before the builder has placed everything.
    Lifecycle::Batch batch(lifecycle_);
    if (builder) builder(scene);
}

// Frees the scene right away instead of at the end of the frame. The flush covers the whole
// engine, so other destruction already pending is carried out too.
void SceneManager::DestroyScene(Scene& scene) {
    // Callbacks may create objects in the dying scene; a few rounds take those along too.
    for (int round = 0; round < kMaxApplyRounds && scene.rootCount() > 0; ++round) {
        for (GameObject* root : scene.GetRootGameObjects()) lifecycle_.RequestDestroy(*root);
        lifecycle_.FlushDestroyed();
    }
    // Searched for only now, because the callbacks above may have changed loaded_.
    auto it = std::find_if(loaded_.begin(), loaded_.end(),
                           [&](const auto& s) { return s.get() == &scene; });
    if (it == loaded_.end()) return;
    // Holding the scene until the function returns lets active_ be compared with it after it has
    // left the list. The oldest remaining scene then becomes active; with none left,
    // ActiveOrDefault makes one when it is needed.
    auto owned = std::move(*it);
    loaded_.erase(it);
    GameObject::HierarchyChanged();
    if (active_ == owned.get()) active_ = loaded_.empty() ? nullptr : loaded_.front().get();
}

Scene* SceneManager::GetSceneAt(int index) const {
    if (index < 0 || index >= sceneCount()) return nullptr;
    return loaded_[static_cast<std::size_t>(index)].get();
}

// Tests name and path together, scene by scene, so the scene loaded first wins; Lookup differs in
// trying every name first.
Scene* SceneManager::GetSceneByName(std::string_view nameOrPath) const {
    for (const auto& s : loaded_) {
        if (s->name() == nameOrPath || s->path() == nameOrPath) return s.get();
    }
    return nullptr;
}

// The default scene joins loaded_ like any other, so the next single load destroys it with its
// objects.
Scene& SceneManager::ActiveOrDefault() {
    if (!active_) {
        loaded_.push_back(
            std::unique_ptr<Scene>(new Scene(*this, kDefaultSceneName, kDefaultSceneName)));
        active_ = loaded_.back().get();
    }
    return *active_;
}

GameObject& SceneManager::CreateGameObject(std::string name, GameObject* parent) {
    if (parent) return parent->CreateChild(std::move(name));
    return ActiveOrDefault().CreateGameObject(std::move(name));
}

// Visits the persistent scene first, then the others in load order, until visit returns true. The
// root and scene lists are walked live, so a visitor must not add or remove roots or scenes;
// FindGameObjectsWithTag shows the way round this by collecting first.
void SceneManager::VisitObjects(const std::function<bool(GameObject&)>& visit,
                                bool includeInactive) const {
    auto visitScene = [&](const Scene& s) {
        for (const auto& root : s.roots_) {
            if (VisitTree(*root, visit, includeInactive)) return true;
        }
        return false;
    };
    if (visitScene(*persistent_)) return;
    for (const auto& s : loaded_) {
        if (visitScene(*s)) return;
    }
}

void SceneManager::ForEachObject(const std::function<void(GameObject&)>& visit,
                                 bool includeInactive) const {
    VisitObjects(
        [&](GameObject& o) {
            visit(o);
            return false;
        },
        includeInactive);
}

// Inactive objects can be found by name, while the two tag lookups below pass over them and
// everything beneath them.
GameObject* SceneManager::Find(std::string_view name) const {
    GameObject* found = nullptr;
    VisitObjects(
        [&](GameObject& o) {
            if (o.IsDestroyRequested() || o.name != name) return false;
            found = &o;
            return true;
        },
        true);
    return found;
}

GameObject* SceneManager::FindWithTag(std::string_view tag) const {
    GameObject* found = nullptr;
    VisitObjects(
        [&](GameObject& o) {
            if (o.IsDestroyRequested() || o.tag != tag) return false;
            found = &o;
            return true;
        },
        false);
    return found;
}

std::vector<GameObject*> SceneManager::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    ForEachObject(
        [&](GameObject& o) {
            if (!o.IsDestroyRequested() && o.tag == tag) out.push_back(&o);
        },
        false);
    return out;
}

GameObject* SceneManager::Instantiate(std::string_view templateName, GameObject* parent) {
    const TemplateLibrary::Builder* found = templates_.Find(templateName);
    if (!found) {
        Log::Warning("Template " + Quoted(templateName) + " is not registered; nothing created");
        return nullptr;
    }
    const TemplateLibrary::Builder builder = *found;  // it may register templates
    // Opened before the root is created and closed on return, so components the builder adds wait
    // until it has finished, yet are handled before the caller gets the pointer. Inside an outer
    // batch they wait for that one.
    Lifecycle::Batch batch(lifecycle_);
    GameObject& root =
        CreateGameObject(std::string(TemplateLibrary::LastPart(templateName)), parent);
    if (builder) builder(root);
    return &root;
}

// Works in four steps: copy the tree unattached, attach it, fix the placement of a root copy, then
// let the components remap their references. The batch spans all four, so Awake sees the finished
// copy.
GameObject* SceneManager::Instantiate(const GameObject& original, GameObject* parent) {
    Lifecycle::Batch batch(lifecycle_);
    Scene& scene = parent ? parent->scene() : ActiveOrDefault();
    CloneMap map;
    // The whole copy is made before it is attached, so a parent inside the original's own tree
    // never sees the copy while it is being made.
    std::unique_ptr<GameObject> owned = CloneTree(original, scene, map);
    GameObject& copy = *owned;
    copy.Attach(std::move(owned), parent, scene);
    // The new parent may already be doomed, and its request flagged only the children it had then.
    if (parent && parent->IsDestroyRequested()) lifecycle_.RequestDestroy(copy);
    // The copied local values are relative to the original's parent, which a root copy lacks.
    // Example: an original at local 1 under an unrotated, unscaled parent at 10 stands at 11;
    // without this the copy would land at 1. Given a parent, the copy keeps the local values under
    // it.
    if (!parent) {
        copy.transform().SetPosition(original.transform().position());
        copy.transform().SetRotation(original.transform().rotation());
        copy.transform().localScale = original.transform().lossyScale();
    }
    // Runs once the map holds the entire tree, so a component can look up the copy of an object
    // that comes after it. Inactive objects are included.
    VisitTree(
        copy,
        [&](GameObject& o) {
            for (Component* c : o.GetAllComponents()) c->OnCloned(map);
            return false;
        },
        true);
    return &copy;
}

// Copies one object, then its components in order, then its children recursively, entering each
// pair in the map. The caller owns the result, which is in no root or child list yet.
std::unique_ptr<GameObject> SceneManager::CloneTree(const GameObject& src, Scene& scene,
                                                    CloneMap& map) {
    auto dst = std::unique_ptr<GameObject>(new GameObject(engine_, scene, src.name));
    dst->tag = src.tag;
    dst->activeSelf_ = src.activeSelf_;  // no components yet: nothing to notify
    dst->transform().localPosition = src.transform().localPosition;
    dst->transform().localRotation = src.transform().localRotation;
    dst->transform().localScale = src.transform().localScale;
    map.Add(src, *dst);
    for (const auto& c : src.components()) {
        std::unique_ptr<Component> copy = c->Clone();
        // Entered before the attach, which takes the copy's pointer away.
        map.Add(*c, *copy);
        dst->AttachComponent(std::move(copy));
    }
    for (const GameObject* child : src.Children()) {
        std::unique_ptr<GameObject> childCopy = CloneTree(*child, scene, map);
        // Linked by hand, because the new tree is not attached anywhere yet. The parent pointer
        // stays right when dst is returned, as only the owning pointer moves.
        childCopy->parent_ = dst.get();
        dst->children_.push_back(std::move(childCopy));
        GameObject::HierarchyChanged();
    }
    return dst;
}

// An empty or dead handle is ignored, so destroying something already freed does no harm.
void SceneManager::Destroy(Handle<GameObject> object) {
    if (GameObject* o = object.get()) lifecycle_.RequestDestroy(*o);
}

void SceneManager::Destroy(Handle<Component> component) {
    if (Component* c = component.get()) lifecycle_.RequestDestroy(*c);
}

// Moves the whole root, because a scene owns its objects through its roots and a child cannot
// change scene alone.
void SceneManager::DontDestroyOnLoad(GameObject& object) {
    GameObject& root = object.root();
    if (&root != &object) {
        Log::Info("DontDestroyOnLoad on child " + Quoted(object.name) + " keeps its root " +
                  Quoted(root.name));
    }
    if (&root.scene() == persistent_.get()) return;
    auto owned = root.Detach();
    root.Attach(std::move(owned), nullptr, *persistent_);
}

void SceneManager::DestroyAll() {
    // Drops queued loads before any callback runs; the async ones among them are neither marked
    // done nor completed.
    pending_.clear();
    async_.clear();
    std::vector<Scene*> scenes;
    for (const auto& sc : loaded_) scenes.push_back(sc.get());
    for (Scene* sc : scenes) DestroyScene(*sc);
    // The persistent scene is emptied last, so its objects are still there for the callbacks of
    // the other scenes. The Scene itself is kept.
    for (int round = 0; round < kMaxApplyRounds && persistent_->rootCount() > 0; ++round) {
        for (GameObject* root : persistent_->GetRootGameObjects()) lifecycle_.RequestDestroy(*root);
        lifecycle_.FlushDestroyed();
    }
    active_ = nullptr;
}

}  // namespace vexlo::platform
