// The pointer on an editor piece: on every palette piece ("blocks1" to "blocks5") and so on every
// copy placed from it ("new_" + the palette name). A press on a palette piece takes a new copy
// under "container" (but no second main block), a press on a placed piece picks it up; either is
// scaled to the board's cells and follows the pointer, with the placement rectangle "placeRect"
// on the cells it would take. A release over free cells inside the board snaps it there; any
// other release removes it. Then the level is exported. Depends on LevelEditor and platform/.
#pragma once

#include "editor/LevelEditor.h"
#include "platform/math/Vector3.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Handle.h"
#include "platform/ui/Text.h"

namespace vexlo::editor {

class DragInEditor : public platform::Clonable<DragInEditor> {
  public:
    static constexpr platform::Vector3 kParkedRect{-999999, 0, 0};

    platform::Handle<platform::Text> txtSize;
    platform::Handle<LevelEditor> levelEditor;
    platform::Handle<platform::GameObject> placerect;
    platform::Handle<platform::SpriteRenderer> chessBoard;
    platform::Handle<platform::GameObject> container;
    platform::Handle<platform::Camera> cam;
    platform::Vector3 screenPoint;  // the piece on screen at the press; its depth is kept
    platform::Vector3 offset;       // piece position less the pointer's world point at the press
    float zoomx = 0;                // cells across and down of the piece in hand
    float zoomy = 0;
    LevelEditor::Cell cGridPos;
    bool canplace = false;
    bool placed = false;

  protected:
    void OnPointerEnter(const platform::PointerEventData&) override;
    void OnPointerDown(const platform::PointerEventData& data) override;
    void OnPointerDrag(const platform::PointerEventData& data) override;
    void OnPointerUp(const platform::PointerEventData& data) override;

  private:
    // The piece a press takes up: this placed one, or a new copy of this palette one.
    platform::GameObject* PickUp();
    // cGridPos and canplace for the piece in hand; the placement rectangle follows.
    void Track(platform::GameObject& piece);
    platform::Vector3 PointerWorld(const platform::PointerEventData& data) const;
};

}  // namespace vexlo::editor
