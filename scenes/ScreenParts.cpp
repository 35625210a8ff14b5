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

// The backdrop art is one 720 x 1280 repeat that joins itself left to right.
constexpr Vector2 kBackdropTile{720, 1280};
// A repeat every 40 seconds or so at 60 frames a second.
constexpr float kBackdropSpeed = 0.02f;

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
    canvas.matchWidthOrHeight = 1;  // 1280 units high on every screen: one repeat up
    RectTransform::Of(root);
    RectTransform& rect = RectTransform::Of(root.CreateChild("background"));
    rect.Stretch();
    // Repeats of the art's own shape across the screen, drifting sideways: an opaque picture,
    // so the whole screen is drawn without blending.
    Image& image = rect.gameObject().AddComponent<Image>();
    image.sprite = Art(scene.engine(), "backdrop_tile");
    image.raycastTarget = false;
    image.material = std::make_shared<Material>();
    image.material->tileSize = kBackdropTile;
    auto& mover = rect.gameObject().AddComponent<frontend::BackgroundMovement>();
    mover.backgroundImage = &image;
    mover.speed = kBackdropSpeed;
    mover.isMoveX = true;
}

}  // namespace vexlo::scenes
