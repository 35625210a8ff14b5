// Lifecycle order with a recording component: creation, activation, passes, objects created and
// destroyed mid-frame, end-of-frame destruction and the fixed step.
#include <gtest/gtest.h>

#include "platform/scene/SceneManager.h"
#include "support/EngineTestSupport.h"

namespace vexlo::platform {
namespace {

using testing::AddRecorder;
using testing::Journal;
using testing::Recorder;
using testing::TestEngine;
using Lines = std::vector<std::string>;

TEST(Lifecycle, LiveAddAwakesAtOnceAndStartsBeforeFirstUpdate) {
    Journal j;
    TestEngine e;
    GameObject& o = e->scenes.CreateGameObject("o");
    AddRecorder(o, j, "a");
    // No frame has run yet: adding to an active object outside a batch or scene build delivers
    // both calls before AddRecorder returns.
    EXPECT_EQ(j.Of("a"), (Lines{"Awake", "OnEnable"}));
    e.Frames(2);
    EXPECT_EQ(j.Of("a"), (Lines{"Awake", "OnEnable", "Start", "Update", "LateUpdate", "Update",
                                "LateUpdate"}));
}

TEST(Lifecycle, PassesGoParentBeforeChildAndComponentsInAddOrder) {
    Journal j;
    TestEngine e;
    GameObject& parent = e->scenes.CreateGameObject("parent");
    GameObject& child = parent.CreateChild("child");
    // The child's recorder is added before the parent's, so the expected order can come only from
    // the hierarchy and not from the time of adding.
    AddRecorder(child, j, "child");
    AddRecorder(parent, j, "p1");
    AddRecorder(parent, j, "p2");
    // Drops the Awake and OnEnable lines, which were written in the order of adding.
    j.Clear();
    e.Frames(1);
    EXPECT_EQ(j.lines,
              (Lines{"p1:Start", "p2:Start", "child:Start", "p1:Update", "p2:Update",
                     "child:Update", "p1:LateUpdate", "p2:LateUpdate", "child:LateUpdate"}));
}

TEST(Lifecycle, SceneBuildAwakensAfterTheBuilderSetFields) {
    Journal j;
    TestEngine e;
    std::string seenInAwake;
    e->scenes.RegisterScene("S", "x/S", [&](Scene& s) {
        auto& r = AddRecorder(s.CreateGameObject("o"), j, "unset");
        // Hook and label are set after the component was added. An Awake run during the add would
        // miss the hook and leave seenInAwake empty.
        r.onAwake = [&](Recorder& self) { seenInAwake = self.label; };
        r.label = "set-by-builder";
        EXPECT_TRUE(j.lines.empty());  // nothing awake while building
    });
    e->scenes.LoadScene("S");
    e.Frames(1);
    EXPECT_EQ(seenInAwake, "set-by-builder");
}

TEST(Lifecycle, InactiveObjectsAwakeOnFirstActivation) {
    Journal j;
    TestEngine e;
    GameObject& parent = e->scenes.CreateGameObject("parent");
    // Switched off before the child exists, so the recorder is added to an object that is inactive
    // only through its parent.
    parent.SetActive(false);
    GameObject& child = parent.CreateChild("child");
    AddRecorder(child, j, "c");
    e.Frames(1);
    EXPECT_TRUE(j.lines.empty());
    // The child's own flag stays on; what holds back its Awake is the state of the whole chain
    // above it.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());

    parent.SetActive(true);
    EXPECT_EQ(j.Of("c"), (Lines{"Awake", "OnEnable"}));
    // Switching off and on before any frame repeats OnDisable and OnEnable but not Awake, and the
    // pending Start still runs just once.
    parent.SetActive(false);
    parent.SetActive(true);
    e.Frames(1);
    EXPECT_EQ(j.Of("c"), (Lines{"Awake", "OnEnable", "OnDisable", "OnEnable", "Start", "Update",
                                "LateUpdate"}));
}

TEST(Lifecycle, DisabledComponentAwakesButWaitsForEnable) {
    Journal j;
    TestEngine e;
    GameObject& o = e->scenes.CreateGameObject("o");
    {
        // Holds back Awake and OnEnable until the scope closes, so SetEnabled(false) comes first.
        // Without the batch, OnEnable would already have run inside AddRecorder, as for any live
        // add.
        Lifecycle::Batch batch(e->lifecycle());
        AddRecorder(o, j, "r").SetEnabled(false);
    }
    e.Frames(1);
    EXPECT_EQ(j.Of("r"), (Lines{"Awake"}));
    // Enabling picks up where the component stopped: OnEnable now, Start in the next frame, and no
    // second Awake.
    o.GetComponent<Recorder>()->SetEnabled(true);
    e.Frames(1);
    EXPECT_EQ(j.Of("r"), (Lines{"Awake", "OnEnable", "Start", "Update", "LateUpdate"}));
}

TEST(Lifecycle, ObjectCreatedDuringUpdateStartsBeforeTheDrawAndUpdatesFromTheNextFrame) {
    Journal j;
    TestEngine e;
    GameObject& spawner = e->scenes.CreateGameObject("spawner");
    auto& r = AddRecorder(spawner, j, "spawner");
    r.onUpdate = [&](Recorder& self) {
        // Spawns in frame 1 only. A second object in frame 2 would write under the same label and
        // spoil the exact list below.
        if (self.engine().time.frameCount != 1) return;
        GameObject& n = self.engine().scenes.CreateGameObject("new");
        AddRecorder(n, j, "new");
    };
    e.Frames(1);
    // Started before the frame is drawn, but no Update or LateUpdate yet.
    EXPECT_EQ(j.Of("new"), (Lines{"Awake", "OnEnable", "Start"}));
    e.Frames(1);
    EXPECT_EQ(j.Of("new"), (Lines{"Awake", "OnEnable", "Start", "Update", "LateUpdate"}));
}

TEST(Lifecycle, DestroyedMidFrameGetsNoMoreCallsAndGoesAtTheEnd) {
    Journal j;
    TestEngine e;
    GameObject& killer = e->scenes.CreateGameObject("killer");
    // Created after the killer, so its turn in the Update pass comes later and the request made
    // there still stops its Update in that same frame.
    GameObject& victim = e->scenes.CreateGameObject("victim");
    GameObject& child = victim.CreateChild("child");
    AddRecorder(killer, j, "killer");
    AddRecorder(victim, j, "victim");
    AddRecorder(child, j, "child");
    e.Frames(1);
    j.Clear();

    // Handles, because the references to victim and child dangle once the frame has ended.
    Handle<GameObject> victimHandle = &victim;
    Handle<GameObject> childHandle = &child;
    bool aliveInLateUpdate = false;
    killer.GetComponent<Recorder>()->onUpdate = [&](Recorder& self) {
        self.engine().scenes.Destroy(victimHandle);
    };
    killer.GetComponent<Recorder>()->onLateUpdate = [&](Recorder&) {
        aliveInLateUpdate = static_cast<bool>(victimHandle);
    };
    e.Frames(1);
    EXPECT_TRUE(aliveInLateUpdate);  // still there until the end of the frame
    EXPECT_FALSE(victimHandle);
    EXPECT_FALSE(childHandle);
    // The victims got no Update after the request; OnDisable for the batch, then OnDestroy.
    EXPECT_EQ(j.lines, (Lines{"killer:Update", "killer:LateUpdate", "victim:OnDisable",
                              "child:OnDisable", "victim:OnDestroy", "child:OnDestroy"}));
}

TEST(Lifecycle, DestroyingAComponentKeepsItsObject) {
    Journal j;
    TestEngine e;
    GameObject& o = e->scenes.CreateGameObject("o");
    Recorder& a = AddRecorder(o, j, "a");
    AddRecorder(o, j, "b");
    e->scenes.Destroy(&a);
    // The reference is still valid here, since the first request only marks the component until
    // the frame ends. After the frame below it must not be used.
    e->scenes.Destroy(&a);  // twice: one destruction
    e.Frames(1);
    EXPECT_EQ(j.Count("a:OnDestroy"), 1);
    ASSERT_EQ(o.GetComponents<Recorder>().size(), 1u);
    EXPECT_EQ(o.GetComponent<Recorder>()->label, "b");
}

TEST(Lifecycle, NeverAwokenComponentsGetNoOnDestroy) {
    Journal j;
    TestEngine e;
    GameObject& o = e->scenes.CreateGameObject("o");
    // Inactive before the recorder is added, so Awake never runs and there is no OnDestroy or
    // OnDisable to pair with it.
    o.SetActive(false);
    AddRecorder(o, j, "r");
    e->scenes.Destroy(&o);
    e.Frames(1);
    EXPECT_TRUE(j.lines.empty());
}

TEST(Lifecycle, ChildMovedUnderADoomedParentGoesWithIt) {
    Journal j;
    TestEngine e;
    GameObject& doomed = e->scenes.CreateGameObject("doomed");
    GameObject& mover = e->scenes.CreateGameObject("mover");
    AddRecorder(mover, j, "mover");
    Handle<GameObject> moverHandle = &mover;
    // The request comes before the move, at a time when mover is no child of doomed, so its fate
    // is decided by where it stands when the frame ends.
    e->scenes.Destroy(&doomed);
    mover.SetParent(&doomed);
    e.Frames(1);
    EXPECT_FALSE(moverHandle);
    EXPECT_TRUE(j.Has("mover:OnDestroy"));
}

// Taken out of a doomed parent before the frame ends, a child lives on: found, updated and freed
// later like any object; its own doomed child still goes.
TEST(Lifecycle, ChildMovedOutOfADoomedParentLivesOn) {
    Journal j;
    TestEngine e;
    GameObject& doomed = e->scenes.CreateGameObject("doomed");
    // Builds the chain doomed > saved > dropped, so one request covers saved only through its
    // parent while dropped also gets one of its own.
    GameObject& saved = e->scenes.CreateGameObject("saved", &doomed);
    GameObject& dropped = e->scenes.CreateGameObject("dropped", &saved);
    AddRecorder(saved, j, "saved");
    e.Frames(1);
    const Handle<GameObject> savedHandle = &saved;
    const Handle<GameObject> droppedHandle = &dropped;
    e->scenes.Destroy(&dropped);
    e->scenes.Destroy(&doomed);
    // Moving to the root lifts the doom that came from the parent. The request made on dropped
    // itself stays, though dropped moves along with saved.
    saved.SetParent(nullptr);
    EXPECT_FALSE(saved.IsDestroyRequested());
    EXPECT_TRUE(dropped.IsDestroyRequested());
    // Removes frame 1's entries, so the Update found below must come from the frame after the
    // rescue.
    j.lines.clear();
    e.Frames(1);
    // Stops the test here if saved was freed, since the lines below use the reference directly.
    ASSERT_TRUE(savedHandle);
    EXPECT_FALSE(droppedHandle);
    EXPECT_EQ(e->scenes.Find("saved"), &saved);
    EXPECT_TRUE(j.Has("saved:Update"));
    EXPECT_FALSE(j.Has("saved:OnDestroy"));
    e->scenes.Destroy(&saved);
    e.Frames(1);
    EXPECT_FALSE(savedHandle);
}

TEST(Lifecycle, FixedUpdateFollowsScaledTimeAfterStart) {
    Journal j;
    TestEngine e(0.05);
    GameObject& o = e->scenes.CreateGameObject("o");
    AddRecorder(o, j, "r").recordFixed = true;
    e.Frames(1);  // 0.05 s: Start, then the two fixed steps that are due
    // Index 2 follows Awake at 0 and OnEnable at 1, so Start came ahead of both fixed steps.
    EXPECT_EQ(j.IndexOf("r:Start"), 2);
    EXPECT_EQ(j.Count("r:FixedUpdate"), 2);
    e.Frames(1);  // 0.10 s in total: five steps of 0.02, of which three fall in this frame
    EXPECT_EQ(j.Count("r:FixedUpdate"), 5);
    e->time.timeScale = 0;
    // 0.25 s pass on the clock, yet no step becomes due while scaled time stands at 0.10.
    e.Frames(5);
    EXPECT_EQ(j.Count("r:FixedUpdate"), 5);
    e->time.timeScale = 1;
    e.Frames(2);
    // Two frames bring scaled time from 0.10 to 0.20, ten steps of 0.02 in all. The paused time is
    // not made up; that would have added steps.
    EXPECT_EQ(j.Count("r:FixedUpdate"), 10);
}

TEST(Lifecycle, DeltaTimeDuringFixedStepIsTheFixedStep) {
    Journal j;
    TestEngine e(0.05);
    GameObject& o = e->scenes.CreateGameObject("o");
    float seen = 0;
    // Reads the value from inside a fixed step; the check after the frames shows that deltaTime is
    // back to the frame's own length.
    AddRecorder(o, j, "r").onFixedUpdate = [&](Recorder& r) { seen = r.engine().time.deltaTime; };
    e.Frames(2);
    EXPECT_FLOAT_EQ(seen, 0.02f);
    EXPECT_FLOAT_EQ(e->time.deltaTime, 0.05f);
}

TEST(Lifecycle, PassesFollowTheHierarchyAsItChanges) {
    Journal j;
    TestEngine e;
    GameObject& a = e->scenes.CreateGameObject("a");
    GameObject& b = e->scenes.CreateGameObject("b");
    GameObject& c = e->scenes.CreateGameObject("c");
    for (GameObject* o : {&a, &b, &c}) AddRecorder(*o, j, o->name);
    e.Frames(1);
    // Runs one frame and returns the labels in Update order. Each call advances the engine, so a
    // hierarchy change made before it must show in that very frame.
    auto updates = [&] {
        j.Clear();
        e.Frames(1);
        Lines out;
        for (const auto& line : j.lines) {
            // The colon matters: "a:LateUpdate" ends with "Update" too, but not with ":Update".
            if (line.ends_with(":Update")) out.push_back(line.substr(0, line.find(':')));
        }
        return out;
    };
    EXPECT_EQ(updates(), (Lines{"a", "b", "c"}));
    // Sibling order among the roots decides the pass order, not the order of creation.
    c.SetAsFirstSibling();
    EXPECT_EQ(updates(), (Lines{"c", "a", "b"}));
    a.SetParent(&b);  // a child comes after its parent
    EXPECT_EQ(updates(), (Lines{"c", "b", "a"}));
    b.SetActive(false);  // and goes with it
    EXPECT_EQ(updates(), (Lines{"c"}));
    b.SetActive(true);
    // Switching b back on returns it and its child to their place in the hierarchy, not to the end
    // of the pass.
    EXPECT_EQ(updates(), (Lines{"c", "b", "a"}));
}

// No per-frame callback of its own.
class Quiet : public Clonable<Quiet> {};

TEST(Lifecycle, ClassesWithoutAPerFrameCallbackAreLeftOutOfThatPass) {
    Journal j;
    TestEngine e;
    GameObject& o = e->scenes.CreateGameObject("o");
    Quiet& quiet = o.AddComponent<Quiet>();
    AddRecorder(o, j, "r");
    EnabledRegistry& enabled = e->lifecycle().enabled();
    using Pass = EnabledRegistry::Pass;
    // Quiet is counted along with the recorder until a first call shows that its class has no
    // Update.
    EXPECT_EQ(enabled.CountInPass(Pass::Update), 2u);  // not known before its first call
    e.Frames(2);
    EXPECT_EQ(enabled.CountInPass(Pass::Update), 1u);
    EXPECT_EQ(enabled.CountInPass(Pass::LateUpdate), 1u);
    EXPECT_EQ(enabled.CountInPass(Pass::FixedUpdate), 1u);  // the recorder has one
    // Switched off and on again, it stays out; the recorder comes back.
    quiet.SetEnabled(false);
    // Deactivating the object takes out the recorder as well, which brings the count from 1 to 0.
    o.SetActive(false);
    EXPECT_EQ(enabled.CountInPass(Pass::Update), 0u);
    o.SetActive(true);
    quiet.SetEnabled(true);
    // Still 1 with both enabled: what was learned about Quiet's class outlasts being disabled, so
    // it is not tried again.
    EXPECT_EQ(enabled.CountInPass(Pass::Update), 1u);
    j.Clear();
    e.Frames(1);
    EXPECT_EQ(j.Count("r:Update"), 1);
    // The kinds list only what is enabled, in pass order.
    GameObject& other = e->scenes.CreateGameObject("other");
    Recorder& second = AddRecorder(other, j, "second");
    // Copies the current list into a vector on each call, so every check below sees the registry
    // as it is at that moment.
    auto recorders = [&] {
        std::vector<const Recorder*> out;
        for (Recorder* r : enabled.Of<Recorder>()) out.push_back(r);
        return out;
    };
    EXPECT_EQ(recorders().size(), 2u);
    second.SetEnabled(false);
    EXPECT_EQ(recorders().size(), 1u);
    second.SetEnabled(true);
    // Takes the first recorder and quiet together, as both sit on this object. They leave the
    // lists once the frame has freed them, so quiet must not be used after it.
    e->scenes.Destroy(&o);
    e.Frames(1);
    ASSERT_EQ(recorders().size(), 1u);
    EXPECT_EQ(recorders()[0], &second);
    EXPECT_TRUE(enabled.Of<Quiet>().empty());
}

}  // namespace
}  // namespace vexlo::platform
