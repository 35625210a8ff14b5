// Board size, occupancy, the exporter and the switch between the edit and test views.
#include "editor/LevelEditor.h"

#include <charconv>
#include <string>
#include <utility>

#include "flow/NotificationController.h"
#include "frontend/Localization.h"
#include "levels/BlockLevel.h"
#include "levels/BlockNode.h"
#include "levels/LevelReader.h"
#include "platform/os/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/SceneManager.h"
#include "play/BoardMath.h"
#include "state/GameData.h"

namespace vexlo::editor {

using platform::GameObject;
using platform::Vector2;
using platform::Vector3;

namespace {

// Keeps the grid, its occupancy and the exported level in step with the pieces under the
// container. Start finds the scene objects and measures the board picture, on which the
// conversions between world positions and cells rest. recordData turns the placed pieces into a
// level; Export then keeps it in tempLevel, or leaves that empty and notes in missing_ what is
// lacking, and play and Copy go by these two. ResetOccupied sizes the occupancy from N, so after a
// size change it has to run after TakeSizeFromLabel.
template <class T>
T* Named(platform::SceneManager& scenes, const char* name) {
    GameObject* o = scenes.Find(name);
    return o ? o->GetComponent<T>() : nullptr;
}

void Show(const platform::Handle<platform::Text>& label, const std::string& text) {
    if (platform::Text* t = label.get()) t->text = text;
}

}  // namespace

void LevelEditor::Start() {
    platform::SceneManager& scenes = engine().scenes;
    // The editor opens straight from the command line: the player's language is applied here.
    if (frontend::Localization* words = frontend::Localization::Existing()) {
        platform::Engine& e = engine();
        words->SetLanguage(state::GameData::getInstance().GetSystemLaguage(e.prefs, e.system));
    }
    // Handles that are already set stay as they are; only unset ones are looked up by name. The
    // two views, the play text and the solve label have no such lookup and must be set beforehand.
    if (!txtSize) txtSize = Named<platform::Text>(scenes, "txtSize");
    if (!container) container = scenes.Find("container");
    if (!chessBoard) chessBoard = scenes.Find("editorBoard");
    if (!jsonField) jsonField = Named<platform::InputField>(scenes, "JsonField");
    if (platform::Text* t = txtSize.get(); t && t->text.empty()) t->text = std::to_string(kMinSize);
    const GameObject* board = chessBoard.get();
    const auto* picture = board ? board->GetComponent<platform::SpriteRenderer>() : nullptr;
    if (picture) {
        // The bounds are those of the whole board, so a cell's size is this frame divided by N.
        // Without a picture the frame keeps its width and height of 0, and CellOf then answers
        // cell (0, 0) for every position.
        const platform::Bounds b = picture->bounds();
        frameWidth = b.size.x;
        frameHeight = b.size.y;
    } else {
        platform::Log::Warning(
            "The level editor has no \"editorBoard\" picture to place pieces on");
    }
    TakeSizeFromLabel();
    ResetOccupied();
    ShowSize(ShownSize());
    Show(playText, frontend::Localization::Get("editorPlay"));
    if (platform::InputField* field = jsonField.get()) {
        // The listener outlives this call, so it holds a handle and asks it for the editor at each
        // copy instead of keeping a bare pointer.
        const platform::Handle<LevelEditor> self(this);
        field->onCopied.AddListener(
            [self](bool taken) {
                if (const LevelEditor* e = self.get()) e->OnCopied(taken);
            },
            this);
    }
}

void LevelEditor::OnDestroy() {
    // A level played after the editor is a pack's level again: it saves and counts.
    state::GameData& data = state::GameData::getInstance();
    data.isTesting = false;
    data.testData = nullptr;
}

// The whole text must be a number from 5 to 20: "12" gives 12, while "12x", "4", "21" and an empty
// label all give 5.
std::int32_t LevelEditor::ShownSize() const {
    const platform::Text* t = txtSize.get();
    if (!t) return kMinSize;
    std::int32_t n = 0;
    const char* end = t->text.data() + t->text.size();
    const auto [at, ec] = std::from_chars(t->text.data(), end, n);
    if (ec != std::errc() || at != end || n < kMinSize || n > kMaxSize) return kMinSize;
    return n;
}

void LevelEditor::ShowSize(std::int32_t size) {
    Show(txtSize, std::to_string(size));
    // The grid shows the size on the label at once; N itself follows it on the next pointer
    // entry into a piece, which comes before any press.
    GameObject* board = chessBoard.get();
    if (auto* picture = board ? board->GetComponent<platform::SpriteRenderer>() : nullptr) {
        picture->tiles = {static_cast<float>(size), static_cast<float>(size)};
    }
}

void LevelEditor::TakeSizeFromLabel() {
    gridSizeX = gridSizeY = ShownSize();
}

void LevelEditor::ResetOccupied() {
    occupied.assign(static_cast<std::size_t>(gridSizeX),
                    std::vector<std::int32_t>(static_cast<std::size_t>(gridSizeY), 0));
}

void LevelEditor::plus() {
    const std::int32_t n = ShownSize();
    if (n >= kMaxSize) return;
    // The board is emptied while the label still shows the old size, because clearAll reads N from
    // it. Going from 5 to 6 leaves a 5 x 5 occupancy behind a label of 6 until N is taken from the
    // label again.
    clearAll();
    ShowSize(n + 1);
}

void LevelEditor::Minus() {
    const std::int32_t n = ShownSize();
    if (n <= kMinSize) return;
    clearAll();
    ShowSize(n - 1);
}

// Pieces whose destruction has been requested no longer count in PlacedPieces, so the export at
// the end already sees an empty board. Forcing that export reports the level as empty and makes
// the palette's main block available again.
void LevelEditor::clearAll() {
    for (GameObject* piece : PlacedPieces()) engine().scenes.Destroy(piece);
    newPickUp.reset();
    TakeSizeFromLabel();
    ResetOccupied();
    recordData(true);
}

std::vector<GameObject*> LevelEditor::PlacedPieces() const {
    std::vector<GameObject*> pieces;
    if (const GameObject* c = container.get()) {
        for (GameObject* child : c->Children()) {
            if (!child->IsDestroyRequested()) pieces.push_back(child);
        }
    }
    return pieces;
}

Vector3 LevelEditor::BoardOrigin() const {
    const GameObject* board = chessBoard.get();
    return board ? board->transform().position() : Vector3{};
}

Vector2 LevelEditor::CellSize() const {
    // N is taken as 1 when it is not positive, which keeps the division defined. The board is
    // square, so gridSizeX serves both directions.
    const float n = static_cast<float>(gridSizeX > 0 ? gridSizeX : 1);
    return {frameWidth / n, frameHeight / n};
}

// Rounds to the nearest cell corner instead of cutting down, so a piece dropped slightly short of
// a corner still lands on it. With cells 0.5 wide, a piece 0.9 right of the board's origin is at
// 1.8 and gets x = 2. The board's position must be its bottom-left corner for this to hold.
LevelEditor::Cell LevelEditor::CellOf(const Vector3& world) const {
    const Vector3 b = BoardOrigin();
    const Vector2 cell = CellSize();
    if (cell.x <= 0 || cell.y <= 0) return {};
    return {play::RoundHalfEven((world.x - b.x) / cell.x),
            play::RoundHalfEven((world.y - b.y) / cell.y)};
}

// The inverse of CellOf for a corner that lies exactly on the grid; the depth is fixed, whatever
// the board's own z.
Vector3 LevelEditor::CellPosition(Cell cell) const {
    const Vector3 b = BoardOrigin();
    const Vector2 size = CellSize();
    return {b.x + size.x * static_cast<float>(cell.x), b.y + size.y * static_cast<float>(cell.y),
            kPieceDepth};
}

// The last allowed corner depends on the shape: on a board of 5, a piece 2 across may start at x =
// 3, covering 3 and 4, but not at 4.
bool LevelEditor::Fits(Cell cell, PieceShape shape) const {
    return cell.x >= 0 && cell.x <= gridSizeX - shape.w && cell.y >= 0 &&
           cell.y <= gridSizeY - shape.h;
}

bool LevelEditor::IsFree(Cell cell, PieceShape shape) const {
    if (!Fits(cell, shape)) return false;
    for (std::int32_t i = 0; i < shape.w; ++i) {
        for (std::int32_t j = 0; j < shape.h; ++j) {
            const auto x = static_cast<std::size_t>(cell.x + i);
            const auto y = static_cast<std::size_t>(cell.y + j);
            // The index checks matter when N has been taken from the label but the occupancy still
            // has its former size; cells beyond the table count as free.
            if (x < occupied.size() && y < occupied[x].size() && occupied[x][y] == 1) return false;
        }
    }
    return true;
}

void LevelEditor::Mark(Cell cell, PieceShape shape, std::int32_t value) {
    if (!Fits(cell, shape)) return;
    for (std::int32_t i = 0; i < shape.w; ++i) {
        for (std::int32_t j = 0; j < shape.h; ++j) {
            const auto x = static_cast<std::size_t>(cell.x + i);
            const auto y = static_cast<std::size_t>(cell.y + j);
            if (x < occupied.size() && y < occupied[x].size()) occupied[x][y] = value;
        }
    }
}

void LevelEditor::recordData(bool isForce) {
    // The former level is dropped before anything is checked, so a refused export can't leave an
    // outdated level for play or Copy.
    tempLevel.reset();
    const std::vector<GameObject*> pieces = PlacedPieces();
    bool error = pieces.empty();
    const std::int32_t n = gridSizeX;
    levels::BlockLevel level;
    std::optional<std::size_t> mainIndex;
    for (GameObject* piece : pieces) {
        const Cell at = CellOf(piece->transform().position());
        const std::optional<PieceShape> shape = PieceShape::Of(piece->name);
        if (at.x < 0 || at.y < 0 || at.x >= n || at.y >= n || !shape) error = true;
        // A piece of unknown name already rules the level out, but the loop goes on so that a main
        // block after it is still found for the palette.
        if (!shape) continue;
        if (piece->name == PieceShape::kMainPlaced) {
            // The exit is in the main block's row, one column past the right edge: on a board of 5
            // with the main block in row 2 it is (5, 2).
            level.e = {n, at.y};
            mainIndex = level.b.size();
        }
        level.b.push_back(levels::BlockNode{at.x, at.y, shape->w, shape->h}.SaveToJSON());
    }
    // The main block goes first by a swap with whatever stood there.
    if (mainIndex && *mainIndex > 0) std::swap(level.b[0], level.b[*mainIndex]);
    level.w = level.h = n;
    // Done before the refusal below, because the palette has to follow the main block whether or
    // not the level can be exported.
    ShowMainInPalette(!mainIndex.has_value());
    if (error || !mainIndex || isForce) {
        Export({}, pieces.empty() || isForce ? kEmptyKey : kNoMainKey);
        return;
    }
    Export(level.SaveToJSON().dump(), nullptr);
}

void LevelEditor::Export(const std::string& line, const char* whyNone) {
    platform::InputField* field = jsonField.get();
    LiveSolveLabel* solving = solveLabel.get();
    if (line.empty()) {
        // What to do next, in the player's words; the exporter's own line goes to the log.
        platform::Log::Debug(kEmptyMessage);
        // Kept beyond this call: play and Copy show the same reason in a notice while there is no
        // level.
        missing_ = whyNone ? whyNone : kEmptyKey;
        if (field) field->SetText(frontend::Localization::Get(missing_));
        if (solving) solving->Clear();
        return;
    }
    // The field shows the writer's text with its key order; the kept node is read by key.
    tempLevel = nlohmann::json::parse(line);
    if (field) field->SetText(line);
    // The solver gets the board as read back from the exported text, not from the placed pieces,
    // so its verdict is about the line the field shows.
    if (solving) solving->Check(levels::LevelReader::GetBoardPuzzle(*tempLevel).board);
}

void LevelEditor::ShowMainInPalette(bool available) {
    // The main block's palette piece is spent while the level has its main block: shown faded.
    GameObject* piece = engine().scenes.Find(PieceShape::kMainPalette);
    auto* picture = piece ? piece->GetComponentInChildren<platform::SpriteRenderer>(true) : nullptr;
    if (picture) picture->color.a = available ? 1.0f : kSpentAlpha;
}

void LevelEditor::Notice(const std::string& key) const {
    if (flow::NotificationController* n = flow::NotificationController::Instance())
        n->ShowNoti(frontend::Localization::Get(key), kNoticeSeconds);
}

// Switches views in both directions. isTesting is true while the edit view shows, so the first
// branch leads into the test view and the rest leads back.
void LevelEditor::play() {
    state::GameData& data = state::GameData::getInstance();
    if (isTesting) {
        if (!tempLevel) {
            // Nothing to play yet: say what the level still needs.
            platform::Log::Info("Nothing to test yet: " + missing_);
            Notice(missing_);
            return;
        }
        data.isTesting = true;
        // The level must be in place before the test view is activated, since activation is what
        // sets that view building its board.
        data.testData = *tempLevel;
        if (GameObject* o = editorScene.get()) o->SetActive(false);
        if (GameObject* o = testScene.get()) o->SetActive(true);
        Show(playText, frontend::Localization::Get("editorEdit"));
        isTesting = false;
        // The test view stays usable; only the back key is taken, back to the edit view.
        const platform::Handle<LevelEditor> self(this);
        // The token is kept in testBack_ and lets go of the back key when play returns to the edit
        // view.
        testBack_ = flow::InputStack::Shared().Take(
            {.name = "the editor's test view", .holdsInput = false, .onBack = [self] {
                 LevelEditor* e = self.get();
                 // play is a toggle, so it is called only while the test view shows; from the edit
                 // view the same call would start a test.
                 if (e && !e->isTesting) e->play();
             }});
        return;
    }
    testBack_.Release();
    if (GameObject* o = testScene.get()) o->SetActive(false);
    if (GameObject* o = editorScene.get()) o->SetActive(true);
    Show(playText, frontend::Localization::Get("editorPlay"));
    isTesting = true;
}

void LevelEditor::Copy() {
    platform::InputField* field = jsonField.get();
    if (!field) return;
    if (!tempLevel) {
        Notice(missing_);
        return;
    }
    field->Copy();  // the field's copy event says how it went
}

void LevelEditor::OnCopied(bool taken) const {
    Notice(taken ? "editorCopied" : "editorCopyFailed");
}

}  // namespace vexlo::editor
