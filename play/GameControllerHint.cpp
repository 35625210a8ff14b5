// Showing a hint: the red marker on the target cells and the arrow on the block to move.
#include <algorithm>
#include <string>

#include "platform/math/Color.h"
#include "platform/os/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/Engine.h"
#include "play/BlockMovement.h"
#include "play/GameController.h"

namespace vexlo::play {

using core::Block;
using platform::GameObject;
using platform::Vector3;

namespace {

// The arrow's image points right; these turn it along the move.
Vector3 ArrowEuler(const Block& to, const Block& from) {
    const Vector3 a = GameController::GetBlockPosition(to);
    const Vector3 b = GameController::GetBlockPosition(from);
    if (to.IsHorizontal()) return a.x > b.x ? Vector3{0, 0, 0} : Vector3{0, 0, 180};
    return a.y > b.y ? Vector3{0, 0, 90} : Vector3{0, 180, 270};
}

}  // namespace

void GameController::SetHint() {
    const std::optional<LevelModel::Hint> hint = level.CurrentHint();
    if (!hint) {
        // The session is over (or was never on): the pictures go away, no block is hinted.
        EndHintMode();
        return;
    }
    platform::Log::Debug("XXXXXXXXXX Best Move = " + std::to_string(level.solution()->MoveCount));
    platform::Log::Debug("XXXXXXXXXX Total Move = " + std::to_string(level.moves()));
    SetHintObjArrows(hint->target, hint->from);
}

void GameController::SetHintObjArrows(const Block& _newBlock, const Block& _oldBlock) {
    // The block is the one the live board has on those cells: cells, not positions on screen,
    // which a block cut short in a drag or still sliding would not match.
    const std::vector<Block>& live = level.board().Blocks();
    const auto at = std::find(live.begin(), live.end(), _oldBlock);
    const auto found = static_cast<std::size_t>(at - live.begin());
    if (at == live.end() || found >= gameObjs.size() || !gameObjs[found]) return;
    GameObject& block = *gameObjs[found];
    for (std::size_t i = 0; i < gameObjs.size(); ++i) {
        if (BlockMovement* m = MovementOf(i)) m->isthiscurrHintObj = i == found;
    }
    if (GameObject* marker = hintObj.get()) {
        InstantiateBlock(platform::Sprite{}, _newBlock, true, marker);
        if (auto* r = marker->GetComponent<platform::SpriteRenderer>()) r->color = {1, 0, 0, 1};
    }
    if (GameObject* arrow = HintArrow.get()) {
        const auto* r = block.GetComponent<platform::SpriteRenderer>();
        arrow->SetActive(true);
        arrow->SetParent(nullptr, true);
        arrow->transform().SetPosition(r ? r->bounds().center : block.transform().position());
        arrow->transform().SetEulerAngles(ArrowEuler(_newBlock, _oldBlock));
        arrow->transform().localScale = {1, 1, 1};
        arrow->SetParent(&block, true);
    }
}

void GameController::EndHintMode() {
    level.EndHint();
    for (std::size_t i = 0; i < gameObjs.size(); ++i) {
        if (BlockMovement* m = MovementOf(i)) m->isthiscurrHintObj = false;
    }
    ParkHintPictures();
}

void GameController::ParkHintPictures() {
    if (GameObject* arrow = HintArrow.get()) {
        arrow->SetParent(nullptr, true);
        arrow->transform().SetPosition(kHintParking);
        arrow->SetActive(false);
    }
    if (GameObject* marker = hintObj.get()) marker->transform().SetPosition(kHintParking);
}

}  // namespace vexlo::play
