// What every screen's scene starts with: the world camera, fitted to the screen's shape
// (AutoScaleCameraByScreenResolution), and the backdrop behind everything: the background art
// covering the view at its own aspect, with a faint pattern of block outlines scrolling slowly
// over it (BackgroundMovement). Depends on platform/ and frontend/.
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
