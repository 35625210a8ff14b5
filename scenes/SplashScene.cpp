// The splash: backdrop, logo, loading bar and label.
#include "scenes/SplashScene.h"

#include "frontend/StartSplash.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "scenes/AppServices.h"
#include "scenes/SceneKit.h"

namespace vexlo::scenes {

namespace {

using namespace platform;
using namespace palette;

Slider& BuildBar(GameObject& root) {
    RectTransform& bar = AddRect(root, "loadingSlider", {0.5f, 0}, {0, 300}, {500, 40});
    AddImage(bar, "bar_bg");
    RectTransform& fill = AddRect(bar.gameObject(), "Fill", {0, 0.5f}, {0, 0}, {0, 0});
    // Anchored from bottom to top at x = 0, the fill with its zero size is as high as the bar and
    // has no width: an empty bar at the left edge. The slider widens it from there.
    fill.anchorMin = {0, 0};
    fill.anchorMax = {0, 1};
    // The position is relative to the anchors, so it is set again once they have changed.
    fill.SetAnchoredPosition({0, 0});
    AddImage(fill, "bar_fill");
    Slider& slider = bar.gameObject().AddComponent<Slider>();
    slider.minValue = 0;
    slider.maxValue = 100;
    // The bar only displays progress; the player must not be able to drag it.
    slider.interactable = false;
    slider.fillRect = &fill;
    return slider;
}

// Children are drawn in the order they are made, so the background comes first. StartSplash is
// added before the bar and the label exist and gets both by pointer afterwards.
void Build(Scene& scene) {
    BuildAppServices(scene, false);
    Canvas& canvas = AddCanvas(scene, "Canvas", 0);
    GameObject& root = canvas.gameObject();
    AddImage(AddScreenRect(root, "background"), "splash_bg").cover =
        true;  // its shape on any window
    AddImage(AddRect(root, "logo", {0.5f, 0.5f}, {0, 170}, {600, 260}), "logo");
    auto& splash = root.CreateChild("StartSplash").AddComponent<frontend::StartSplash>();
    splash.loadingSlider = &BuildBar(root);
    RectTransform& label = AddRect(root, "loadingText", {0.5f, 0}, {0, 220}, {500, 60});
    splash.loadingText = &AddText(label, "", 34, kCream, true);
    splash.loadingText->raycastTarget = false;
}

}  // namespace

// Only hands Build over as the scene's builder; the objects are made when the scene is loaded.
void RegisterSplashScene(Engine& engine) {
    engine.scenes.RegisterScene(kSplashSceneName, kSplashScenePath, Build);
}

}  // namespace vexlo::scenes
