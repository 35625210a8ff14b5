// A loaded scene: its name and path and the root objects it owns. Scenes are made by the
// SceneManager from registered builders; a builder fills the scene through CreateGameObject.
// A Scene pointer stays valid until that scene is unloaded (keep names, not pointers, longer).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vexlo::platform {

class Engine;
class GameObject;
class SceneManager;

class Scene {
  public:
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    Engine& engine() const;
    SceneManager& manager() const { return *manager_; }

    // A new active root object of this scene.
    GameObject& CreateGameObject(std::string objectName);
    std::vector<GameObject*> GetRootGameObjects() const;
    std::size_t rootCount() const { return roots_.size(); }
    // First object of that name, depth first, inactive ones included, doomed ones skipped.
    GameObject* Find(std::string_view objectName) const;

  private:
    friend class GameObject;
    friend class SceneManager;

    Scene(SceneManager& manager, std::string name, std::string path);

    SceneManager* manager_;
    std::string name_;
    std::string path_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace vexlo::platform
