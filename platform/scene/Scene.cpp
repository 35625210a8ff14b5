// Scene: root list and lookup.
#include "platform/scene/Scene.h"

#include <functional>

#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"

namespace vexlo::platform {

namespace {

// Checks an object before its children. A doomed object cannot match, but its children are still
// searched.
GameObject* FindInTree(GameObject& o, std::string_view name) {
    if (!o.IsDestroyRequested() && o.name == name) return &o;
    for (int i = 0; i < o.childCount(); ++i) {
        if (GameObject* f = FindInTree(*o.GetChild(i), name)) return f;
    }
    return nullptr;
}

}  // namespace

Scene::Scene(SceneManager& manager, std::string name, std::string path)
    : manager_(&manager), name_(std::move(name)), path_(std::move(path)) {}

// Defined here because freeing the roots needs the full GameObject type, which the header only
// declares.
Scene::~Scene() = default;

Engine& Scene::engine() const {
    return manager_->engine();
}

GameObject& Scene::CreateGameObject(std::string objectName) {
    // The constructor is private to friends, so make_unique cannot call it. The returned reference
    // survives growth of roots_, which moves the pointers and not the objects.
    roots_.push_back(std::unique_ptr<GameObject>(
        new GameObject(manager_->engine(), *this, std::move(objectName))));
    GameObject::HierarchyChanged();
    return *roots_.back();
}

// A copy, so callers can destroy or move roots while they walk it.
std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (const auto& r : roots_) out.push_back(r.get());
    return out;
}

GameObject* Scene::Find(std::string_view objectName) const {
    for (const auto& r : roots_) {
        if (GameObject* f = FindInTree(*r, objectName)) return f;
    }
    return nullptr;
}

}  // namespace vexlo::platform
