// The board's keys: selecting blocks, stepping them, and the selection ring.
#include "play/BoardKeys.h"

#include "core/Block.h"
#include "frontend/SoundManager.h"
#include "platform/input/Input.h"
#include "platform/input/KeyDispatcher.h"
#include "platform/input/KeyNames.h"
#include "platform/input/SwipeRecognizer.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/GameObject.h"
#include "play/BlockMovement.h"
#include "play/GameController.h"
#include "state/GameData.h"

namespace vexlo::play {

namespace keys = platform::keys;
using platform::GameObject;

namespace {

bool IsArrow(const std::string& name) {
    return name == keys::kUp || name == keys::kDown || name == keys::kLeft || name == keys::kRight;
}

}  // namespace

void BoardKeys::Awake() {
    engine().keys.Subscribe(
        kPriority, [this](const platform::KeyPress& key) { return OnKey(key); }, this);
    // The pointer took over: the keyboard's selection goes (a hint keeps its block selected).
    engine().swipe.SubscribeSwipeStart(
        [this](const platform::Gesture&) {
            if (!GameController::HintMode()) selected_.reset();
        },
        this);
}

GameController* BoardKeys::Controller() const {
    return GetComponent<GameController>();
}

bool BoardKeys::TakesKeys() const {
    const GameController* c = Controller();
    if (!c || !c->isActiveAndEnabled() || GameController::gameObjs.empty()) return false;
    if (state::GameData::getInstance().isLock) return false;
    const GameObject* first = GameController::gameObjs[0].get();
    const platform::Camera* camera = c->MainCamera();
    if (!first || !camera) return false;
    // The board is in view: the main block lies on screen (a screen slid away takes it along).
    const platform::Vector2 at = camera->WorldToScreenPoint(first->transform().position()).xy();
    const platform::Vector2 screen = engine().screenSize();
    return at.x >= 0 && at.y >= 0 && at.x <= screen.x && at.y <= screen.y;
}

int BoardKeys::StepFor(const platform::KeyPress& key) const {
    const std::vector<core::Block>& blocks = GameController::GameBoard().Blocks();
    if (!selected_ || *selected_ >= blocks.size()) return 0;
    if (blocks[*selected_].IsHorizontal()) {
        if (key.name == keys::kLeft) return -1;
        if (key.name == keys::kRight) return 1;
        return 0;
    }
    if (key.name == keys::kUp) return -1;
    if (key.name == keys::kDown) return 1;
    return 0;
}

bool BoardKeys::OnKey(const platform::KeyPress& key) {
    if (key.ctrl || !TakesKeys()) return false;
    // Enter and Space have nothing to press on the board; left to the focus, they would show it
    // on a button under the board and press it (retry) the next time.
    if (keys::IsEnter(key.name) || key.name == keys::kSpace) return true;
    const bool tab = key.name == keys::kTab;
    if (!tab && !IsArrow(key.name)) return false;
    GameController* c = Controller();
    if (c->level.MainBlockAtExit()) return true;  // the clear is under way
    if (tab) {
        Cycle(key.shift ? -1 : 1);
        return true;
    }
    if (!selected_) {
        Cycle(1);
        return true;
    }
    if (const int step = StepFor(key)) c->StepBlock(*selected_, step);
    return true;
}

void BoardKeys::Cycle(int delta) {
    GameController* c = Controller();
    const std::size_t n = GameController::gameObjs.size();
    if (!c || n == 0 || c->level.hintMode()) return;  // a hint keeps its block selected
    c->CommitKeyMove();
    if (c->level.won()) return;
    if (!selected_ || *selected_ >= n) {
        selected_ = delta > 0 ? 0 : n - 1;
    } else {
        const auto size = static_cast<long>(n);
        selected_ = static_cast<std::size_t>(
            ((static_cast<long>(*selected_) + delta) % size + size) % size);
    }
    frontend::SoundManager::Play("touch");
    ShowRing();
}

void BoardKeys::LateUpdate() {
    const GameController* c = Controller();
    if (!c) return;
    if (c->buildNumber() != build_) {
        build_ = c->buildNumber();
        selected_.reset();
    }
    if (c->level.hintMode()) {
        for (std::size_t i = 0; i < GameController::gameObjs.size(); ++i) {
            const BlockMovement* m = GameController::MovementOf(i);
            if (m && m->isthiscurrHintObj) selected_ = i;
        }
    }
    ShowRing();
}

GameObject& BoardKeys::Ring() {
    if (GameObject* r = ring_.get()) return *r;
    GameObject& r = gameObject().CreateChild(kRingName);
    r.AddComponent<platform::SpriteRenderer>().sortingOrder = kRingOrder;
    ring_ = &r;
    return r;
}

void BoardKeys::ShowRing() {
    const std::vector<core::Block>& blocks = GameController::GameBoard().Blocks();
    GameObject* block = nullptr;
    if (selected_ && *selected_ < GameController::gameObjs.size() && *selected_ < blocks.size()) {
        block = GameController::gameObjs[*selected_].get();
    }
    if (!block || block->IsDestroyRequested()) {
        if (GameObject* r = ring_.get()) r->SetActive(false);
        return;
    }
    GameObject& ring = Ring();
    // A sibling of the block with the block's own placing: it lies exactly over it.
    if (ring.parent() != block->parent()) ring.SetParent(block->parent(), false);
    const platform::Transform& from = block->transform();
    platform::Transform& to = ring.transform();
    to.localPosition = from.localPosition;
    to.localRotation = from.localRotation;
    to.localScale = from.localScale;
    auto* picture = ring.GetComponent<platform::SpriteRenderer>();
    picture->sprite = blocks[*selected_].Length() >= 3 ? ring3 : ring2;
    ring.SetActive(true);
}

}  // namespace vexlo::play
