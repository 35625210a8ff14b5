// Press, drag and release of editor pieces.
#include "editor/DragInEditor.h"

#include "platform/input/PointerEventData.h"
#include "platform/os/Log.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/SceneManager.h"

namespace vexlo::editor {

using platform::GameObject;
using platform::Vector3;

// With no piece placed no cell can be taken, so the occupancy starts over here and stale marks
// cannot block the next placement.
void DragInEditor::OnPointerEnter(const platform::PointerEventData&) {
    LevelEditor* editor = levelEditor.get();
    if (!editor) return;
    editor->TakeSizeFromLabel();
    if (editor->PlacedPieces().empty()) editor->ResetOccupied();
}

// The depth comes from screenPoint.z, so a press must set screenPoint before its first call here.
// Without a camera the event's own world position stands in.
Vector3 DragInEditor::PointerWorld(const platform::PointerEventData& data) const {
    const platform::Camera* camera = cam.get();
    if (!camera) return data.worldPosition;
    return camera->ScreenToWorldPoint({data.position.x, data.position.y, screenPoint.z});
}

// A null result means nothing is in hand. The placed test comes first, so a placed main block can
// be moved although the level already has one.
GameObject* DragInEditor::PickUp() {
    platform::SceneManager& scenes = engine().scenes;
    GameObject& self = gameObject();
    if (PieceShape::IsPlaced(self.name)) return &self;
    if (self.name == PieceShape::kMainPalette && scenes.Find(PieceShape::kMainPlaced)) {
        platform::Log::Info("The level has its main block already");
        if (const LevelEditor* editor = levelEditor.get()) editor->Notice("editorOneMain");
        return nullptr;
    }
    GameObject* copy = scenes.Instantiate(self, container.get());
    if (copy) copy->name = PieceShape::PlacedName(self.name);
    return copy;
}

void DragInEditor::OnPointerDown(const platform::PointerEventData& data) {
    LevelEditor* editor = levelEditor.get();
    platform::SceneManager& scenes = engine().scenes;
    if (GameObject* c = scenes.Find("container")) container = c;
    if (GameObject* c = scenes.Find("gameCam")) cam = c->GetComponent<platform::Camera>();
    const platform::Camera* camera = cam.get();
    if (!editor || !camera) return;
    // Position and scale are read from the pressed object before PickUp, because the piece in hand
    // may be a new copy.
    const Vector3 at = transform().position();
    const Vector3 grabbedScale = transform().lossyScale();
    screenPoint = camera->WorldToScreenPoint(at);
    offset = at - PointerWorld(data);
    // This is overwritten even with null, so after a refused press the drag and release handlers
    // find no piece and return.
    editor->newPickUp = PickUp();
    GameObject* piece = editor->newPickUp.get();
    if (!piece) return;
    piece->transform().SetPosition({at.x, at.y, LevelEditor::kPieceDepth});
    const PieceShape shape = PieceShape::Of(piece->name).value_or(PieceShape{1, 1});
    zoomx = static_cast<float>(shape.w);
    zoomy = static_cast<float>(shape.h);
    // A piece's own units are cells, so its scale is the size of one board cell.
    const platform::Vector2 cell = editor->CellSize();
    piece->transform().localScale = {cell.x, cell.y, 1};
    // The piece grows from the palette's size to the board's: it stays held at the same spot of
    // it, the spot under the finger.
    const Vector3 heldScale = piece->transform().lossyScale();
    // The offset grows with the piece: at a grabbed scale of 0.5 and a held scale of 1, an offset
    // of 0.2 becomes 0.4. The test also keeps zero out of the division.
    if (grabbedScale.x > 0 && grabbedScale.y > 0) {
        offset.x *= heldScale.x / grabbedScale.x;
        offset.y *= heldScale.y / grabbedScale.y;
    }
    piece->transform().SetPosition({PointerWorld(data).x + offset.x,
                                    PointerWorld(data).y + offset.y, LevelEditor::kPieceDepth});
    if (GameObject* rect = placerect.get())
        rect->transform().localScale = {zoomx * cell.x, zoomy * cell.y, 1};
    // Track must come before Mark, which uses the cGridPos set there.
    Track(*piece);
    editor->Mark(cGridPos, shape, 0);  // its old cells no longer block it
}

void DragInEditor::OnPointerDrag(const platform::PointerEventData& data) {
    LevelEditor* editor = levelEditor.get();
    GameObject* piece = editor ? editor->newPickUp.get() : nullptr;
    if (!piece) return;
    Vector3 at = PointerWorld(data) + offset;
    // The offset carries a depth of its own from the press, so z is set again to hold the piece at
    // kPieceDepth.
    at.z = LevelEditor::kPieceDepth;
    piece->transform().SetPosition(at);
    Track(*piece);
}

void DragInEditor::Track(GameObject& piece) {
    const LevelEditor* editor = levelEditor.get();
    if (!editor) return;
    const PieceShape shape = PieceShape::Of(piece.name).value_or(PieceShape{1, 1});
    cGridPos = editor->CellOf(piece.transform().position());
    canplace = editor->Fits(cGridPos, shape);
    // The rectangle only moves while the piece fits; otherwise it is hidden and keeps its last
    // position.
    if (GameObject* rect = placerect.get()) {
        rect->SetActive(canplace);
        if (canplace) rect->transform().SetPosition(editor->CellPosition(cGridPos));
    }
}

// The event reaches the pressed object, but the work is done on newPickUp, which may be a copy of
// it. With nothing in hand, nothing is exported.
void DragInEditor::OnPointerUp(const platform::PointerEventData&) {
    LevelEditor* editor = levelEditor.get();
    GameObject* piece = editor ? editor->newPickUp.get() : nullptr;
    if (!piece) return;
    GameObject* rect = placerect.get();
    if (rect) rect->SetActive(false);
    const PieceShape shape = PieceShape::Of(piece->name).value_or(PieceShape{1, 1});
    // canplace dates from the last Track call, while IsFree is asked afresh at the release.
    if (canplace && editor->IsFree(cGridPos, shape)) {
        piece->transform().SetPosition(editor->CellPosition(cGridPos));
        placed = true;
        // The 1 takes the cells; the next press on this piece gives them back with 0.
        editor->Mark(cGridPos, shape, 1);
    } else {
        // Outside the board or onto another piece: the piece leaves the level.
        placed = false;
        engine().scenes.Destroy(piece);
        if (rect) rect->transform().SetPosition(kParkedRect);
        editor->newPickUp.reset();
    }
    editor->recordData(false);
}

}  // namespace vexlo::editor
