// The controller, its sprites, the hint arrow and the board's keys.
#include "scenes/BoardParts.h"

#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "play/BoardKeys.h"
#include "play/GameController.h"
#include "scenes/SceneKit.h"

namespace vexlo::scenes {

using namespace platform;

// Makes the arrow before the controller, which is then given its address. Both become children of
// root, while topLeft and camera belong to the caller and are only referred to here, so they have
// to exist first.
play::GameController& AddGameController(GameObject& root, GameObject& topLeft, Camera& camera,
                                        int arrowOrder) {
    Engine& engine = root.engine();
    GameObject& arrow = root.CreateChild("HintArrow");
    auto& arrowPicture = arrow.AddComponent<SpriteRenderer>();
    arrowPicture.sprite = Art(engine, "arrow");
    arrowPicture.sortingOrder = arrowOrder;
    arrow.transform().localPosition = play::GameController::kHintParking;
    arrow.SetActive(false);  // shown with the first hint
    auto& c = root.CreateChild("GameController").AddComponent<play::GameController>();
    // The block and marker sprites share the top-left pivot, so an object's position is the corner
    // of its first cell whatever the block's length. A centred pivot would shift each picture by
    // half its size.
    c.PlayerSprite = Art(engine, "block_main", Sprite::kTopLeft);
    c.Hori2Sprite = Art(engine, "block_h2", Sprite::kTopLeft);
    c.Hori3Sprite = Art(engine, "block_h3", Sprite::kTopLeft);
    c.Vert2Sprite = Art(engine, "block_v2", Sprite::kTopLeft);
    c.Vert3Sprite = Art(engine, "block_v3", Sprite::kTopLeft);
    c.HintSprite = Art(engine, "hint_marker", Sprite::kTopLeft);
    c.HintArrow = &arrow;
    c.topleftPositon = &topLeft;
    c.mainCamera = &camera;
    // Sits on the controller's own object; its rings use the same pivot as the blocks, so a ring
    // placed at a block's position lines up with it.
    auto& keys = c.gameObject().AddComponent<play::BoardKeys>();
    keys.ring2 = Art(engine, "select_2", Sprite::kTopLeft);
    keys.ring3 = Art(engine, "select_3", Sprite::kTopLeft);
    return c;
}

}  // namespace vexlo::scenes
