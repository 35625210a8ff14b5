// Growing the camera for portrait screens narrower than the designed 10:16.
#include "frontend/AutoScaleCameraByScreenResolution.h"

#include <string>

#include "platform/runtime/Engine.h"
#include "platform/os/Log.h"

namespace vexlo::frontend {

void AutoScaleCameraByScreenResolution::Awake() {
    const platform::Vector2 screen = engine().screenSize();
    if (screen.x >= screen.y || screen.y <= 0) return;
    const float ratio = screen.x / screen.y;
    platform::Camera* camera = mainCamera.get();
    if (!camera || ratio > DEFAULT_RATIO) return;
    camera->orthographicSize *= DEFAULT_RATIO / ratio;
    platform::Log::Debug("XXXXXXXX Ratio = " + std::to_string(ratio));
}

}  // namespace vexlo::frontend
