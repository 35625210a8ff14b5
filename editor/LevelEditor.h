// The level editor's controller, on the scene object "Canvas": the editing board "editorBoard"
// of N x N cells (5 to 20, shown in "txtSize", changed by "btnPlus" and "btnMinus", which empty
// the board), the occupancy of its cells, the pieces placed under "container" (dragged there by
// DragInEditor), and the exporter, which writes the level line into "JsonField" after every
// change (or, in the player's words, what the level still needs: blocks, the red block) and has
// it solved live under the board. The palette's red block shows faded while the level has one;
// play with nothing to play, a second red block and a copy each say so in a notice. "btnPlay"
// switches between the edit view and the test view, which plays the exported level through
// GameData.testData; GameData.isTesting is cleared again when the editor goes. While the test view
// shows, the back key leads back to the edit view (flow::InputStack); in the edit view it asks to
// confirm quitting, as the main menu does. Cells are level cells: x from the board's left edge, y
// from its bottom edge; a piece's cell is that of its bottom-left corner. Depends on levels/
// (writer types), play/, platform/.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "editor/LiveSolveLabel.h"
#include "editor/PieceShape.h"
#include "flow/InputStack.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Handle.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace vexlo::editor {

class LevelEditor : public platform::Clonable<LevelEditor> {
  public:
    static constexpr std::int32_t kMinSize = 5;
    static constexpr std::int32_t kMaxSize = 20;
    // The exporter's line for a level it cannot write, logged; the field says in the player's
    // words what the level still needs (kEmptyKey, kNoMainKey of the language texts).
    static constexpr const char* kEmptyMessage = "level map is empty or without the startBlock";
    static constexpr const char* kEmptyKey = "editorEmpty";
    static constexpr const char* kNoMainKey = "editorNoMain";
    static constexpr float kSpentAlpha = 0.35f;  // the palette's main block, once placed
    static constexpr float kNoticeSeconds = 2.5f;
    static constexpr float kPieceDepth =
        -0.02f;  // z of a piece in hand or placed: before the board

    struct Cell {
        std::int32_t x = 0;
        std::int32_t y = 0;
        bool operator==(const Cell&) const = default;
    };

    platform::Handle<platform::Text> txtSize;
    platform::Handle<platform::GameObject> container;
    std::int32_t gridSizeX = kMinSize;
    std::int32_t gridSizeY = kMinSize;
    float frameWidth = 0;
    float frameHeight = 0;
    platform::Handle<platform::GameObject> chessBoard;
    platform::Handle<platform::InputField> jsonField;
    platform::Handle<platform::GameObject> editorScene;
    platform::Handle<platform::GameObject> testScene;
    bool isTesting = true;  // the edit view is shown
    platform::Handle<platform::Text> playText;
    std::vector<std::vector<std::int32_t>> occupied;  // [x][y]: 1 covered by a placed piece
    platform::Handle<platform::GameObject> newPickUp;
    std::optional<nlohmann::json> tempLevel;  // the last exported level
    platform::Handle<LiveSolveLabel> solveLabel;

    void plus();
    void Minus();
    void clearAll();
    void recordData(bool isForce);
    void play();
    // The exported line onto the clipboard.
    void Copy();
    // A notice of the language texts' key.
    void Notice(const std::string& key) const;

    // The size the label shows (kMinSize when it shows no size).
    std::int32_t ShownSize() const;
    // N follows the label.
    void TakeSizeFromLabel();
    void ResetOccupied();
    // Pieces under "container" that are not being destroyed, in child order.
    std::vector<platform::GameObject*> PlacedPieces() const;

    Cell CellOf(const platform::Vector3& world) const;
    platform::Vector3 CellPosition(Cell cell) const;
    platform::Vector2 CellSize() const;
    // The shape lies inside the board with its bottom-left cell at cell.
    bool Fits(Cell cell, PieceShape shape) const;
    // Fits and covers no cell marked 1.
    bool IsFree(Cell cell, PieceShape shape) const;
    // Writes value into the cells the shape covers at cell; nothing when it does not fit.
    void Mark(Cell cell, PieceShape shape, std::int32_t value);

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void ShowSize(std::int32_t size);
    // The line into the field and to the live solver; an empty line shows what the level still
    // needs (the key whyNone).
    void Export(const std::string& line, const char* whyNone);
    void ShowMainInPalette(bool available);
    void OnCopied(bool taken) const;
    platform::Vector3 BoardOrigin() const;

    flow::InputStack::Token testBack_;  // the back key, while the test view shows
    std::string missing_ = kEmptyKey;   // what the level needs before it can be played
};

}  // namespace vexlo::editor
