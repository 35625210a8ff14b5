// Singleton<T>: one live instance, duplicates destroyed, lookup fallback and its warning text.
#include <gtest/gtest.h>

#include "platform/scene/Singleton.h"
#include "support/EngineTestSupport.h"

namespace vexlo::platform {
namespace {

using testing::TestEngine;

class GameController : public Singleton<GameController> {
  public:
    static constexpr const char* kTypeName = "GameController";
    int awakes = 0;
    // Clears the static reference but leaves the component alive in its scene, the state in which
    // Instance() has to search.
    static void ForgetForTest() { instance.reset(); }

  protected:
    void Awake() override { ++awakes; }
};

// No kTypeName: the log names it by its demangled name without namespaces.
class MoveUIController : public Singleton<MoveUIController> {};

TEST(Singleton, FirstCreatedIsTheInstanceAndDuplicatesDestroyTheirObject) {
    TestEngine e;
    GameObject& first = e->scenes.CreateGameObject("first");
    auto& a = first.AddComponent<GameController>();
    GameObject& second = e->scenes.CreateGameObject("second");
    second.CreateChild("part");
    auto& b = second.AddComponent<GameController>();
    EXPECT_EQ(GameController::Instance(), &a);
    // Read before the frame runs, because b is destroyed with its object during it. The duplicate
    // is still in memory here but already shut out from Awake.
    EXPECT_EQ(b.awakes, 0);  // the duplicate never wakes
    // The handle watches the object, not the component: a duplicate takes down the whole
    // GameObject it was added to.
    Handle<GameObject> secondHandle = &second;
    e.Frames(1);
    EXPECT_FALSE(secondHandle);
    EXPECT_EQ(GameController::Instance(), &a);
    EXPECT_TRUE(GameController::IsInstance());
}

TEST(Singleton, DestroyedInstanceClearsAndNoneLogsTheWarning) {
    TestEngine e;
    GameObject& o = e->scenes.CreateGameObject("o");
    o.AddComponent<GameController>();
    e->scenes.Destroy(&o);
    e.Frames(1);
    EXPECT_FALSE(GameController::IsInstance());
    Log::Capture log;
    // With nothing stored, Instance() finds no live object in the scenes either, logs the warning
    // and returns null, so callers must be ready for null.
    EXPECT_EQ(GameController::Instance(), nullptr);
    EXPECT_EQ(MoveUIController::Instance(), nullptr);
    EXPECT_TRUE(
        log.Contains("An instance of GameController is needed in the scene, but there is none."));
    EXPECT_TRUE(
        log.Contains("An instance of MoveUIController is needed in the scene, but there is none."));
}

TEST(Singleton, InstanceSearchesTheScenesWhenNoneIsStored) {
    TestEngine e;
    GameObject& o = e->scenes.CreateGameObject("o");
    auto& gc = o.AddComponent<GameController>();
    GameController::ForgetForTest();
    EXPECT_FALSE(GameController::IsInstance());
    // The lookup stores what it finds: IsInstance(), which does not search, is false before this
    // call and true after it.
    EXPECT_EQ(GameController::Instance(), &gc);
    EXPECT_TRUE(GameController::IsInstance());
}

TEST(Singleton, NextSceneInstanceReplacesTheDestroyedOne) {
    TestEngine e;
    e->scenes.RegisterScene("Game", "vexlo/GameLevel/Game", [](Scene& s) {
        s.CreateGameObject("gc").AddComponent<GameController>();
    });
    e->scenes.LoadScene("Game");
    e.Frames(1);
    GameController* first = GameController::Instance();
    ASSERT_NE(first, nullptr);
    e->scenes.LoadScene("Game");  // single: the old one dies before the new one is created
    e.Frames(1);
    GameController* second = GameController::Instance();
    ASSERT_NE(second, nullptr);
    // If the old instance were still stored when the new one is created, the new one would count
    // as a duplicate and not wake. One Awake shows that the order held. first points at a
    // destroyed object by now and must not be read.
    EXPECT_EQ(second->awakes, 1);
    EXPECT_EQ(e->scenes.FindObjectsOfType<GameController>().size(), 1u);
}

}  // namespace
}  // namespace vexlo::platform
