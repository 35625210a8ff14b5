// The hint panel on the real game screen: spending a tip, the balance label, no tips left, the
// lock and the retry button while it is open, a search pending when it has slid out, hint mode,
// and the hint's wait popup with its cancel.
#include <gtest/gtest.h>

#include <thread>

#include "flow/FlowRig.h"
#include "flow/NotificationController.h"
#include "flow/TipPanel.h"
#include "platform/os/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "play/GameController.h"
#include "play/HintRequest.h"
#include "scenes/ServiceObjects.h"
#include "services/TimeWatchRewardVideoManager.h"

namespace vexlo::flow {
namespace {

using play::GameController;
using state::GameData;
using testing::FlowRig;

struct TipRig : FlowRig {
    explicit TipRig(int tips) {
        OpenLevel("btneasy", 0);
        GameData::getInstance().tipRemain = tips;
        MainScript::Instance->refreshView();
    }
    TipPanel& Panel() { return *Find("TipPanel")->GetComponent<TipPanel>(); }
    bool RetryEnabled() { return Find("btnRetry")->GetComponent<platform::Button>()->interactable; }
    void Open() {
        Tap("btnTip");
        Seconds(0.25);
    }
    // Runs the frame that starts the worker if it has not run yet, then waits for it to publish.
    void WaitForWorker() {
        GameController* c = GameController::Instance();
        ASSERT_TRUE(c && c->HintPending());
        if (!c->solutionThread.Started()) engine.Frames(1);
        ASSERT_TRUE(c->hintRequest);
        for (long spins = 0; !c->hintRequest->IsDone(); ++spins) {
            ASSERT_LT(spins, 10'000'000) << "the worker never published";
            std::this_thread::yield();
        }
    }
};

TEST(TipPanel, YesSpendsATipStartsTheHintAndTheLabelKeepsTheOldBalance) {
    TipRig rig(3);
    rig.Open();
    ASSERT_TRUE(rig.Panel().isShowed);
    EXPECT_EQ(rig.TextOf("lb_notip"), "Tips left:\u00a03");
    EXPECT_FALSE(rig.RetryEnabled());
    EXPECT_TRUE(GameData::getInstance().isLock);
    rig.Tap("btnYes");
    EXPECT_EQ(GameData::getInstance().tipRemain, 2);
    EXPECT_EQ(rig.engine->prefs.GetInt("tipRemain", -1), 2);
    EXPECT_EQ(rig.TextOf("count"), "2");  // the hint button's badge
    EXPECT_TRUE(GameController::Instance()->HintPending());
    rig.Seconds(0.5);  // slid out; the label was not rewritten
    EXPECT_EQ(rig.TextOf("lb_notip"), "Tips left:\u00a03");
    EXPECT_TRUE(rig.RetryEnabled());
    EXPECT_TRUE(GameData::getInstance().isLock);  // the search owns the input now
    rig.WaitForWorker();
    rig.Seconds(1.2);
    EXPECT_TRUE(GameController::HintMode());
    EXPECT_FALSE(GameData::getInstance().isLock);
    EXPECT_TRUE(rig.Find("HintArrow")->activeInHierarchy());
}

TEST(TipPanel, TheLastTipTurnsTheLabelToBuyingWithinTwentyOneFrames) {
    TipRig rig(1);
    rig.Open();
    rig.Tap("btnYes");
    EXPECT_EQ(GameData::getInstance().tipRemain, 0);
    rig.engine.Frames(21);
    EXPECT_EQ(rig.TextOf("lb_notip"), "No tips left");
}

TEST(TipPanel, WithNoTipsYesStartsNothingAndTheTipsPanelOpensOnceSlidOut) {
    TipRig rig(0);
    scenes::AddServiceObjects(*rig.engine, scenes::ResolveServiceSettings({}));
    rig.engine.Frames(1);
    rig.Open();
    // No tip to spend: the panel offers the video instead of asking to spend one.
    EXPECT_EQ(rig.TextOf("lb_notip"), "No tips left");
    EXPECT_EQ(rig.TextOf("lb_tipAsk"), "Watch a short video to get 2 more tips?");
    EXPECT_EQ(rig.TextOf("btnYes"), "Watch video");
    rig.Tap("btnYes");
    EXPECT_FALSE(GameController::Instance()->HintPending());
    EXPECT_FALSE(rig.Find("panelStore")->activeSelf());
    rig.Seconds(0.3);
    EXPECT_TRUE(rig.Find("panelStore")->activeSelf());
    EXPECT_TRUE(GameData::getInstance().isLock);  // the tips panel's until it closes
    EXPECT_EQ(GameData::getInstance().tipRemain, 0);
    rig.Tap("btnClose");
    rig.Seconds(0.5);
    EXPECT_FALSE(GameData::getInstance().isLock);
}

// With no tips and the period's videos used up there is nothing to say yes to: the panel says
// when more videos come and offers only to close.
TEST(TipPanel, WithNoTipsAndNoVideosLeftItSaysWhenMoreComeAndOnlyCloses) {
    TipRig rig(0);
    scenes::AddServiceObjects(*rig.engine, scenes::ResolveServiceSettings({}));
    rig.engine.Frames(1);
    rig.Find("Services")->GetComponent<services::TimeWatchRewardVideoManager>()->countWatched = 6;
    rig.Open();
    EXPECT_FALSE(rig.Find("btnYes")->activeSelf());
    EXPECT_EQ(rig.TextOf("btnNo"), "Close");
    EXPECT_NE(rig.TextOf("lb_tipAsk").find("All 6 videos watched."), std::string::npos);
    rig.Tap("btnNo");
    rig.Seconds(0.3);
    EXPECT_FALSE(rig.Panel().isShowed);
    EXPECT_FALSE(rig.Find("panelStore")->activeSelf());
}

// While open the panel dims the screen, and the screen's buttons look as inactive as they are;
// its close button, a tap on the dim and the back key close it.
TEST(TipPanel, DimsTheScreenDisablesItsButtonsAndClosesEveryWay) {
    TipRig rig(3);
    auto interactable = [&rig](const char* name) {
        return rig.Find(name)->GetComponent<platform::Button>()->interactable;
    };
    for (const char* closer : {"btnTipClose", "TipPanelDim", "back"}) {
        rig.Open();
        ASSERT_TRUE(rig.Panel().isShowed) << closer;
        EXPECT_TRUE(rig.Find("TipPanelDim")->activeInHierarchy()) << closer;
        for (const char* b : {"btnRetry", "btnUndo", "btnPause"})
            EXPECT_FALSE(interactable(b)) << b;
        if (std::string(closer) == "back") {
            rig.Back();
        } else if (std::string(closer) == "TipPanelDim") {
            rig.TapAt({10, 10});  // a corner of the dimmed screen, beside the panel
        } else {
            rig.Tap(closer);
        }
        rig.Seconds(0.3);
        EXPECT_FALSE(rig.Panel().isShowed) << closer;
        EXPECT_FALSE(rig.Find("TipPanelDim")->activeSelf()) << closer;
        for (const char* b : {"btnRetry", "btnUndo", "btnPause"}) EXPECT_TRUE(interactable(b)) << b;
        EXPECT_FALSE(GameData::getInstance().isLock) << closer;
        EXPECT_EQ(GameData::getInstance().tipRemain, 3) << closer;
    }
}

TEST(TipPanel, WithoutATipsPanelInTheGameANoticeSaysSoAndNothingStaysLocked) {
    TipRig rig(0);
    rig.Open();
    rig.Tap("btnYes");
    rig.Seconds(0.3);
    EXPECT_EQ(rig.TextOf("notiText"), "The tips panel is not available right now");
    EXPECT_FALSE(GameData::getInstance().isLock);
}

TEST(TipPanel, ASecondPressOpensNothingAndNoLeavesTheBalance) {
    TipRig rig(3);
    rig.Tap("btnTip");
    rig.Tap("btnTip");  // locked by the first
    rig.Seconds(0.25);
    EXPECT_TRUE(rig.Panel().isShowed);
    rig.Tap("btnNo");
    rig.Seconds(0.3);
    EXPECT_FALSE(rig.Panel().isShowed);
    EXPECT_EQ(GameData::getInstance().tipRemain, 3);
    EXPECT_TRUE(rig.RetryEnabled());
    EXPECT_FALSE(GameData::getInstance().isLock);
    rig.Open();  // it opens again, from where it rests
    EXPECT_TRUE(rig.Panel().isShowed);
}

TEST(TipPanel, YesBeforeThePanelIsOpenDoesNothing) {
    TipRig rig(3);
    rig.Tap("btnTip");
    rig.Panel().yesHandler();  // still sliding in
    EXPECT_EQ(GameData::getInstance().tipRemain, 3);
}

// In hint mode a hint cannot start: yes spends nothing, and closing frees the input (hint mode
// holds no lock, so keeping it would leave the board dead).
TEST(TipPanel, InHintModeYesSpendsNothingAndClosingUnlocks) {
    TipRig rig(3);
    rig.Open();
    rig.Tap("btnYes");
    rig.WaitForWorker();
    rig.Seconds(1.5);
    ASSERT_TRUE(GameController::HintMode());
    rig.Open();
    ASSERT_TRUE(rig.Panel().isShowed);
    rig.Tap("btnYes");
    rig.Seconds(0.3);
    EXPECT_EQ(GameData::getInstance().tipRemain, 2);
    EXPECT_TRUE(GameController::HintMode());
    EXPECT_FALSE(GameData::getInstance().isLock);
}

TEST(TipPanel, TheWaitPopupSaysSolvingAndItsCancelRestartsAndRefunds) {
    TipRig rig(3);
    GameController::hintHoldSeconds = 600;  // a search that is still running at the cancel
    rig.Open();
    rig.Tap("btnYes");
    rig.Seconds(0.5);
    EXPECT_TRUE(rig.Find("popupPanel")->activeSelf());
    EXPECT_EQ(rig.TextOf("popupText"), "Finding the best move...");
    EXPECT_FALSE(rig.Find("buttonPopup")->activeSelf());
    rig.Seconds(2.7);
    ASSERT_TRUE(rig.Find("buttonPopup")->activeSelf());
    rig.Tap("buttonPopup");
    GameController::hintHoldSeconds = 0;
    rig.Seconds(0.5);
    EXPECT_FALSE(rig.Find("popupPanel")->activeSelf());
    EXPECT_EQ(GameData::getInstance().tipRemain, 3);
    EXPECT_EQ(rig.engine->prefs.GetInt("tipRemain", -1), 3);
    EXPECT_EQ(rig.TextOf("count"), "3");
    EXPECT_FALSE(GameData::getInstance().isLock);
    EXPECT_FALSE(GameController::HintMode());
    EXPECT_TRUE(rig.log.Contains("Hint cancelled"));
    EXPECT_EQ(rig.State(), ManagerStateGame::GameState::GamePlay);
}

}  // namespace
}  // namespace vexlo::flow
