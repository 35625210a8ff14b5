// The move counter shown beside the board, once per game scene: a view of the level's real move
// count (GameController::TotalMove, kept by the level model) and the best count stored for the
// level under "session{pack}_level{level}", which a win saves when it is lower. It counts
// nothing itself: every redraw reads the level. Depends on platform/ (UI text, preferences),
// state/PrefKeys and the GameController's level.
#pragma once

#include <string>

#include "platform/scene/Handle.h"
#include "platform/scene/Singleton.h"
#include "platform/ui/Text.h"

namespace vexlo::play {

class MoveUIController : public platform::Singleton<MoveUIController> {
  public:
    static constexpr int kNoBest = 1000000;

    platform::Handle<platform::Text> totalMoveText;
    platform::Handle<platform::Text> bestMoveText;  // its parent is the best-count box
    int totalMove = 0;  // the count shown: the level's moves when last drawn
    int bestMove = kNoBest;
    std::string keyID;  // preference key of the level's best count

    // The instance when one exists, without the warning Instance() logs when there is none.
    static MoveUIController* Existing() { return IsInstance() ? Instance() : nullptr; }

    // A new level: its key, its best count, a zero counter.
    void SetupMoveCount(int session, int level);
    // The same level again: its best count reloaded, a zero counter.
    void ResetMoveCount();
    void SetUp();
    // Redraws the count from the level after a move (isUndo true, as the flag has always been
    // passed for a move) or an undo (false).
    void UpdateMove(bool isUndo);
    // Stores the level's real move count when it beats the stored best; never for the editor's
    // test level.
    void SaveMove();

  private:
    static void Show(const platform::Handle<platform::Text>& label, const std::string& value);
};

}  // namespace vexlo::play
