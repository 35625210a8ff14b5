// The fitted camera and the moving backdrop.
#include "scenes/ScreenParts.h"

#include "frontend/AutoScaleCameraByScreenResolution.h"
#include "frontend/BackgroundMovement.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scenes/SceneKit.h"

namespace vexlo::scenes {

using namespace platform;

namespace {

constexpr float kPatternTile = 240;    // one repeat of bg_pattern, canvas units
constexpr float kPatternAlpha = 0.45f;  // the outlines stay faint
constexpr float kPatternSpeed = 0.1f;

Image& AddBackdropImage(GameObject& root, const char* name, const char* art) {
    RectTransform& rect = RectTransform::Of(root.CreateChild(name));
    rect.Stretch();
    Image& image = rect.gameObject().AddComponent<Image>();
    image.sprite = Art(root.engine(), art);
    image.raycastTarget = false;
    return image;
}

}  // namespace

Camera& AddFittedCamera(Scene& scene, const char* name, float size) {
    GameObject& o = scene.CreateGameObject(name);
    o.tag = Camera::kMainCameraTag;
    o.transform().localPosition = {0, 0, -10};
    Camera& camera = o.AddComponent<Camera>();
    camera.orthographicSize = size;
    camera.backgroundColor = palette::kSky;
    o.AddComponent<frontend::AutoScaleCameraByScreenResolution>().mainCamera = &camera;
    return camera;
}

void AddBackdrop(Scene& scene, Camera& camera, int sortingOrder) {
    GameObject& root = scene.CreateGameObject("BackgroundCanvas");
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.renderMode = RenderMode::ScreenSpaceCamera;
    canvas.worldCamera = &camera;
    canvas.planeDistance = 100;
    canvas.sortingOrder = sortingOrder;
    RectTransform::Of(root);
    AddBackdropImage(root, "background", "background").coverAspect = true;
    Image& pattern = AddBackdropImage(root, "pattern", "bg_pattern");
    pattern.color.a = kPatternAlpha;
    pattern.material = std::make_shared<Material>();
    pattern.material->tileSize = {kPatternTile, kPatternTile};
    auto& mover = pattern.gameObject().AddComponent<frontend::BackgroundMovement>();
    mover.backgroundImage = &pattern;
    mover.speed = kPatternSpeed;
    mover.isMoveX = mover.isMoveY = true;
}

}  // namespace vexlo::scenes
