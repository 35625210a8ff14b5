// Showing a hint: the red marker on the target cells and the arrow on the block to move.
#include <algorithm>
#include <string>

#include "platform/math/Color.h"
#include "platform/os/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/Engine.h"
#include "play/BlockMovement.h"
#include "play/GameController.h"
#include "play/GameWinListener.h"

namespace vexlo::play {

using core::Block;
using platform::GameObject;
using platform::Vector3;

namespace {

bool Contains(const std::vector<Block>& blocks, const Block& b) {
    return std::find(blocks.begin(), blocks.end(), b) != blocks.end();
}

// The arrow's image points right; these turn it along the move.
Vector3 ArrowEuler(const Block& to, const Block& from) {
    const Vector3 a = GameController::GetBlockPosition(to);
    const Vector3 b = GameController::GetBlockPosition(from);
    if (to.IsHorizontal()) return a.x > b.x ? Vector3{0, 0, 0} : Vector3{0, 0, 180};
    return a.y > b.y ? Vector3{0, 0, 90} : Vector3{0, 180, 270};
}

}  // namespace

void GameController::SetHint() {
    if (!sln) return;
    platform::Log::Debug("XXXXXXXXXX Best Move = " + std::to_string(sln->MoveCount));
    platform::Log::Debug("XXXXXXXXXX Total Move = " + std::to_string(TotalMove));
    if (TotalMove > sln->MoveCount) {
        // Past the last step: a win only when the main block really stands at the exit.
        EndHintMode();
        if (MainBlockAtExit()) GameWinListener::DispatchWin(engine().scenes, false);
        return;
    }
    if (TotalMove < 0 || static_cast<std::size_t>(TotalMove) >= sln->Moves.size()) return;
    const std::vector<Block>& next = sln->Moves[static_cast<std::size_t>(TotalMove)].Blocks();
    const std::vector<Block>& live = GameBoard.Blocks();
    const auto added =
        std::find_if(next.begin(), next.end(), [&](const Block& b) { return !Contains(live, b); });
    if (added == next.end()) return;
    const auto removed =
        std::find_if(live.begin(), live.end(), [&](const Block& b) { return !Contains(next, b); });
    if (removed == live.end()) return;
    SetHintObjArrows(*added, *removed);
}

void GameController::SetHintObjArrows(const Block& _newBlock, const Block& _oldBlock) {
    const Vector3 anchor = GetBlockPosition(_oldBlock);
    std::size_t found = gameObjs.size();
    for (std::size_t i = 0; i < gameObjs.size() && found == gameObjs.size(); ++i) {
        if (gameObjs[i] && gameObjs[i]->transform().position() == anchor) found = i;
    }
    if (found == gameObjs.size()) return;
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
    HintMode = false;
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
