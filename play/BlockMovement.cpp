// Swipes on one block: follow the finger, choose a cell, slide, commit.
#include "play/BlockMovement.h"

#include <algorithm>
#include <cmath>

#include "flow/InputStack.h"
#include "frontend/SoundManager.h"
#include "platform/input/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Engine.h"
#include "play/BoardMath.h"
#include "play/GameController.h"
#include "state/GameData.h"

namespace vexlo::play {

BlockMovement::Pick BlockMovement::lastPick;

using platform::Gesture;
using platform::Vector2;
using platform::Vector3;

namespace {

// The pick belongs to the live engine's frames.
[[maybe_unused]] const bool kResetPick =
    platform::Engine::AddStaticReset([] { BlockMovement::lastPick = {}; });

float Cell() {
    return GameController::BoxSize / 100;
}

const platform::Camera* GameCamera() {
    const GameController* controller = GameController::Instance();
    return controller ? controller->MainCamera() : nullptr;
}

}  // namespace

void BlockMovement::Awake() {
    // Owned by this component: skipped while it is disabled or doomed, dropped once it is freed.
    platform::SwipeRecognizer& swipe = engine().swipe;
    swipe.SubscribeSwipeStart([this](const Gesture& g) { On_SwipeStart(g); }, this);
    swipe.SubscribeSwipe([this](const Gesture& g) { On_Swipe(g); }, this);
    swipe.SubscribeSwipeEnd([this](const Gesture& g) { On_SwipeEnd(g); }, this);
    flow::InputStack::Shared().OnCancelGestures([this] { CancelSwipe(); }, this);
}

void BlockMovement::CancelSwipe() {
    if (!SwipeStart || LerpStart) return;  // a slide owns its cells already and completes
    SwipeStart = false;
    transform().SetPosition(GameController::GetBlockPosition(thisBlock));
}

void BlockMovement::OnEnable() {
    SwipeStart = false;
}

bool BlockMovement::Locked() const {
    return state::GameData::getInstance().isLock;
}

float BlockMovement::Now() const {
    return static_cast<float>(engine().time.time);
}

std::int32_t BlockMovement::MaxTarget() {
    return std::max<std::int32_t>(5, GameController::SizeOneEdge.load() - 2);
}

Vector2 BlockMovement::GetTouchPoint() const {
    const platform::Camera* camera = GameCamera();
    if (!camera) return {};
    return camera->ScreenToViewportPoint(Vector3(engine().input.GetPointerPosition(), 0)).xy();
}

platform::GameObject* BlockMovement::PressedBlock(const platform::Camera& camera, Vector2 at) {
    // Every block hears every swipe start: the first one picks, the others read its answer.
    const int frame = engine().time.frameCount;
    if (!lastPick.valid || lastPick.frame != frame || lastPick.at != at) {
        const platform::Ray ray = camera.ScreenPointToRay(Vector3(at, 0));
        const platform::RaycastHit2D hit =
            platform::Physics2D::GetRayIntersection(engine().scenes, ray);
        lastPick = {true, frame, at, hit ? hit.gameObject() : nullptr};
    }
    return lastPick.hit.get();
}

void BlockMovement::On_SwipeStart(const Gesture& g) {
    if (Locked()) return;
    const platform::Camera* camera = GameCamera();
    if (!camera) return;
    // The recogniser reports a swipe once the finger has travelled a little; the block the
    // player pressed is the one under the press point, not under the finger now.
    if (PressedBlock(*camera, g.startPosition) != &gameObject()) return;
    frontend::SoundManager::Play("touch");
    if (GameController::HintMode() && !isthiscurrHintObj) return;
    const auto id = static_cast<std::size_t>(thisblockId);
    // The keyboard's steps are a move of their own, counted before this one begins.
    if (GameController* controller = GameController::Instance()) {
        controller->CommitKeyMove();
        if (controller->level.won()) return;
    }
    const core::Board& board = GameController::GameBoard();
    if (id >= board.Blocks().size()) return;
    SwipeStart = true;
    currPos = transform().position();
    // The recogniser starts a swipe some pixels after the press; measuring from the press point
    // keeps that distance, so the block stays under the finger.
    pressPoint = camera->ScreenToWorldPoint(Vector3(g.startPosition, 0));
    startMouseTime = Now();
    startMousePos = GetTouchPoint();
    const core::Board::Movement m = board.CalculateMovement(id);
    const float c = Cell();
    Left = currPos.x - c * static_cast<float>(m.Left);
    Right = currPos.x + c * static_cast<float>(m.Right);
    Up = currPos.y + c * static_cast<float>(m.Up);
    Down = currPos.y - c * static_cast<float>(m.Down);
    if (!LerpStart) Follow(g);  // while its slide runs the block ignores the finger
}

void BlockMovement::Follow(const Gesture& g) {
    const platform::Camera* camera = GameCamera();
    if (!camera) return;
    const Vector3 finger = camera->ScreenToWorldPoint(Vector3(g.position, 0));
    const Vector3 p = transform().position();
    // Only the movement along the block's line counts: a slanted drag still carries it.
    if (thisBlock.IsHorizontal()) {
        const float x = std::clamp(currPos.x + (finger.x - pressPoint.x), Left, Right);
        transform().SetPosition({x, p.y, 0});
    } else {
        const float y = std::clamp(currPos.y + (finger.y - pressPoint.y), Down, Up);
        transform().SetPosition({p.x, y, 0});
    }
}

void BlockMovement::On_Swipe(const Gesture& g) {
    if (Locked() || !SwipeStart || LerpStart) return;
    Follow(g);
    startMousePos = GetTouchPoint();
}

void BlockMovement::On_SwipeEnd(const Gesture& g) {
    if (Locked() || !SwipeStart || LerpStart) return;
    // The lift may come some pixels after the last swipe event: the block is where the finger
    // left it before the fling is added.
    Follow(g);
    float dt = Now() - startMouseTime;
    if (dt <= 0) dt = kMinSwipeSeconds;
    const Vector2 touch = GetTouchPoint();
    const Vector3 p = transform().position();
    const float c = Cell();
    std::int32_t k = 0;
    if (thisBlock.IsHorizontal()) {
        speed = (touch.x - startMousePos.x) / dt / 10;
        const float target = std::clamp(p.x + speed, Left, Right);
        k = RoundHalfEven(std::fabs(startPos.x - target) / c);
    } else {
        speed = (touch.y - startMousePos.y) / dt / 10;
        const float target = std::clamp(p.y + speed, Down, Up);
        k = RoundHalfEven(std::fabs(startPos.y - target) / c);
    }
    swipeStartPos = p;
    previousBlock = thisBlock;
    LerpStart = true;
    LerpStartTime = Now();
    // The live board changes now, before the slide, so other blocks see the new cells at once.
    if (GameController* controller = GameController::Instance()) {
        thisBlock =
            controller->level.Place(static_cast<std::size_t>(thisblockId), std::min(k, MaxTarget()))
                .value_or(thisBlock);
    }
    swipeEndPos = GameController::GetBlockPosition(thisBlock);
    frontend::SoundManager::Play("slide");
}

void BlockMovement::StepTo(const core::Block& cells) {
    swipeStartPos = transform().position();
    swipeEndPos = GameController::GetBlockPosition(cells);
    thisBlock = cells;
    stepping_ = true;
    LerpStart = true;
    LerpStartTime = Now();
    frontend::SoundManager::Play("slide");
}

void BlockMovement::Update() {
    // The board already holds the move: the slide runs to its end even while the input is held.
    if (!LerpStart) return;
    const float seconds = stepping_ ? kStepSeconds : kSlideSeconds;
    const float elapsed = Now() - LerpStartTime;
    transform().SetPosition(
        Vector3::Lerp(swipeStartPos, swipeEndPos, std::min(1.0f, elapsed / seconds)));
    if (elapsed <= seconds) return;
    LerpStart = false;
    if (stepping_) {
        stepping_ = false;
        SwipeStart = false;  // a swipe begun during the step ends with it, as on any slide
        if (GameController* controller = GameController::Instance())
            controller->KeyStepLanded(static_cast<std::size_t>(thisblockId));
        return;
    }
    // Decided by cells, not positions: a touch during the slide moves currPos, never the cells.
    if (thisBlock != previousBlock) Commit();
    SwipeStart = false;
}

void BlockMovement::Commit() {
    if (GameController* controller = GameController::Instance())
        controller->CommitMove(static_cast<std::size_t>(thisblockId), previousBlock);
}

}  // namespace vexlo::play
