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

// The statics belong to the live engine: the next one starts from the values they begin with.
void ResetStatics() {
    GameController::BoxSize = 76;
    GameController::LeftTopPositon = {};
    GameController::GameBoard =
        core::Board(core::Board::Edge{6}, std::make_shared<std::vector<Block>>());
    GameController::gameObjs.clear();
    GameController::hintObj.reset();
    GameController::SizeOneEdge = 6;
    GameController::TotalMove = 0;
    GameController::HintMode = false;
    GameController::blockpositionList.clear();
    GameController::sln.reset();
    GameController::hintUndoBase = 0;
    GameController::hintHoldSeconds = 0;
}

[[maybe_unused]] const bool kResetWithEngine = platform::Engine::AddStaticReset(&ResetStatics);

}  // namespace

GameController::blockdata::blockdata(int _index, Block _previousblock,
                                     [[maybe_unused]] Block _nextblock, int SolutionBoardNo_)
    : index(_index), block(_previousblock), SolutionBoardNo(SolutionBoardNo_) {}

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
    // The move number belongs to this level: the undo records and hint steps of the new one
    // count from 0, whatever the last level left.
    TotalMove = 0;
    GameBoard = b;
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
    blockpositionList.clear();
    HintMode = false;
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

bool GameController::MainBlockAtExit() {
    const std::vector<Block>& blocks = GameBoard.Blocks();
    return !blocks.empty() && blocks[0].Column() >= SizeOneEdge.load() - 2;
}

void GameController::Undo() {
    if (blockpositionList.empty() || AnyBlockSliding()) return;
    // A record from before the hint request counts ordinary moves, not solution steps: hint
    // mode ends, and the undo goes on as outside it.
    if (HintMode && blockpositionList.size() <= hintUndoBase) EndHintMode();
    const blockdata r = blockpositionList.back();
    const int stepBefore = TotalMove;
    const auto index = static_cast<std::size_t>(r.index);
    if (index < gameObjs.size()) {
        if (GameObject* o = gameObjs[index].get())
            o->transform().SetPosition(GetBlockPosition(r.block));
    }
    if (index < GameBoard.Blocks().size()) (*GameBoard.SharedBlocks())[index] = r.block;
    if (BlockMovement* m = MovementOf(index)) m->thisBlock = r.block;
    blockpositionList.pop_back();
    bool counted = true;
    if (HintMode) {
        // A hinted step moved TotalMove past the record's number; a wrong move did not.
        counted = r.SolutionBoardNo < stepBefore;
        TotalMove = r.SolutionBoardNo;
        SetHint();
    } else if (TotalMove >= 1) {
        --TotalMove;
    }
    if (MoveUIController* ui = MoveUIController::Existing(); ui && counted) ui->UpdateMove(false);
}

}  // namespace vexlo::play
