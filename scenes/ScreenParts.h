// What every screen's scene starts with: the world camera, fitted to the screen's shape
// (AutoScaleCameraByScreenResolution), and the backdrop behind everything: the sky with faint
// blocks, repeated across the view at its own shape and drifting slowly sideways
// (BackgroundMovement). Depends on platform/ and frontend/.
#pragma once

namespace vexlo::platform {
class Camera;
class Scene;
}  // namespace vexlo::platform

namespace vexlo::scenes {

// A main camera at (0, 0, -10) seeing `size` world units above and below the centre on a
// 10:16 screen, more on narrower ones.
platform::Camera& AddFittedCamera(platform::Scene& scene, const char* name, float size);

// The "BackgroundCanvas" drawn by camera far behind the world, at that sorting order.
void AddBackdrop(platform::Scene& scene, platform::Camera& camera, int sortingOrder);

}  // namespace vexlo::scenes
