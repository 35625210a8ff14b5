// Base of a scene component that exists once: class GameController : public
// Singleton<GameController>. When a T is created (just before its Awake) while the stored
// instance is another live T, the newcomer's whole object is destroyed; otherwise it becomes the
// instance. Instance() returns the stored instance while its object exists, else searches the
// loaded scenes of the live engine for an active T, stores and returns it, and when there is
// none logs "An instance of <T> is needed in the scene, but there is none." and returns
// nullptr. A destroyed instance clears the stored reference. There is one live engine per
// process (see runtime/Engine.h), so the stored instance is that engine's.
#pragma once

#include <memory>

#include "platform/os/Log.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Lifecycle.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TypeName.h"

namespace vexlo::platform {

template <class T>
class Singleton : public Behaviour {
  public:
    static T* Instance() {
        if (T* t = instance.get()) return t;
        SceneManager* scenes = SceneManager::Live();
        T* found = scenes ? scenes->template FindObjectOfType<T>() : nullptr;
        if (found) {
            instance = found;
            return found;
        }
        Log::Warning("An instance of " + TypeNameOf<T>() +
                     " is needed in the scene, but there is none.");
        return nullptr;
    }

    // The stored instance is set and its object still exists.
    static bool IsInstance() { return instance.get() != nullptr; }

  protected:
    Singleton() = default;
    Singleton(const Singleton& other) : Behaviour(other) {}

    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<T>(static_cast<const T&>(*this));
    }

  private:
    void EngineCreated() override {
        T* self = static_cast<T*>(this);
        T* current = instance.get();
        if (current && current != self && !Lifecycle::IsDoomed(*current)) {
            gameObject().scene().manager().Destroy(&gameObject());
            return;
        }
        instance = self;
    }

    void EngineDestroying() override {
        if (instance.get() == static_cast<T*>(this)) instance.reset();
    }

  protected:
    static inline Handle<T> instance;  // the one live T, if any
};

}  // namespace vexlo::platform
