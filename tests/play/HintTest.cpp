// Hints on the board: the request's frames (worker, poll, the hint a second after the result),
// the marker and the arrow for each direction, following a hint, wrong moves, undo in hint mode
// and across its start, cancel before and during the search, a position without a solution,
// and a controller destroyed with a search pending. The worker is a real thread; a test waits
// for it to publish (never for a length of time) before running the frames that poll it.
#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "platform/os/PlayerPrefs.h"
#include "play/BoardRig.h"
#include "play/HintListener.h"
#include "play/HintRequest.h"
#include "state/PrefKeys.h"
#include "state/RefreshableView.h"

namespace vexlo::play {
namespace {

using state::GameData;
using testing::BoardRig;
namespace lines = testing::lines;

// The game screen's part in a hint, recorded: the popup, the restart and the refreshes.
class HintScreen : public platform::Clonable<HintScreen>,
                   public GameWinListener,
                   public HintListener,
                   public state::RefreshableView {
  public:
    int wins = 0;
    int waitsShown = 0;
    int waitsHidden = 0;
    int retries = 0;
    int refreshes = 0;
    std::function<void()> cancel;
    platform::Handle<vexlo> builder;

    void gameWin() override { ++wins; }
    void ShowHintWait(std::function<void()> c) override {
        ++waitsShown;
        cancel = std::move(c);
    }
    void HideHintWait() override { ++waitsHidden; }
    void OnRetryClick() override {
        ++retries;
        if (vexlo* b = builder.get()) b->clear(true);
    }
    void refreshView() override { ++refreshes; }
};

// Solution of kExample: block 1 (the vertical block in the main row) down two cells, then the
// main block out.
struct HintRig : BoardRig {
    HintScreen* screen = nullptr;

    HintRig() {
        screen = &engine->scenes.CreateGameObject("screen").AddComponent<HintScreen>();
        screen->builder = builder;
        GameData::getInstance().main = screen;
        GameData::getInstance().tipRemain = 2;
    }
    ~HintRig() { GameController::hintHoldSeconds = 0; }

    // Waits for the current request's worker to publish (it runs on its own thread).
    void WaitForWorker() {
        const std::shared_ptr<HintRequest> r = controller->hintRequest;
        ASSERT_TRUE(r);
        for (long spins = 0; !r->IsDone(); ++spins) {
            ASSERT_LT(spins, 10'000'000) << "the worker never published";
            std::this_thread::yield();
        }
    }
    // A request through to its hint: worker, result, one second.
    void Hint() {
        controller->OnHintButonClick();
        engine.Frames(1);
        WaitForWorker();
        engine.Frames(static_cast<int>(GameController::kHintShowDelay / kFrame) + 3);
    }
    platform::GameObject* Arrow() const { return controller->HintArrow.get(); }
    platform::Vector3 MarkerAt() const { return GameController::hintObj->transform().position(); }
    int Shown() const { return moves->totalMove; }
};

TEST(Hint, ARequestHoldsTheInputShowsTheWaitAndKeepsTheMoveCount) {
    HintRig rig;
    rig.Build(lines::kExample);
    rig.Swipe(2, -1, 0);
    rig.controller->OnHintButonClick();
    EXPECT_TRUE(GameData::getInstance().isLock);
    EXPECT_TRUE(rig.controller->HintPending());
    EXPECT_FALSE(GameController::CanStartHint());
    EXPECT_EQ(rig.screen->waitsShown, 1);
    EXPECT_EQ(GameController::TotalMove(), 1);  // the player's move stays counted
    EXPECT_EQ(rig.Shown(), 1);
    EXPECT_FALSE(rig.controller->solutionThread.Started());  // the worker starts a frame later
    rig.engine.Frames(1);
    EXPECT_TRUE(rig.controller->solutionThread.Started());
    rig.controller->OnHintButonClick();  // pending: ignored
    EXPECT_EQ(rig.screen->waitsShown, 1);
}

// Moves before a hint, the hinted moves and the last one out all count: the score is the real
// number of moves, and a hinted solve says so.
TEST(Hint, AHintedSolveCountsEveryRealMove) {
    HintRig rig;
    rig.Build(lines::kExample);
    rig.Swipe(2, -1, 0);
    rig.Swipe(2, 1, 0);  // back: two moves, the board as it began
    rig.Hint();
    ASSERT_TRUE(GameController::HintMode());
    ASSERT_EQ(GameController::sln()->MoveCount, 2);
    EXPECT_EQ(rig.Shown(), 2);
    rig.Swipe(1, 0, -2);
    EXPECT_EQ(rig.Shown(), 3);
    rig.controller->Undo();  // one less, not the hint's step number
    EXPECT_EQ(rig.Shown(), 2);
    EXPECT_EQ(rig.controller->level.hintStep(), 1);
    rig.Swipe(1, 0, -2);
    rig.Swipe(0, 5, 0);
    ASSERT_EQ(rig.win->wins + rig.screen->wins, 1);
    EXPECT_EQ(GameController::TotalMove(), 4);  // the par and the two moves before the hint
    EXPECT_EQ(rig.Shown(), 4);
    EXPECT_TRUE(GameController::Level().usedHint());
    rig.moves->SaveMove();
    EXPECT_EQ(rig.engine->prefs.GetInt("session0_level0", -1), 4);
}

// The hint finds its block by the board's cells, not by where the picture is: a block moved on
// screen (a drag cut short, a slide) still gets the arrow.
TEST(Hint, TheHintedBlockIsFoundByItsCellsNotItsPicture) {
    HintRig rig;
    rig.Build(lines::kExample);
    rig.Hint();
    ASSERT_TRUE(GameController::HintMode());
    rig.Block(1)->transform().SetPosition(rig.Block(1)->transform().position() +
                                          platform::Vector3{0.013f, -0.21f, 0});
    rig.controller->SetHint();
    EXPECT_EQ(rig.Arrow()->parent(), rig.Block(1));
    EXPECT_TRUE(rig.Movement(1).isthiscurrHintObj);
}

TEST(Hint, TheHintShowsOneSecondAfterTheResultIsSeenAndNotAFrameLater) {
    HintRig rig;
    rig.Build(lines::kExample);
    rig.controller->OnHintButonClick();
    rig.engine.Frames(1);
    rig.WaitForWorker();
    rig.engine.Frames(1);  // the poll sees the result in this frame
    int frames = 0;
    while (!GameController::HintMode() && frames < 200) {
        EXPECT_TRUE(GameData::getInstance().isLock);
        EXPECT_FALSE(rig.Arrow()->activeSelf());
        rig.engine.Frames(1);
        ++frames;
    }
    const int second = static_cast<int>(GameController::kHintShowDelay / BoardRig::kFrame);
    EXPECT_GE(frames, second - 1);
    EXPECT_LE(frames, second + 1);
    // In the frame the hint shows: popup closed, input free, marker and arrow on block 1.
    EXPECT_FALSE(GameData::getInstance().isLock);
    EXPECT_FALSE(rig.controller->HintPending());
    EXPECT_EQ(rig.screen->waitsHidden, 1);
    EXPECT_TRUE(rig.log.Contains("Hint search done: 2 moves"));
    ASSERT_TRUE(GameController::sln());
    EXPECT_EQ(GameController::sln()->MoveCount, 2);
    EXPECT_TRUE(rig.Arrow()->activeSelf());
    EXPECT_EQ(rig.Arrow()->parent(), rig.Block(1));
    EXPECT_TRUE(rig.Movement(1).isthiscurrHintObj);
    EXPECT_FALSE(rig.Movement(0).isthiscurrHintObj);
    const core::Block target(core::BlockOrientation::Vertical, 3, 2, 3);
    EXPECT_EQ(rig.MarkerAt(), GameController::GetBlockPosition(target));
    EXPECT_FALSE(rig.controller->solutionThread.Started());  // released once it had published
}

struct ArrowCase {
    const char* name;
    core::Block from;
    core::Block to;
    platform::Vector3 euler;
};

// The arrow's picture points right; each move turns it its own way (z first, then x, then y).
TEST(Hint, TheArrowTurnsAlongTheMoveAndRidesOnTheBlock) {
    using core::BlockOrientation;
    const ArrowCase cases[] = {
        {"right",
         {BlockOrientation::Horizontal, 2, 0, 2},
         {BlockOrientation::Horizontal, 2, 3, 2},
         {0, 0, 0}},
        {"left",
         {BlockOrientation::Horizontal, 5, 4, 2},
         {BlockOrientation::Horizontal, 5, 1, 2},
         {0, 0, 180}},
        {"up",
         {BlockOrientation::Vertical, 1, 2, 3},
         {BlockOrientation::Vertical, 0, 2, 3},
         {0, 0, 90}},
        {"down",
         {BlockOrientation::Vertical, 1, 2, 3},
         {BlockOrientation::Vertical, 3, 2, 3},
         {0, 180, 270}},
    };
    HintRig rig;
    rig.Build(lines::kExample);
    for (const ArrowCase& c : cases) {
        SCOPED_TRACE(c.name);
        rig.controller->SetHintObjArrows(c.to, c.from);
        platform::GameObject* arrow = rig.Arrow();
        // Compare the turn, not its spelling: where it takes the picture's axes in the world.
        const platform::Quaternion want = platform::Quaternion::Euler(c.euler);
        const platform::Quaternion got = arrow->transform().rotation();
        for (const platform::Vector3 axis :
             {platform::Vector3{1, 0, 0}, platform::Vector3{0, 1, 0}}) {
            EXPECT_LT((want * axis - got * axis).Length(), 1e-4f);
        }
        EXPECT_EQ(arrow->parent(),
                  rig.Block(c.from.IsHorizontal() ? (c.from.Row() == 2 ? 0 : 2) : 1));
        EXPECT_NEAR(arrow->transform().lossyScale().x, 1, 1e-4);
        EXPECT_EQ(rig.MarkerAt(), GameController::GetBlockPosition(c.to));
        const auto* marker = GameController::hintObj->GetComponent<platform::SpriteRenderer>();
        EXPECT_EQ(marker->color, (platform::Color{1, 0, 0, 1}));
        EXPECT_EQ(marker->sortingOrder, -1);
    }
}

TEST(Hint, AFreeWayGivesOneMoveToOneCellPastTheEdge) {
    HintRig rig;
    rig.Build(R"({"b":[{"x":2,"y":3,"w":2,"h":1}],"e":{"x":6,"y":3},"w":6,"h":6})");
    rig.Hint();
    ASSERT_TRUE(GameController::HintMode());
    EXPECT_EQ(GameController::sln()->MoveCount, 1);
    const core::Block pastEdge(core::BlockOrientation::Horizontal, 2, 5, 2);
    EXPECT_EQ(rig.MarkerAt(), GameController::GetBlockPosition(pastEdge));
    EXPECT_EQ(rig.Arrow()->parent(), rig.Block(0));
}

TEST(Hint, FollowingTheHintsClearsAndAWrongMoveKeepsTheStep) {
    HintRig rig;
    rig.Build(lines::kExample);
    rig.Hint();
    ASSERT_TRUE(GameController::HintMode());
    rig.Swipe(0, 2, 0);  // not the hinted block: ignored
    EXPECT_EQ(rig.Live(0).Column(), 0);
    rig.Swipe(1, 0, -1);  // the hinted block, one cell short: a move, but no step
    ASSERT_EQ(rig.Live(1).Row(), 2);
    EXPECT_EQ(GameController::TotalMove(), 1);
    EXPECT_EQ(rig.controller->level.hintStep(), 1);
    EXPECT_EQ(rig.Shown(), 1);
    EXPECT_EQ(rig.Arrow()->parent(), rig.Block(1));
    const core::Block target(core::BlockOrientation::Vertical, 3, 2, 3);
    EXPECT_EQ(rig.MarkerAt(), GameController::GetBlockPosition(target));
    rig.Swipe(1, 0, -1);  // onto the marker
    ASSERT_EQ(rig.Live(1).Row(), 3);
    EXPECT_EQ(GameController::TotalMove(), 2);
    EXPECT_EQ(rig.controller->level.hintStep(), 2);
    EXPECT_EQ(rig.Shown(), 2);
    EXPECT_EQ(rig.Arrow()->parent(), rig.Block(0));
    rig.Swipe(0, 5, 0);
    EXPECT_EQ(rig.win->wins + rig.screen->wins, 1);
    EXPECT_EQ(rig.Shown(), 3);  // every move, the last one out included
    EXPECT_FALSE(GameController::HintMode());
}

TEST(Hint, UndoInHintModeTakesTheHintBackToTheRecordsStep) {
    HintRig rig;
    rig.Build(lines::kExample);
    rig.Hint();
    rig.Swipe(1, 0, -1);  // wrong: record made at step 1, no step counted
    rig.Swipe(1, 0, -1);  // the step: record at step 1, now step 2
    ASSERT_EQ(rig.controller->level.hintStep(), 2);
    ASSERT_EQ(rig.Shown(), 2);
    rig.controller->Undo();  // the step
    EXPECT_EQ(GameController::TotalMove(), 1);
    EXPECT_EQ(rig.controller->level.hintStep(), 1);
    EXPECT_EQ(rig.Shown(), 1);
    EXPECT_TRUE(GameController::HintMode());
    EXPECT_EQ(rig.Arrow()->parent(), rig.Block(1));
    rig.controller->Undo();  // the wrong move
    EXPECT_EQ(GameController::TotalMove(), 0);
    EXPECT_EQ(rig.controller->level.hintStep(), 1);
    EXPECT_EQ(rig.Shown(), 0);
    EXPECT_EQ(rig.Live(1).Row(), 1);
    EXPECT_TRUE(GameController::HintMode());
}

TEST(Hint, UndoOfAMoveMadeBeforeTheRequestEndsHintModeFirst) {
    HintRig rig;
    rig.Build(
        R"({"b":[{"x":0,"y":3,"w":2,"h":1},{"x":2,"y":2,"w":1,"h":3},{"x":4,"y":0,"w":2,"h":1}],"e":{"x":6,"y":3},"w":6,"h":6})");
    rig.Swipe(2, -2, 0);  // an ordinary move before the hint: record number 1
    ASSERT_EQ(GameController::blockpositionList().size(), 1u);
    rig.Hint();
    ASSERT_TRUE(GameController::HintMode());
    rig.controller->Undo();
    EXPECT_FALSE(GameController::HintMode());
    EXPECT_FALSE(rig.Arrow()->activeSelf());
    EXPECT_FALSE(rig.Movement(1).isthiscurrHintObj);
    EXPECT_EQ(rig.Live(2).Column(), 4);
    EXPECT_EQ(rig.Shown(), 0);
    EXPECT_EQ(rig.win->wins + rig.screen->wins, 0);  // never taken for a win
}

TEST(Hint, SetHintWithoutASessionPutsThePicturesAway) {
    HintRig rig;
    rig.Build(lines::kExample);
    rig.controller->SetHint();  // no solution yet
    EXPECT_FALSE(rig.Arrow()->activeSelf());
    rig.Hint();
    ASSERT_TRUE(GameController::HintMode());
    ASSERT_TRUE(rig.Arrow()->activeSelf());
    rig.controller->level.EndHint();
    rig.controller->SetHint();
    EXPECT_FALSE(GameController::HintMode());
    EXPECT_EQ(rig.win->wins + rig.screen->wins, 0);
    EXPECT_FALSE(rig.Arrow()->activeSelf());
    EXPECT_FALSE(rig.Movement(1).isthiscurrHintObj);
}

TEST(Hint, ACancelInTheFirstFrameStartsNoWorkerAndNeverLocksAgain) {
    HintRig rig;
    rig.Build(lines::kExample);
    rig.controller->OnHintButonClick();
    ASSERT_TRUE(rig.screen->cancel);
    rig.screen->cancel();
    EXPECT_FALSE(GameData::getInstance().isLock);
    EXPECT_EQ(rig.screen->retries, 1);
    EXPECT_EQ(GameData::getInstance().tipRemain, 3);
    EXPECT_EQ(rig.engine->prefs.GetInt(state::PrefKeys::kTipRemain, 0), 3);
    rig.screen->cancel();  // a second cancel of the same request
    EXPECT_EQ(GameData::getInstance().tipRemain, 3);
    rig.engine.Frames(90);
    EXPECT_FALSE(rig.controller->solutionThread.Started());
    EXPECT_FALSE(GameData::getInstance().isLock);
    EXPECT_FALSE(GameController::HintMode());
    EXPECT_FALSE(rig.Arrow()->activeSelf());
    EXPECT_EQ(rig.screen->waitsHidden, 1);
}

TEST(Hint, ACancelDuringTheSearchStopsItPublishesNothingAndGivesTheTipBack) {
    HintRig rig;
    rig.Build(lines::kExample);
    GameController::hintHoldSeconds = 600;  // the worker is still busy when the cancel comes
    rig.controller->OnHintButonClick();
    rig.engine.Frames(2);
    std::weak_ptr<HintRequest> request = rig.controller->hintRequest;
    ASSERT_TRUE(rig.controller->solutionThread.Started());
    rig.screen->cancel();
    EXPECT_TRUE(request.lock()->Cancelled());
    EXPECT_FALSE(rig.controller->solutionThread.Started());  // let go: it owns its record
    EXPECT_FALSE(request.lock()->IsDone());
    EXPECT_EQ(GameData::getInstance().tipRemain, 3);
    EXPECT_EQ(rig.screen->retries, 1);
    rig.engine.Frames(150);
    EXPECT_FALSE(GameController::HintMode());
    EXPECT_FALSE(GameController::sln());
    EXPECT_FALSE(GameData::getInstance().isLock);
    EXPECT_EQ(rig.Live(1).Row(), 1);  // the level started again
    // The stopped worker ends and drops the record; it never published.
    rig.controller->hintRequest.reset();
    for (long spins = 0; !request.expired(); ++spins) {
        ASSERT_LT(spins, 10'000'000) << "the stopped worker never ended";
        if (auto r = request.lock()) {
            EXPECT_FALSE(r->IsDone());
        }
        std::this_thread::yield();
    }
}

TEST(Hint, APositionWithoutASolutionGivesTheTipBackAndNoHintMode) {
    HintRig rig;
    // A horizontal block in the main block's own row: the way out can never open.
    rig.Build(
        R"({"b":[{"x":0,"y":3,"w":2,"h":1},{"x":4,"y":3,"w":2,"h":1}],"e":{"x":6,"y":3},"w":6,"h":6})");
    rig.Hint();
    EXPECT_FALSE(GameController::HintMode());
    EXPECT_FALSE(GameData::getInstance().isLock);
    EXPECT_FALSE(rig.controller->HintPending());
    EXPECT_EQ(rig.screen->waitsHidden, 1);
    EXPECT_EQ(GameData::getInstance().tipRemain, 3);
    EXPECT_EQ(rig.log.Count("No hint: the position has no solution"), 1u);
    EXPECT_EQ(rig.log.Count("Hint"), 0u);  // that one line, and no other about the hint
    EXPECT_TRUE(GameController::CanStartHint());
}

TEST(Hint, ARebuildInHintModeLeavesIt) {
    HintRig rig;
    rig.Build(lines::kExample);
    rig.Hint();
    ASSERT_TRUE(GameController::HintMode());
    rig.screen->OnRetryClick();
    rig.engine.Frames(2);
    EXPECT_FALSE(GameController::HintMode());
    EXPECT_FALSE(rig.Arrow()->activeSelf());
}

TEST(Hint, AControllerDestroyedWithASearchPendingLetsTheWorkerGo) {
    HintRig rig;
    rig.Build(lines::kExample);
    GameController::hintHoldSeconds = 600;
    rig.controller->OnHintButonClick();
    rig.engine.Frames(2);
    std::weak_ptr<HintRequest> request = rig.controller->hintRequest;
    rig.engine->scenes.Destroy(&rig.controller->gameObject());
    rig.engine.Frames(1);
    if (auto r = request.lock()) {
        EXPECT_TRUE(r->Cancelled());
    }
    EXPECT_FALSE(GameData::getInstance().isLock);
    // The game ending with the search pending gives the spent tip back, into the store.
    EXPECT_EQ(GameData::getInstance().tipRemain, 3);
    EXPECT_EQ(rig.engine->prefs.GetInt(state::PrefKeys::kTipRemain, 0), 3);
    EXPECT_TRUE(
        rig.log.Contains("Hint search let go: the game screen closed; the tip is given back"));
    for (long spins = 0; !request.expired(); ++spins) {
        ASSERT_LT(spins, 10'000'000) << "the let-go worker never ended";
        std::this_thread::yield();
    }
}

}  // namespace
}  // namespace vexlo::play
