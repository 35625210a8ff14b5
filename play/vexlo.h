// The board builder on the scene object "vexlo": measures the board frame, reads the current
// level of the current pack, hands its Board to the GameController and decorates the blocks
// with their sprites, the occupancy grid and the exit marker. A line that fails the strict
// level check builds nothing (one log line naming pack and line). Depends on levels/ and
// platform/; main thread only.
#pragma once

#include <array>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "core/Block.h"
#include "core/Board.h"
#include "levels/LevelEntity.h"
#include "levels/Piece.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Handle.h"
#include "platform/runtime/Routine.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

namespace vexlo::play {

class vexlo : public platform::Clonable<vexlo> {
  public:
    static constexpr const char* kDataName = "vexlo";
    static constexpr const char* kBlockTemplate = "vexlo/sprite/blocks";  // + type 1..5
    static constexpr const char* kExitTemplate = "vexlo/sprite/exitarea";

    platform::Handle<platform::SpriteRenderer> gridSpriteRender;  // the grid background
    platform::Sprite grid4x4Sprite;
    platform::Sprite grid5x5Sprite;
    platform::Sprite grid6x6Sprite;
    platform::Sprite grid7x7Sprite;
    // One cell of the grid: any size without its own picture above repeats it size x size
    // times over the grid's area, so boards of every size draw.
    platform::Sprite gridCellSprite;
    nlohmann::json levelData;                              // the parsed current level
    std::array<int, 5> myGridWidth{2, 2, 1, 3, 1};         // cells across, block types 1 to 5
    platform::Handle<platform::GameObject> gridContainer;  // this build's decorations
    platform::Handle<platform::GameObject> blockframe;     // "chessboard" or "Roundsquare"

    // Called with the reason when a level cannot start, so the screen can step back.
    std::function<void(const std::string& reason)> onLevelRejected;

    // Removes the builder's children and builds the current level once this frame is drawn.
    void init();
    // Removes the decorations; with restart, builds the level again.
    void clear(bool restart);
    // Grid background for a board 4 to 7 cells wide; any other size (or one whose picture is
    // not set) repeats gridCellSprite, and keeps the current background when that is not set.
    void SetupGridBackground(int size);

    // The starting board of the current level (the editor's test level when testing); sets
    // the board size, cell size and exit in GameData, SizeOneEdge and the GameController.
    core::Board GetBoardPuzzle(int levelNo);
    // The same header reads and the grid background, then the level's pieces in file order.
    levels::LevelEntity GetPuzzle(int levelNo);
    static core::Block GetBlock(const levels::Piece& piece, int i, int size);

    platform::Routine initGame();

  protected:
    void Start() override;

  private:
    const nlohmann::json& CurrentLevel() const;
    // Reads and checks the level to build into levelData; the reason when it cannot start.
    std::optional<std::string> LoadLevel();
    void ReadHeader();
    void MakeGridContainer();
    void MeasureFrame();
    // Steps through the pieces: occupancy grid and pictures; the last scale divisor.
    float Decorate(const levels::LevelEntity& entity);
    float DecoratePiece(std::size_t i, const levels::Piece& piece, int type, float cell, float d);
    void SetStartPos();
    void PlaceExitMarker(float divisor);
    void Reject(const std::string& reason);

    float frameScaleX_ = 1;  // x scale of blockframe when it was measured
    platform::RoutineId build_;
};

}  // namespace vexlo::play
