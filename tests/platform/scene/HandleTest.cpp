// Weak handles: liveness, destroy through dead handles, and scene replacement while statics
// hold handles and routines hold `this` (run under ASan, this proves no use-after-free).
#include <gtest/gtest.h>

#include "platform/runtime/Routine.h"
#include "platform/scene/Singleton.h"
#include "platform/tween/Tweener.h"
#include "support/EngineTestSupport.h"

namespace vexlo::platform {
namespace {

using testing::AddRecorder;
using testing::Journal;
using testing::Recorder;
using testing::TestEngine;

TEST(Handle, ReadsNoneOnceTheTargetIsFreed) {
    Journal j;
    TestEngine e;
    GameObject& o = e->scenes.CreateGameObject("o");
    Handle<GameObject> obj = &o;
    Handle<Recorder> comp = &AddRecorder(o, j, "r");
    Handle<Behaviour> asBase = comp;
    EXPECT_TRUE(obj);
    EXPECT_EQ(asBase.get(), comp.get());
    EXPECT_EQ(HandleCast<Recorder>(asBase).get(), comp.get());

    e->scenes.Destroy(obj);
    EXPECT_TRUE(obj);  // until the end of the frame
    EXPECT_TRUE(o.IsDestroyRequested());
    e.Frames(1);
    EXPECT_FALSE(obj);
    EXPECT_FALSE(comp);
    EXPECT_FALSE(asBase);
    EXPECT_EQ(obj.get(), nullptr);
    EXPECT_TRUE(obj == nullptr);
    EXPECT_NE(obj.id(), 0u);  // still says what it pointed at

    e->scenes.Destroy(obj);  // destroying the dead does nothing
    e->scenes.Destroy(comp);
    e.Frames(1);
    EXPECT_EQ(j.Count("r:OnDestroy"), 1);
}

TEST(Handle, IdsAreUniqueAcrossEngines) {
    Handle<GameObject> x;
    std::uint64_t xId = 0;
    {
        TestEngine a;
        x = &a->scenes.CreateGameObject("x");
        xId = x->GetInstanceID();
    }
    EXPECT_FALSE(x);  // its engine took it along
    TestEngine b;
    GameObject& y = b->scenes.CreateGameObject("y");
    EXPECT_NE(y.GetInstanceID(), xId);
    EXPECT_FALSE(x == Handle<GameObject>(&y));
}

// What the game keeps in statics across scene changes.
struct Statics {
    static inline Handle<GameObject> block;
    static inline Handle<Recorder> recorder;
    static inline std::vector<Handle<GameObject>> blocks;
};

class Keeper : public Singleton<Keeper> {
  public:
    int* steps = nullptr;

  protected:
    void Start() override { StartCoroutine(Tick()); }
    Routine Tick() {
        for (;;) {
            if (steps) ++*steps;  // touches `this` every frame
            co_await WaitForNextFrame{};
        }
    }
};

TEST(Handle, SceneReplacementLeavesNoDanglingReferences) {
    Journal j;
    TestEngine e;
    int steps = 0;
    e->scenes.RegisterScene("Game", "vexlo/GameLevel/Game", [&](Scene& s) {
        GameObject& root = s.CreateGameObject("all_game");
        root.AddComponent<Keeper>().steps = &steps;
        for (int i = 0; i < 5; ++i) {
            GameObject& b = root.CreateChild(std::to_string(i));
            b.tag = "Game";
            Statics::blocks.emplace_back(&b);
        }
        Statics::block = root.FindChild("0");
        Statics::recorder = &AddRecorder(root, j, "root");
    });
    e->scenes.RegisterScene("Menu", "vexlo/GameLevel/MainMenu",
                            [](Scene& s) { s.CreateGameObject("all_mainMenu"); });

    e->scenes.LoadScene("Game");
    e.Frames(3);
    ASSERT_GT(steps, 0);
    ASSERT_TRUE(Keeper::IsInstance());
    // A tween and a routine-owning singleton are alive when the scene goes away mid-frame.
    bool tweenDone = false;
    e->tweener.MoveTo(Statics::block, {.x = 5, .time = 1, .onComplete = [&] { tweenDone = true; }});
    Statics::recorder->onUpdate = [](Recorder& r) { r.engine().scenes.LoadScene("Menu"); };
    e.Frames(1);

    const int stepsAtReplace = steps;
    EXPECT_FALSE(Statics::block);
    EXPECT_FALSE(Statics::recorder);
    for (const auto& b : Statics::blocks) EXPECT_FALSE(b);
    EXPECT_FALSE(Keeper::IsInstance());
    // Everything the game may do with the stale statics stays safe.
    for (const auto& b : Statics::blocks) e->scenes.Destroy(b);
    e->scenes.Destroy(Statics::recorder);
    EXPECT_EQ(Statics::block.get(), nullptr);
    e.Frames(60);
    EXPECT_EQ(steps, stepsAtReplace);  // the routine died with its component
    EXPECT_FALSE(tweenDone);
    EXPECT_EQ(e->tweener.Count(), 0u);
    EXPECT_NE(e->scenes.Find("all_mainMenu"), nullptr);
    Statics::blocks.clear();
}

}  // namespace
}  // namespace vexlo::platform
