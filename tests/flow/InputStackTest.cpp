// The owners of the input: tokens released only by their own holders, GameData.isLock read from
// the stack, the back key's way to the topmost owner, the level's tokens let go by a refresh,
// and the gestures a taking cancels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/InputStack.h"
#include "platform/input/Input.h"
#include "platform/input/SwipeRecognizer.h"
#include "platform/os/Log.h"
#include "platform/runtime/Engine.h"
#include "state/GameData.h"
#include "support/EngineTestSupport.h"

namespace vexlo::flow {
namespace {

using Token = InputStack::Token;

bool Locked() {
    return state::GameData::getInstance().isLock;
}

TEST(InputStack, EachOwnerReleasesOnlyItsOwnToken) {
    platform::testing::TestEngine engine;
    InputStack& input = InputStack::Shared();
    EXPECT_FALSE(Locked());
    Token panel = input.Take({.name = "panel"});
    Token slide = input.Take({.name = "slide"});
    EXPECT_TRUE(Locked());
    EXPECT_EQ(input.Owners(), (std::vector<std::string>{"slide", "panel"}));
    slide.Release();
    slide.Release();        // twice: nothing more
    EXPECT_TRUE(Locked());  // the panel still holds it
    EXPECT_TRUE(panel.held());
    EXPECT_FALSE(slide.held());
    {
        const Token copy = panel;  // a copy (a cloned component) owns nothing
        EXPECT_FALSE(copy.held());
    }
    EXPECT_TRUE(panel.held());
    Token moved = std::move(panel);
    EXPECT_TRUE(moved.held());
    {
        const Token gone = std::move(moved);  // released with its holder
    }
    EXPECT_FALSE(Locked());
    // An owner of the back key alone leaves the input free.
    const Token settings = input.Take({.name = "settings", .holdsInput = false});
    EXPECT_FALSE(Locked());
}

TEST(InputStack, BackGoesToTheTopmostOwnerThatTakesIt) {
    platform::testing::TestEngine engine;
    InputStack& input = InputStack::Shared();
    platform::Log::Capture log;
    EXPECT_FALSE(input.Back());  // nobody: the app state decides
    std::vector<std::string> backs;
    Token panel = input.Take({.name = "panel", .onBack = [&] { backs.push_back("panel"); }});
    Token ad = input.Take({.name = "ad", .layer = InputStack::kAdLayer});
    // Taken later, still below the ad's layer.
    Token popup = input.Take({.name = "popup", .onBack = [&] { backs.push_back("popup"); }});
    EXPECT_EQ(input.Owners(), (std::vector<std::string>{"ad", "popup", "panel"}));
    EXPECT_TRUE(input.Back());  // the ad has no back action: swallowed
    EXPECT_TRUE(backs.empty());
    EXPECT_TRUE(log.Contains("Back ignored: ad holds the input"));
    ad.Release();
    const Token slide = input.Take({.name = "slide", .back = InputStack::Back::PassThrough});
    EXPECT_TRUE(input.Back());  // past the slide, to the popup
    EXPECT_EQ(backs, (std::vector<std::string>{"popup"}));
    // An action may release its own token while it runs.
    Token self;
    self = input.Take({.name = "closing", .onBack = [&] { self.Release(); }});
    EXPECT_TRUE(input.Back());
    EXPECT_FALSE(self.held());
}

// Clearing isLock (a refresh of the level's views) lets go of the level's owners and no other.
TEST(InputStack, ClearingIsLockReleasesTheLevelsTokensOnly) {
    platform::testing::TestEngine engine;
    InputStack& input = InputStack::Shared();
    Token win = input.Take({.name = "win panel", .scope = InputStack::Scope::Level});
    Token slide = input.Take({.name = "slide"});
    state::GameData::getInstance().resetData();
    EXPECT_FALSE(win.held());
    EXPECT_TRUE(slide.held());
    EXPECT_TRUE(Locked());
    slide.Release();
    EXPECT_FALSE(Locked());
}

TEST(InputStack, TakingTheInputCancelsTheGestureInProgress) {
    platform::testing::TestEngine engine;
    InputStack& input = InputStack::Shared();
    int ends = 0;
    engine->swipe.SubscribeSwipeEnd([&](const platform::Gesture&) { ++ends; });
    int cancels = 0;
    input.OnCancelGestures([&] { ++cancels; }, {});
    engine->input.PointerDown(0, {300, 600});
    engine.Frames(1);
    engine->input.PointerMove(0, {380, 600});
    engine.Frames(1);
    ASSERT_TRUE(engine->swipe.IsSwiping());
    const Token settings = input.Take({.name = "settings", .holdsInput = false});
    EXPECT_TRUE(engine->swipe.IsSwiping());  // a back-key owner takes no gesture away
    EXPECT_EQ(cancels, 0);
    const Token pause = input.Take({.name = "pause panel"});
    EXPECT_FALSE(engine->swipe.IsSwiping());
    EXPECT_EQ(cancels, 1);
    engine->input.PointerUp(0, {420, 600});
    engine.Frames(1);
    EXPECT_EQ(ends, 0);  // the cut gesture never ends as a swipe
}

TEST(InputStack, StartsEmptyWithTheNextEngine) {
    Token left;
    {
        platform::testing::TestEngine engine;
        left = InputStack::Shared().Take({.name = "panel"});
        EXPECT_TRUE(Locked());
    }
    platform::testing::TestEngine next;
    EXPECT_FALSE(Locked());
    EXPECT_TRUE(InputStack::Shared().Owners().empty());
    const Token fresh = InputStack::Shared().Take({.name = "panel"});
    left.Release();  // the old engine's token lets go of nothing of this one
    EXPECT_TRUE(fresh.held());
}

}  // namespace
}  // namespace vexlo::flow
