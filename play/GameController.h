// The board's hub, once per game scene: owns the level being played (LevelModel: the live
// board, the real move count, the undo history, the hint session) and shows it: one block object
// per block laid out on the grid, the hint marker and arrow. Moves, undo and hints change the
// level through its model and then redraw; nothing else keeps a copy of it. A hint is solved on a
// worker thread per request (HintRequest), which holds the input (flow::InputStack) while it
// runs; everything else, and every member here, belongs to the main thread. The layout statics
// (cell size, corner, the block objects) outlive scenes and start afresh with each engine (one
// per process, see platform/runtime/Engine.h); the names the level's state goes by (GameBoard,
// TotalMove, HintMode, blockpositionList, sln) read the live controller's model. Keyboard moves
// step a block cell by cell and count its steps as one move. Depends on
// core/, levels/, platform/, flow/InputStack and the HintListener the game screen implements.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/Block.h"
#include "core/Board.h"
#include "core/BoardSolution.h"
#include "core/SizeOneEdge.h"
#include "flow/InputStack.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/runtime/Routine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Singleton.h"
#include "play/HintRequest.h"
#include "play/HintWorker.h"
#include "play/LevelModel.h"

namespace vexlo::play {

class BlockMovement;

class GameController : public platform::Singleton<GameController> {
  public:
    // One undo record: the moved block's cells before the move (kept by the model).
    using blockdata = LevelModel::blockdata;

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
    static inline std::vector<platform::Handle<platform::GameObject>> gameObjs;
    static inline platform::Handle<platform::GameObject> hintObj;
    static inline std::atomic<std::int32_t>& SizeOneEdge = core::SizeOneEdge;
    // Real seconds each hint worker waits before it searches (cancellable); 0 in play.
    static inline double hintHoldSeconds = 0;
    static constexpr float kHintShowDelay = 1;  // seconds between the result and the hint
    // Off screen: where the hint marker and the arrow wait while no hint is shown.
    static constexpr platform::Vector3 kHintParking{500, 500, 1};

    // The level on the board: what every move, undo and hint reads and changes.
    LevelModel level;

    // The current hint request: its worker, its shared record, and whether it was cancelled.
    HintWorker solutionThread;
    std::shared_ptr<HintRequest> hintRequest;  // its lockHandle guards done and the outcome
    bool isCancelSolutionProcess = false;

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

    // The live controller's level, or an empty one when there is no controller.
    static const LevelModel& Level();
    // The level's names: the live board, the real move count, whether a hint session runs,
    // the undo history and the session's solution.
    static const core::Board& GameBoard() { return Level().board(); }
    static int TotalMove() { return Level().moves(); }
    static bool HintMode() { return Level().hintMode(); }
    static const std::vector<blockdata>& blockpositionList() { return Level().history(); }
    static const std::shared_ptr<const core::BoardSolution>& sln() { return Level().solution(); }

    void LevelClear();
    void AfterLevelClear() { ClearAllBlock(); }
    // A slide of block `index` from `from` has ended where the board has it: the level counts
    // it (a changed place is one move), and the clear or the hint's next step follows.
    void CommitMove(std::size_t index, const core::Block& from);

    // Keyboard moves. Block `index` one cell along its axis (delta +1 right or down, -1 left or
    // up) when that cell is free: the board changes at once and the block slides there, cell
    // after cell. The steps of one block make one move, counted when the turn goes elsewhere
    // (CommitKeyMove: another block selected, undo, a hint, a swipe) or as soon as it lands on
    // the exit or on the hinted cells; none when it ends where it began. Refused in a hint
    // session for any block but the hinted one, while a swipe holds or slides a block, and once
    // the main block stands at the exit.
    bool StepBlock(std::size_t index, int delta);
    void CommitKeyMove();
    // The block whose steps are not counted yet.
    std::optional<std::size_t> KeyMoveBlock() const;
    // A step's slide of block `index` ended.
    void KeyStepLanded(std::size_t index);
    // Counts the level builds (SetPuzzle): a view can tell a new level from the same one.
    int buildNumber() const { return buildNumber_; }
    // Puts the last moved block back and counts one move less (in a hint session the hint goes
    // back to the record's step); a keyboard move in progress is that move. Refused while a
    // block slides, since the slide would land it on cells the board no longer gives it.
    void Undo();
    void OnUndoButtonClick() { Undo(); }

    // Starts a hint search on the live board: the search holds the input, the wait popup is
    // up; the move count stays. Does nothing in hint mode or while a search is pending.
    void OnHintButonClick();
    // The request's steps, one frame apart: worker, polling, then the hint a second later.
    platform::Routine GetSolution();
    // The wait popup's cancel: the search stops, the level restarts and the tip comes back.
    void OnCancleHintProcessing();
    // From OnHintButonClick until the request's routine ends or it is cancelled.
    bool HintPending() const { return hintPending_; }
    // A hint may be started now: not in hint mode and no search pending.
    static bool CanStartHint();

    // Shows the hint session's next step: marker on the target cells, arrow on the block; with
    // no session, the pictures are put away.
    void SetHint();
    // The marker on _newBlock's cells and the arrow on the block whose cells are _oldBlock's.
    void SetHintObjArrows(const core::Block& _newBlock, const core::Block& _oldBlock);
    // Leaves hint mode where the board stands: marker and arrow parked, no block hinted.
    void EndHintMode();

    // The swipe controller of block i, or nullptr.
    static BlockMovement* MovementOf(std::size_t i);
    // The clear test: the main block (block 0) stands in the last two columns.
    static bool MainBlockAtExit() { return Level().MainBlockAtExit(); }
    // A block's slide into its cell is running: undo, retry, pause and hints wait for it.
    static bool AnyBlockSliding();

  protected:
    void Start() override;
    // A pending search is let go: its worker stops and finishes on its own.
    void OnDisable() override;
    void OnDestroy() override;

  private:
    const platform::Sprite& SpriteFor(std::size_t index, const core::Block& block) const;
    // The arrow off its block, hidden and parked off screen; the marker parked beside it.
    void ParkHintPictures();
    // Stops the current request (and its worker, which is let go).
    void StopWorker();
    // Ends the request's routine: popup closed, nothing pending.
    void FinishRequest();
    // One tip back, stored, and the screen's count refreshed.
    void RefundTip();
    // The outcome when the poll sees it, and the hint (or the refund) a second later.
    static void LogOutcome(const std::optional<HintRequest::Outcome>& outcome);
    void ShowOutcome(const HintRequest& request, std::optional<HintRequest::Outcome> outcome);
    // The keyboard's move in progress: which block, from which cells.
    struct KeyMove {
        std::size_t index = 0;
        core::Block from;
    };
    std::optional<KeyMove> keyMove_;
    int buildNumber_ = 0;
    bool hintPending_ = false;
    flow::InputStack::Token searchInput_;  // held from the request until its end
    platform::RoutineId solutionRoutine_;
};

}  // namespace vexlo::play
