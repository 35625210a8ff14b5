// Dragging a block picture on the occupancy grid.
#include "play/BlockOnMouseDrag.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "frontend/SoundManager.h"
#include "platform/input/PointerEventData.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenArgs.h"
#include "play/BoardMath.h"
#include "play/GameWinListener.h"
#include "state/GameData.h"
#include "state/VexloData.h"

namespace vexlo::play {

using platform::Vector3;
using state::GameData;
using state::VexloData;

namespace {

// The lower bound wins when the bounds cross, as the grid's limits may for a broken level.
float ClampFromBelow(float v, float lo, float hi) {
    // Testing lo first settles crossed bounds: with lo 3 and hi 1, a value of 2 returns 3.
    // std::clamp needs lo <= hi, so it could not take such a pair.
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}

// from_chars reads the leading digits and does not throw: "3" gives 3, and a name that starts with
// no digit, or an empty one, leaves 0.
int TypeFromName(const std::string& name) {
    int value = 0;
    std::from_chars(name.data(), name.data() + name.size(), value);
    return value;
}

}  // namespace

// The start position does two jobs later: a drag holds the coordinate across the axis at it, and a
// release snaps in whole tiles counted from it.
void BlockOnMouseDrag::Start() {
    const Vector3 p = transform().position();
    startX = p.x;
    startY = p.y;
    type = TypeFromName(gameObject().name);
    camera1 = gameObject().root().GetComponentInChildren<platform::Camera>(true);
}

bool BlockOnMouseDrag::Ignored() const {
    return !canMove || GameData::getInstance().isLock;
}

bool BlockOnMouseDrag::Vertical() const {
    return VexloData::IsVertical(type);
}

// Uses camera1 if it is alive, then the event's own camera, and with neither the world position
// the event already carries.
Vector3 BlockOnMouseDrag::PointerWorld(const platform::PointerEventData& data) const {
    const platform::Camera* camera = camera1 ? camera1.get() : data.camera.get();
    if (!camera) return data.worldPosition;
    return camera->ScreenToWorldPoint(Vector3(data.position, 0));
}

// Rounds to the nearest cell, so it also works between cells: with startPos.x 1, tile 2 and x 6.8,
// 2.9 becomes column 3. A tile width of zero or less counts as 1, which keeps the division valid.
void BlockOnMouseDrag::CellOf(int& tx, int& ty) const {
    const GameData& data = GameData::getInstance();
    const Vector3 p = transform().position();
    const float tile = data.tileWidth > 0 ? data.tileWidth : 1;
    tx = RoundHalfEven((p.x - data.startPos.x) / tile);
    ty = RoundHalfEven((p.y - data.startPos.y) / tile);
}

void BlockOnMouseDrag::OnPointerDown(const platform::PointerEventData& data) {
    if (Ignored()) return;
    const Vector3 pointer = PointerWorld(data);
    const Vector3 p = transform().position();
    // Keeping the grab distance stops the picture from jumping to centre itself on the pointer at
    // the first drag event.
    offset = {pointer.x - p.x, pointer.y - p.y, 0};
    int tx = 0;
    int ty = 0;
    CellOf(tx, ty);
    VexloData& grid = VexloData::getInstance();
    grid.setBlockState(type, tx, ty, 0);  // its own cells do not stop it
    // Both limits are read once per press, after the block's own cells are cleared, and hold for
    // the whole drag.
    min = grid.getleft(type, tx, ty);
    max = grid.getright(type, tx, ty);
}

void BlockOnMouseDrag::OnPointerDrag(const platform::PointerEventData& data) {
    if (Ignored()) return;
    const GameData& game = GameData::getInstance();
    const Vector3 pointer = PointerWorld(data);
    const float tile = game.tileWidth;
    float x = startX;
    float y = startY;
    if (Vertical()) {
        // The two limits are sorted because std::clamp needs them in order: min 4 and max 1 give
        // rows 1 to 4.
        const float lo = game.startPos.y + tile * static_cast<float>(std::min(min, max));
        const float hi = game.startPos.y + tile * static_cast<float>(std::max(min, max));
        y = std::clamp(pointer.y - offset.y, lo, hi);
    } else {
        x = ClampFromBelow(pointer.x - offset.x, game.startPos.x + tile * static_cast<float>(min),
                           game.startPos.x + tile * static_cast<float>(max));
    }
    // The picture keeps its own depth: at the pointer's depth (the camera's plane) the pick,
    // which starts at the near plane, would never find it again.
    transform().SetPosition({x, y, transform().position().z});
}

void BlockOnMouseDrag::OnPointerUp(const platform::PointerEventData&) {
    if (Ignored()) return;
    const GameData& game = GameData::getInstance();
    offset = {};
    const Vector3 p = transform().position();
    const float tile = game.tileWidth > 0 ? game.tileWidth : 1;
    platform::TweenArgs snap;
    snap.islocal = false;
    snap.time = kSnapSeconds;
    snap.delay = 0;
    snap.easetype = platform::EaseType::Linear;
    snap.onComplete = [] {};
    if (Vertical()) {
        // With startY 1, tile 2 and a release at 6.2, 2.6 tiles round to 3 and the picture slides
        // to 7.
        snap.y = startY + game.tileWidth * static_cast<float>(RoundHalfEven((p.y - startY) / tile));
    } else {
        snap.x = startX + game.tileWidth * static_cast<float>(RoundHalfEven((p.x - startX) / tile));
    }
    MoveTo(gameObject(), std::move(snap));
    frontend::SoundManager::Play("slide");
    int tx = 0;
    int ty = 0;
    CellOf(tx, ty);
    // The cells cleared at the press are taken again at the new place right away, without waiting
    // for the snap to finish.
    VexloData::getInstance().setBlockState(type, tx, ty, 1);
    // Only type 1 can win, with its lowest cell in the exit's row and two columns before it:
    // exitPos.x 6 needs column 4.
    if (type == 1 && static_cast<float>(tx) == game.exitPos.x - 2 &&
        static_cast<float>(ty) == game.exitPos.y) {
        LeaveThroughExit();
    }
}

void BlockOnMouseDrag::LeaveThroughExit() {
    const GameData& game = GameData::getInstance();
    // Set before the slide starts, so further presses, drags and releases on this picture are
    // ignored.
    canMove = false;
    exitInput_ = flow::InputStack::Shared().Take(
        {.name = "main block leaving", .scope = flow::InputStack::Scope::Level});
    platform::TweenArgs out;
    // Two tiles and one more world unit to the right: from x 4 with tile 1.5 it ends at 8.
    out.x = transform().position().x + game.tileWidth * 2 + 1;
    out.islocal = false;
    out.time = kExitSeconds;
    out.delay = 0;
    out.easetype = platform::EaseType::Linear;
    // The tween belongs to this component, so the callback never outlives it.
    out.onComplete = [this] {
        exitInput_.Release();  // the win's panel takes the input on
        GameWinListener::DispatchWin(engine().scenes, true);
    };
    MoveTo(gameObject(), std::move(out));
}

}  // namespace vexlo::play
