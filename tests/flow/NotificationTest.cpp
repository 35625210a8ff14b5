// Notices and popups: timing, a notice replaced by a new one, HideNoti leaving other animations
// alone, and a popup's button keeping only the latest action and reveal.
#include <gtest/gtest.h>

#include "flow/FlowRig.h"
#include "flow/NotificationController.h"
#include "flow/PauseGamePanel.h"

namespace vexlo::flow {
namespace {

using testing::FlowRig;

struct NoticeRig : FlowRig {
    NotificationController* n = nullptr;
    NoticeRig() {
        OpenMenus();
        n = NotificationController::Instance();
    }
    bool NoticeShown() { return n->notiPanel->activeSelf(); }
    bool ButtonShown() { return n->buttonPopup->gameObject().activeSelf(); }
};

TEST(Notification, ANoticeGrowsStaysAndIsGoneBeforeItsTimeEnds) {
    NoticeRig rig;
    rig.n->ShowNoti("hello", 3);
    rig.Seconds(0.25);
    EXPECT_TRUE(rig.NoticeShown());
    EXPECT_NEAR(rig.n->notiPanel->transform().localScale.x, 1, 1e-4);
    rig.Seconds(2.45);  // 2.7 s: shrinking
    EXPECT_TRUE(rig.NoticeShown());
    EXPECT_LT(rig.n->notiPanel->transform().localScale.x, 1);
    rig.Seconds(0.15);
    EXPECT_FALSE(rig.NoticeShown());
}

TEST(Notification, ANewNoticeStartsOverAndHideLeavesOtherAnimationsRunning) {
    NoticeRig rig;
    rig.n->ShowNoti("one", 3);
    rig.Seconds(1);
    // Another animation of the small facility, with a completion that matters.
    platform::GameObject& other = rig.engine->scenes.CreateGameObject("other");
    bool done = false;
    rig.engine->quickTween.Scale(&other, {2, 2, 2}, 0.5f, platform::EaseType::Linear,
                                 [&] { done = true; });
    rig.n->ShowNoti("two", 3);
    EXPECT_EQ(rig.TextOf("notiText"), "two");
    EXPECT_FLOAT_EQ(rig.n->notiPanel->transform().localScale.x, 0);
    rig.Seconds(0.6);
    EXPECT_TRUE(done);
    rig.Seconds(1.5);  // the first notice would have shrunk by now; the second stays
    EXPECT_TRUE(rig.NoticeShown());
}

TEST(Notification, APopupButtonShowsAfterThreeSecondsAndRunsOnlyTheLatestAction) {
    NoticeRig rig;
    int first = 0;
    int second = 0;
    rig.n->ShowPopupWithTextAndButton("wait", [&] { ++first; });
    EXPECT_FALSE(rig.ButtonShown());
    rig.Seconds(2);
    rig.n->ShowPopupWithTextAndButton("again", [&] { ++second; });
    rig.Seconds(1.5);  // 3.5 s after the first: its reveal was cancelled
    EXPECT_FALSE(rig.ButtonShown());
    rig.Seconds(1.6);
    ASSERT_TRUE(rig.ButtonShown());
    rig.Tap("buttonPopup");
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    rig.n->HidePopup();
    rig.Seconds(0.3);
    EXPECT_FALSE(rig.n->popupPanel->activeSelf());
}

TEST(Notification, APopupWithoutAButtonShowsNone) {
    NoticeRig rig;
    rig.n->ShowPopupWithText("solving");
    rig.Seconds(3.5);
    EXPECT_TRUE(rig.n->popupPanel->activeSelf());
    EXPECT_FALSE(rig.ButtonShown());
    EXPECT_EQ(rig.TextOf("popupText"), "solving");
}

}  // namespace
}  // namespace vexlo::flow
