// The start-problem scene: the reason on screen, and the back key ends the program.
#include <gtest/gtest.h>

#include "platform/ui/Text.h"
#include "scenes/StartProblemScene.h"
#include "support/EngineTestSupport.h"

namespace vexlo::scenes {
namespace {

// Registers the scene with a reason, loads it by name, and checks that the reason reaches the
// screen unchanged under a fixed title, and that the back key requests a quit.
TEST(StartProblemScene, ShowsTheReasonAndBackQuits) {
    platform::testing::TestEngine engine;
    RegisterStartProblemScene(*engine, "The assets folder /x does not exist.");
    engine->scenes.LoadScene(kStartProblemSceneName);
    engine.Frames(2);
    const platform::GameObject* problem = engine->scenes.Find("lb_problem");
    ASSERT_NE(problem, nullptr);
    EXPECT_EQ(problem->GetComponent<platform::Text>()->text,
              "The assets folder /x does not exist.");
    EXPECT_EQ(engine->scenes.Find("lb_title")->GetComponent<platform::Text>()->text,
              "vexlo cannot start");
    EXPECT_FALSE(engine->IsQuitRequested());
    // The key is handled by the next frame, hence the single frame before the second check.
    // Quitting is only a request flag on the engine, so the test itself carries on.
    engine->input.BackKey();
    engine.Frames(1);
    EXPECT_TRUE(engine->IsQuitRequested());
}

}  // namespace
}  // namespace vexlo::scenes
