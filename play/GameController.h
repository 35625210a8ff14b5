// The board's hub, once per game scene: owns the live Board and one block object per block,
// lays them out on the grid, counts moves, keeps the undo list and shows hints. The statics
// outlive scenes (handles read as none once their objects are gone); every level build
// overwrites them, and they start afresh with each engine (one per process, see
// platform/runtime/Engine.h). Depends on core/, levels/ and platform/; main thread only.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/Block.h"
#include "core/Board.h"
#include "core/BoardSolution.h"
#include "core/SizeOneEdge.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Singleton.h"

namespace vexlo::play {

class BlockMovement;

class GameController : public platform::Singleton<GameController> {
  public:
    // One undo record: the moved block's cells before the move.
    struct blockdata {
        int index = 0;
        core::Block block;
        int SolutionBoardNo = 0;  // TotalMove when the record was made

        // The block after the move is not kept. SolutionBoardNo_ is the given _SolutionBoardNo
        // (a name reserved in C++).
        blockdata(int _index, core::Block _previousblock, core::Block _nextblock,
                  int SolutionBoardNo_);
    };

    // Set by the scene. Block sprites are anchored at their top-left corner.
    platform::Sprite PlayerSprite;  // block 0
    platform::Sprite Hori2Sprite;
    platform::Sprite Hori3Sprite;
    platform::Sprite Vert2Sprite;  // drawn lying down; the block object turns it
    platform::Sprite Vert3Sprite;
    platform::Sprite HintSprite;
    platform::Handle<platform::GameObject> HintArrow;
    platform::Handle<platform::GameObject> topleftPositon;  // the board's top-left corner
    platform::Handle<platform::Camera> mainCamera;          // for touch picking
    float boxSize = 76;  // cell size in layout pixels; the level build sets 456 / width

    static inline float BoxSize = 76;  // boxSize as all layout arithmetic reads it
    static inline platform::Vector2 LeftTopPositon;
    static inline core::Board GameBoard{core::Board::Edge{6},
                                        std::make_shared<std::vector<core::Block>>()};
    static inline std::vector<platform::Handle<platform::GameObject>> gameObjs;
    static inline platform::Handle<platform::GameObject> hintObj;
    static inline std::atomic<std::int32_t>& SizeOneEdge = core::SizeOneEdge;
    static inline int TotalMove = 0;
    static inline bool HintMode = false;
    static inline std::vector<blockdata> blockpositionList;  // oldest first
    static inline std::shared_ptr<const core::BoardSolution> sln;

    platform::Camera* MainCamera() const { return mainCamera.get(); }
    // World x and y of topleftPositon; the origin when the scene has none.
    platform::Vector2 LeftTopPos() const;

    // Replaces the block objects with one per block of b, b becomes the live board and the move
    // number starts again at 0.
    void SetPuzzle(const core::Board& b);
    // Removes the block objects and the hint marker; empties the undo list; ends hint mode.
    void ClearAllBlock();
    // A new object drawing Sprite_ (given as _Sprite, a name reserved in C++) as the block's
    // shape at its place, or (Changeobj) the existing ObjtoChange reshaped with its own sprite.
    // nullptr when there is nothing to shape.
    platform::GameObject* InstantiateBlock(const platform::Sprite& Sprite_,
                                           const core::Block& block, bool Changeobj,
                                           platform::GameObject* ObjtoChange);
    // World position of the top-left corner of the block's top-left cell.
    static platform::Vector3 GetBlockPosition(const core::Block& _block);
    static void SetCurrMove() { ++TotalMove; }

    void LevelClear();
    void AfterLevelClear() { ClearAllBlock(); }
    // Puts the last moved block back. Refused while a block slides, since the slide would
    // land it on cells the board no longer gives it.
    void Undo();
    void OnUndoButtonClick() { Undo(); }

    // Shows the hint for solution step TotalMove: marker on the target cells, arrow on the block.
    void SetHint();
    void SetHintObjArrows(const core::Block& _newBlock, const core::Block& _oldBlock);

    // The swipe controller of block i, or nullptr.
    static BlockMovement* MovementOf(std::size_t i);

  protected:
    void Start() override;

  private:
    const platform::Sprite& SpriteFor(std::size_t index, const core::Block& block) const;
    static bool AnyBlockSliding();
};

}  // namespace vexlo::play
