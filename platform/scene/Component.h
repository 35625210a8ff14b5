// Base of every component: belongs to exactly one GameObject for its whole life and can copy
// itself for Instantiate (derive through Clonable<Derived> to get Clone for free). Lifecycle
// callbacks live in Behaviour. Components are created only through GameObject::AddComponent.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/CloneMap.h"
#include "platform/scene/Object.h"

namespace vexlo::platform {

class Behaviour;
class Engine;
class GameObject;
class Transform;

class Component : public Object {
  public:
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Engine& engine() const;
    const std::string& name() const;
    bool CompareTag(std::string_view tag) const;

    // Shortcuts to the same calls on gameObject() (defined in GameObject.h).
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;

    virtual Behaviour* AsBehaviour() { return nullptr; }

  protected:
    Component() = default;
    Component(const Component& other) : Object(other) {}
    Component& operator=(const Component&) = delete;

    // A copy for a cloned object (same settings, fresh identity, no owner yet).
    virtual std::unique_ptr<Component> Clone() const = 0;
    // After a whole tree was cloned: retarget handles into the original tree (see CloneMap).
    virtual void OnCloned(const CloneMap&) {}

  private:
    friend class GameObject;
    friend class Lifecycle;
    friend class SceneManager;  // clones

    GameObject* owner_ = nullptr;
};

// CRTP helper: class Foo : public Clonable<Foo> {...}; or Clonable<Foo, SomeBase> for a deeper
// base. Clone copies the component with its copy constructor.
template <class Derived, class Base = Behaviour>
class Clonable : public Base {
  public:
    using Base::Base;

  protected:
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace vexlo::platform
