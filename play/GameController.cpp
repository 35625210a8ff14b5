// Block objects, layout, move counting, undo and the level clear.
#include "play/GameController.h"

#include <string>

#include "platform/input/BoxCollider2D.h"
#include "platform/os/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/Engine.h"
#include "play/BlockMovement.h"
#include "play/GameWinListener.h"
#include "play/MoveUIController.h"
#include "state/GameData.h"

namespace vexlo::play {

using core::Block;
using platform::GameObject;
using platform::Handle;
using platform::Vector2;
using platform::Vector3;

namespace {

constexpr Vector3 kHorizontalEuler{0, 0, 0};
// Turns a sprite lying down so its length runs down from the anchor, its thickness right of it.
constexpr Vector3 kVerticalEuler{0, 180, -90};

float SafeDivisor(float v) {
    return v > 0 ? v : 1;
}

// The layout statics belong to the live engine: the next one starts from the values they begin
// with. (The level itself lives in the controller and goes with it.)
void ResetStatics() {
    GameController::BoxSize = 76;
    GameController::LeftTopPositon = {};
    GameController::gameObjs.clear();
    GameController::hintObj.reset();
    GameController::SizeOneEdge = 6;
    GameController::hintHoldSeconds = 0;
}

[[maybe_unused]] const bool kResetWithEngine = platform::Engine::AddStaticReset(&ResetStatics);

}  // namespace

const LevelModel& GameController::Level() {
    static const LevelModel kNoLevel;  // never changed: what reads find without a controller
    return IsInstance() ? Instance()->level : kNoLevel;
}

void GameController::Start() {
    BoxSize = boxSize;
    LeftTopPositon = LeftTopPos();
}

Vector2 GameController::LeftTopPos() const {
    const GameObject* marker = topleftPositon.get();
    return marker ? marker->transform().position().xy() : Vector2{};
}

Vector3 GameController::GetBlockPosition(const Block& _block) {
    const float c = BoxSize / 100;
    return {LeftTopPositon.x + c * static_cast<float>(_block.Column()),
            LeftTopPositon.y - c * static_cast<float>(_block.Row()), 0};
}

BlockMovement* GameController::MovementOf(std::size_t i) {
    if (i >= gameObjs.size()) return nullptr;
    GameObject* o = gameObjs[i].get();
    return o ? o->GetComponent<BlockMovement>() : nullptr;
}

const platform::Sprite& GameController::SpriteFor(std::size_t index, const Block& block) const {
    if (index == 0) return PlayerSprite;
    if (!block.IsHorizontal()) return block.Length() == 2 ? Vert2Sprite : Vert3Sprite;
    return block.Length() == 2 ? Hori2Sprite : Hori3Sprite;
}

GameObject* GameController::InstantiateBlock(const platform::Sprite& Sprite_, const Block& block,
                                             bool Changeobj, GameObject* ObjtoChange) {
    GameObject* obj = ObjtoChange;
    platform::SpriteRenderer* renderer = nullptr;
    if (!Changeobj) {
        obj = &gameObject().scene().CreateGameObject(Sprite_.name);
        renderer = &obj->AddComponent<platform::SpriteRenderer>();
        renderer->sprite = Sprite_;
    } else if (obj) {
        renderer = obj->GetComponent<platform::SpriteRenderer>();
    }
    if (!obj) return nullptr;
    const platform::Sprite shown = renderer ? renderer->sprite : Sprite_;
    platform::Transform& t = obj->transform();
    t.SetLocalEulerAngles(block.IsHorizontal() ? kHorizontalEuler : kVerticalEuler);
    t.localScale = {BoxSize * static_cast<float>(block.Length()) / SafeDivisor(shown.pixelSize.x),
                    BoxSize / SafeDivisor(shown.pixelSize.y), 1};
    obj->name = shown.name;
    t.localPosition = GetBlockPosition(block);
    return obj;
}

void GameController::SetPuzzle(const core::Board& b) {
    BoxSize = boxSize;
    LeftTopPositon = LeftTopPos();
    ClearAllBlock();
    ++buildNumber_;
    level.Start(b);  // a new attempt: no moves, no history, no hint
    if (MoveUIController* ui = MoveUIController::Existing()) ui->UpdateMove(false);
    const std::vector<Block>& blocks = b.Blocks();
    // An empty level has no block 0 to shape the marker after.
    if (!blocks.empty()) {
        GameObject* marker = InstantiateBlock(HintSprite, blocks[0], false, nullptr);
        marker->transform().SetPosition(kHintParking);
        marker->GetComponent<platform::SpriteRenderer>()->sortingOrder = -1;
        hintObj = marker;
    }
    gameObjs.assign(blocks.size(), nullptr);
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        GameObject* obj = InstantiateBlock(SpriteFor(i, blocks[i]), blocks[i], false, nullptr);
        obj->SetParent(&gameObject(), true);
        auto* renderer = obj->GetComponent<platform::SpriteRenderer>();
        const platform::Bounds local = renderer->localBounds();
        obj->AddComponent<platform::BoxCollider2D>().FitBounds(local.center.xy(), local.size.xy());
        auto& movement = obj->AddComponent<BlockMovement>();
        movement.thisBlock = blocks[i];
        movement.thisblockId = static_cast<int>(i);
        movement.startPos = LeftTopPos();
        obj->name = std::to_string(i);
        obj->tag = "Game";
        gameObjs[i] = obj;
    }
}

void GameController::ClearAllBlock() {
    ParkHintPictures();
    platform::SceneManager& scenes = engine().scenes;
    for (const Handle<GameObject>& o : gameObjs) scenes.Destroy(o);
    gameObjs.clear();
    if (hintObj) scenes.Destroy(hintObj);
    hintObj.reset();
    keyMove_.reset();  // its block is gone: nothing to count
    level.Clear();
}

void GameController::LevelClear() {
    platform::Log::Debug("LEVEL CLEAR");
    ClearAllBlock();
    if (!GameWinListener::DispatchWin(engine().scenes, false) &&
        !state::GameData::getInstance().isTesting) {
        platform::Log::Warning("Level cleared, but no game scene controller takes the win");
    }
}

bool GameController::AnyBlockSliding() {
    for (std::size_t i = 0; i < gameObjs.size(); ++i) {
        if (const BlockMovement* m = MovementOf(i); m && m->LerpStart) return true;
    }
    return false;
}

void GameController::Undo() {
    if (AnyBlockSliding()) return;
    CommitKeyMove();  // the keyboard's steps are the move undone
    if (level.won()) return;
    const bool hinted = level.hintMode();
    const std::optional<blockdata> r = level.Undo();
    if (!r) return;
    const auto index = static_cast<std::size_t>(r->index);
    if (index < gameObjs.size()) {
        if (GameObject* o = gameObjs[index].get())
            o->transform().SetPosition(GetBlockPosition(r->block));
    }
    if (BlockMovement* m = MovementOf(index)) m->thisBlock = r->block;
    // In a session the hint goes back with the move; an undo past its start ends it.
    if (hinted) SetHint();
    if (MoveUIController* ui = MoveUIController::Existing()) ui->UpdateMove(false);
}

}  // namespace vexlo::play
