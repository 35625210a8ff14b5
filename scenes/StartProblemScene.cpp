// The start problem: a title and the reason, wrapped to the window; back quits.
#include "scenes/StartProblemScene.h"

#include "platform/render/Camera.h"
#include "platform/runtime/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "scenes/SceneKit.h"
#include "platform/os/Application.h"
#include "platform/input/Input.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace vexlo::scenes {

namespace {

using namespace platform;
using namespace palette;

// Ends the program on the back key, as closing the window does.
class QuitOnBack final : public Clonable<QuitOnBack> {
  protected:
    // Asks for the key going down, not for it being held, so one press gives one quit request.
    void Update() override {
        if (engine().input.GetBackKeyDown()) engine().application.Quit();
    }
};

// Uses a plain camera and texts and never calls Art, so it works when the sprites are what failed
// to load.
void Build(Scene& scene, const std::string& problem) {
    GameObject& cam = scene.CreateGameObject("gameCam");
    cam.tag = Camera::kMainCameraTag;
    cam.transform().localPosition = {0, 0, -10};
    cam.AddComponent<Camera>().backgroundColor = kSky;
    // Sits on the camera's object simply because it needs an active object in the scene to be
    // updated.
    cam.AddComponent<QuitOnBack>();

    GameObject& root = scene.CreateGameObject("Canvas");
    root.AddComponent<Canvas>().screenMatchMode = ScreenMatchMode::Expand;
    RectTransform::Of(root);
    AddText(AddRect(root, "lb_title", {0.5f, 1}, {0, -120}, {640, 100}), "vexlo cannot start", 52,
            kNavy, true);
    // Starts at the upper left so that a reason of several lines reads from the top. The box
    // reaches from 390 above the centre to 310 below it, and the width of 600 sets where lines
    // wrap.
    AddText(AddRect(root, "lb_problem", {0.5f, 0.5f}, {0, 40}, {600, 700}), problem.c_str(), 32,
            kInk, false, TextAnchor::UpperLeft);
}

}  // namespace

void RegisterStartProblemScene(Engine& engine, std::string problem) {
    // The lambda owns the string, so the scene can be built after the caller's copy is gone, and
    // built again with the same text.
    engine.scenes.RegisterScene(
        kStartProblemSceneName, kStartProblemScenePath,
        [problem = std::move(problem)](Scene& scene) { Build(scene, problem); });
}

}  // namespace vexlo::scenes
