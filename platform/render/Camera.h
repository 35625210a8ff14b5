// Camera maths (no drawing): an orthographic camera looking along its local +z from its
// object's position, orthographicSize world units from the view's centre to its top edge, the
// aspect from the engine's screen size. Screen points are pixels with the origin at the bottom
// left and y up; viewport points run 0..1 with y up; their z is the distance in front of the
// camera. Perspective projection is not supported (the game uses none). Cameras make the 2D
// colliders pickable: each camera, when it awakes, gives its engine's pointer dispatcher the
// collider pick (priority 0, through every enabled camera, highest depth first) and the
// screen-to-world mapping of drags, so input/ needs nothing of render/.
#pragma once

#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Ray.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/EnabledRegistry.h"

namespace vexlo::platform {

class Engine;

class Camera : public Clonable<Camera> {
  public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    float orthographicSize = 5;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    float depth = 0;  // cameras with a higher depth draw later and pick first
    Color backgroundColor = Color::Black();

    // Screen width / height; 1 while the screen size is unknown.
    float aspect() const;
    Vector2 pixelSize() const;

    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    // From the near plane under the point, along the view direction.
    Ray ViewportPointToRay(const Vector3& viewport) const;
    Ray ScreenPointToRay(const Vector3& screen) const;

    // The enabled camera tagged "MainCamera" (first found), or nullptr.
    static Camera* main(const Engine& engine);
    // Every enabled camera, highest depth first (ties in scene order).
    static std::vector<Camera*> allCameras(const Engine& engine);
    // The name of the collider pick among the pointer dispatcher's raycasters.
    static constexpr const char* kColliderPick = "colliders";

  protected:
    void Awake() override;

  private:
    static EnabledRegistry::Range<Camera> Enabled(const Engine& engine);
};

}  // namespace vexlo::platform
