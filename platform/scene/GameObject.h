// A scene object: name, tag, active flag, one Transform, components, and children it owns. It
// is created by SceneManager::CreateGameObject (or CreateChild, a template, a clone) and freed
// only at the end of a frame after Destroy. Children and components are visited in insertion
// order. Main thread only; never store a raw pointer across frames, keep a Handle instead.
#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/ComponentCast.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"

namespace vexlo::platform {

class Engine;
class Lifecycle;
class Scene;

class GameObject final : public Object {
  public:
    static constexpr const char* kUntagged = "Untagged";

    std::string name;
    std::string tag = kUntagged;

    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Engine& engine() const { return *engine_; }
    Scene& scene() const { return *scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }

    GameObject* parent() const { return parent_; }
    GameObject& root();
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject* GetChild(int index) const;
    // A copy of the child list, safe to walk while reparenting or destroying.
    std::vector<GameObject*> Children() const;
    // Direct child by name, or a path of names separated by '/'; inactive ones included.
    GameObject* FindChild(std::string_view path) const;
    bool IsChildOf(const GameObject& ancestor) const;  // true for itself too
    // Place among the parent's children (or the scene's roots); layout and pass order follow it.
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);  // clamped to the list
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }

    // Moves this object under parent (nullptr: a root of its scene). worldPositionStays keeps
    // its world position, rotation and (approximately, as lossyScale) scale. Refused with a log
    // line when parent is this object or one of its descendants.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    GameObject& CreateChild(std::string childName);
    // Keeps this object's root alive across single scene loads.
    void DontDestroyOnLoad();

    // Counts every change to any object tree or component list (a parent, a sibling place, a
    // component added or removed, an object made or freed), so caches of what lies above an
    // object (its canvas, its groups) and of pass order know when to look again.
    static std::uint64_t HierarchyVersion() { return hierarchyVersion_; }

    template <class T, class... Args>
    requires std::derived_from<T, Component> T& AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        AttachComponent(std::move(c));
        return ref;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (T* t = ComponentCast<T>(c.get())) return t;
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (T* t = ComponentCast<T>(c.get())) out.push_back(t);
        }
        return out;
    }

    // Itself first, then descendants depth first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const auto& child : children_) {
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }

    // Itself first, then each parent up to the root.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_) {
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }

    std::vector<Component*> GetAllComponents() const;
    // The live list, for quick read-only walks; do not keep it across calls into components.
    std::span<const std::unique_ptr<Component>> components() const { return components_; }

  private:
    friend class Behaviour;
    friend class EnabledRegistry;
    friend class Lifecycle;
    friend class Scene;
    friend class SceneManager;

    GameObject(Engine& engine, Scene& scene, std::string objectName);

    Lifecycle& lifecycle() const;
    void AttachComponent(std::unique_ptr<Component> c);
    void RemoveComponent(const Component& c);
    // Takes this object out of its parent's or scene's list; the caller owns it.
    std::unique_ptr<GameObject> Detach();
    std::vector<std::unique_ptr<GameObject>>& SiblingList();
    void Attach(std::unique_ptr<GameObject> self, GameObject* newParent, Scene& newScene);
    void SetSceneRecursive(Scene& s);
    static void HierarchyChanged() { ++hierarchyVersion_; }

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (const auto& c : components_) {
            if (T* t = ComponentCast<T>(c.get())) out.push_back(t);
        }
        for (const auto& child : children_) child->CollectInChildren(out, includeInactive);
    }

    Engine* engine_;
    Scene* scene_;
    GameObject* parent_ = nullptr;
    Transform transform_{*this};
    bool activeSelf_ = true;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::uint32_t order_ = 0;  // place in the scenes, numbered by EnabledRegistry

    static inline std::uint64_t hierarchyVersion_ = 1;
};

template <class T>
T* Component::GetComponent() const {
    return gameObject().GetComponent<T>();
}

template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject().GetComponentInChildren<T>(includeInactive);
}

}  // namespace vexlo::platform
