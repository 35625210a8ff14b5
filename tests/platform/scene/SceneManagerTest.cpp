// Scene loads (single, additive, async, unload, survivors), lookups, templates and clones.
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

// Registers scenes "A" and "B" whose builders make one object named after the scene, with a
// recorder, and an inactive subtree "hidden/deep".
void RegisterAB(Engine& e, Journal& j) {
    // The builders keep j by reference and run later, when a load is carried out, so the Journal
    // must outlive the engine. Tests that call this declare j before e, and locals are destroyed
    // in reverse order.
    for (const char* name : {"A", "B"}) {
        e.scenes.RegisterScene(name, std::string("vexlo/GameLevel/") + name, [&j, name](Scene& s) {
            GameObject& root = s.CreateGameObject(std::string("root") + name);
            AddRecorder(root, j, name);
            GameObject& hidden = root.CreateChild(std::string("hidden") + name);
            hidden.SetActive(false);
            hidden.CreateChild(std::string("deep") + name);
        });
    }
}

TEST(SceneManager, LoadBuildsAtTheEndOfTheFrameAndFindsInactiveObjects) {
    Journal j;
    TestEngine e;
    RegisterAB(*e, j);
    // True only means that the name was known and the request taken; the scene is built during the
    // next frame.
    ASSERT_TRUE(e->scenes.LoadScene("A"));
    EXPECT_EQ(e->scenes.sceneCount(), 0);  // never inside the caller
    e.Frames(1);
    ASSERT_EQ(e->scenes.sceneCount(), 1);
    EXPECT_EQ(e->scenes.GetActiveScene()->name(), "A");
    EXPECT_NE(e->scenes.Find("rootA"), nullptr);
    GameObject* deep = e->scenes.Find("deepA");  // under an inactive parent
    ASSERT_NE(deep, nullptr);
    EXPECT_FALSE(deep->activeInHierarchy());
    EXPECT_EQ(e->scenes.Find("nothing"), nullptr);
    EXPECT_EQ(j.Of("A"), (Lines{"Awake", "OnEnable", "Start"}));  // started before it is drawn
}

TEST(SceneManager, SingleLoadReplacesScenesAndKeepsSurvivors) {
    Journal j;
    TestEngine e;
    RegisterAB(*e, j);
    e->scenes.LoadScene("A");
    e.Frames(1);
    // Made at run time, keeper lands in the active scene A and would go down with it, so
    // DontDestroyOnLoad has to be called before the next single load.
    GameObject& keeper = e->scenes.CreateGameObject("keeper");
    AddRecorder(keeper, j, "keeper");
    keeper.DontDestroyOnLoad();
    // A handle turns false once its object is destroyed, so it can be tested after the load, where
    // a raw pointer would dangle.
    Handle<GameObject> rootA = e->scenes.Find("rootA");
    e.Frames(1);
    j.Clear();

    e->scenes.LoadScene("vexlo/GameLevel/B");  // by path
    e.Frames(1);
    EXPECT_FALSE(rootA);
    // keeper is still alive, yet the count is 1: whatever holds the survivors is not counted as a
    // loaded scene.
    EXPECT_EQ(e->scenes.sceneCount(), 1);
    EXPECT_EQ(e->scenes.GetActiveScene()->name(), "B");
    EXPECT_NE(e->scenes.Find("keeper"), nullptr);
    EXPECT_NE(e->scenes.Find("rootB"), nullptr);
    // The old scene is gone before the new one wakes up.
    EXPECT_LT(j.IndexOf("A:OnDestroy"), j.IndexOf("B:Awake"));
    EXPECT_FALSE(j.Has("keeper:OnDestroy"));
}

TEST(SceneManager, LoadDuringAFrameTakesEffectAtItsEnd) {
    Journal j;
    TestEngine e;
    RegisterAB(*e, j);
    e->scenes.LoadScene("A");
    e.Frames(1);
    // Starts as true so that the test fails if the callback is not run, since only the callback
    // can set it to false.
    bool foundDuringUpdate = true;
    e->scenes.Find("rootA")->GetComponent<Recorder>()->onUpdate = [&](Recorder& r) {
        // The request and the lookup share one callback, so a builder that ran inside LoadScene
        // would make rootB visible here and fail the test.
        r.engine().scenes.LoadScene("B", LoadSceneMode::Additive);
        foundDuringUpdate = r.engine().scenes.Find("rootB") != nullptr;
    };
    e.Frames(1);
    EXPECT_FALSE(foundDuringUpdate);
    EXPECT_NE(e->scenes.Find("rootB"), nullptr);
}

TEST(SceneManager, AdditiveLoadKeepsBothAndTheActiveScene) {
    Journal j;
    TestEngine e;
    RegisterAB(*e, j);
    e->scenes.LoadScene("A");
    // Both requests wait for the same frame and are carried out in order: the single load of A,
    // then B beside it. In the opposite order A would replace B.
    e->scenes.LoadScene("B", LoadSceneMode::Additive);
    e.Frames(1);
    ASSERT_EQ(e->scenes.sceneCount(), 2);
    EXPECT_EQ(e->scenes.GetActiveScene()->name(), "A");
    EXPECT_NE(e->scenes.Find("rootA"), nullptr);
    EXPECT_NE(e->scenes.Find("rootB"), nullptr);
    // New runtime objects go to the active scene.
    EXPECT_EQ(&e->scenes.CreateGameObject("n").scene(), e->scenes.GetSceneByName("A"));

    // Unloading the active scene hands that role to the one that remains, so B is active after the
    // frame.
    ASSERT_TRUE(e->scenes.UnloadScene("A"));
    e.Frames(1);
    EXPECT_EQ(e->scenes.sceneCount(), 1);
    EXPECT_EQ(e->scenes.GetActiveScene()->name(), "B");
    EXPECT_EQ(e->scenes.Find("rootA"), nullptr);
    EXPECT_TRUE(j.Has("A:OnDestroy"));
}

TEST(SceneManager, AsyncLoadCompletesOverFramesWithProgress) {
    Journal j;
    TestEngine e;
    RegisterAB(*e, j);
    e->scenes.LoadScene("A");
    e.Frames(1);
    // Spreads an async load over three frames: progress reads 1/3, then 2/3, and reaches 1 in the
    // frame that swaps the scenes.
    e->scenes.SetAsyncLoadFrames(3);
    int completed = 0;
    auto op = e->scenes.LoadSceneAsync("vexlo/GameLevel/B");
    ASSERT_NE(op, nullptr);
    // The callback can be attached after the call because the load does not finish inside
    // LoadSceneAsync. isDone is already true when the callback runs.
    op->completed = [&](AsyncOperation& o) {
        ++completed;
        EXPECT_TRUE(o.isDone);
    };
    EXPECT_FLOAT_EQ(op->progress, 0.0f);
    e.Frames(1);
    EXPECT_NEAR(op->progress, 1.0 / 3, 1e-5);
    EXPECT_FALSE(op->isDone);
    EXPECT_NE(e->scenes.Find("rootA"), nullptr);
    e.Frames(1);
    EXPECT_NEAR(op->progress, 2.0 / 3, 1e-5);
    e.Frames(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(e->scenes.Find("rootA"), nullptr);
    EXPECT_NE(e->scenes.Find("rootB"), nullptr);
    e.Frames(2);
    EXPECT_EQ(completed, 1);
}

TEST(SceneManager, UnknownNamesLogAndGiveNone) {
    TestEngine e;
    Log::Capture log;
    // A refused request gives false from LoadScene and UnloadScene, and null from LoadSceneAsync
    // and Instantiate. The log must contain the name as the caller passed it.
    EXPECT_FALSE(e->scenes.LoadScene("Nowhere"));
    EXPECT_EQ(e->scenes.LoadSceneAsync("vexlo/GameLevel/Nowhere"), nullptr);
    EXPECT_FALSE(e->scenes.UnloadScene("Elsewhere"));
    EXPECT_EQ(e->scenes.Instantiate("vexlo/sprite/blocks9"), nullptr);
    EXPECT_TRUE(log.Contains("Nowhere"));
    EXPECT_TRUE(log.Contains("vexlo/GameLevel/Nowhere"));
    EXPECT_TRUE(log.Contains("Elsewhere"));
    EXPECT_TRUE(log.Contains("vexlo/sprite/blocks9"));
    e.Frames(1);
}

TEST(SceneManager, TemplatesBuildUnderTheParentAndAwakeWhenBuilt) {
    Journal j;
    TestEngine e;
    std::string labelInAwake;
    e->scenes.RegisterTemplate("vexlo/sprite/blocks1", [&](GameObject& root) {
        // The callback and the label "tpl" are set after the component is added, and both count
        // only because Awake is held back until the builder returns. If adding the component woke
        // it at once, the callback would be missed and labelInAwake would stay empty.
        auto& r = AddRecorder(root, j, "before");
        r.onAwake = [&](Recorder& self) { labelInAwake = self.label; };
        r.label = "tpl";
        root.transform().localPosition = {1, 2, 0};
        root.CreateChild("shape");
    });
    GameObject& parent = e->scenes.CreateGameObject("container");
    parent.transform().localPosition = {10, 0, 0};
    GameObject* a = e->scenes.Instantiate("vexlo/sprite/blocks1", &parent);
    GameObject* b = e->scenes.Instantiate("vexlo/sprite/blocks1");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->name, "blocks1");
    EXPECT_EQ(a->parent(), &parent);
    // The position set by the builder is local to the parent: (10, 0, 0) + (1, 2, 0) = (11, 2, 0).
    EXPECT_EQ(a->transform().position(), Vector3(11, 2, 0));
    EXPECT_NE(a->FindChild("shape"), nullptr);
    EXPECT_EQ(b->parent(), nullptr);
    EXPECT_EQ(labelInAwake, "tpl");
    EXPECT_EQ(j.Count("tpl:Awake"), 2);
}

// A component that points at a child of its own tree and at an outside object.
class Linker : public Clonable<Linker> {
  public:
    Handle<GameObject> inside;
    Handle<GameObject> outside;
    int value = 0;

  protected:
    // Runs on the copy once its fields are copied, when inside still refers to the original's
    // child; Remap swaps that for its counterpart in the copied tree. outside is not remapped and
    // goes on pointing at the shared object.
    void OnCloned(const CloneMap& map) override { inside = map.Remap(inside); }
};

TEST(SceneManager, InstantiateDeepCopiesALiveObject) {
    Journal j;
    TestEngine e;
    GameObject& world = e->scenes.CreateGameObject("world");
    GameObject& container = e->scenes.CreateGameObject("container");
    // The offset tells local from world placement: the copy keeps local (3, 4, 0), which puts it
    // at world (3, -1, 0) and not where the original stands.
    container.transform().localPosition = {0, -5, 0};
    GameObject& original = e->scenes.CreateGameObject("gridContainerori");
    original.tag = "Game";
    original.transform().localPosition = {3, 4, 0};
    GameObject& text = original.CreateChild("Text");
    GameObject& lock = original.CreateChild("lock");
    lock.SetActive(false);
    auto& link = original.AddComponent<Linker>();
    link.inside = &text;
    link.outside = &world;
    link.value = 7;
    AddRecorder(text, j, "text");

    GameObject* copy = e->scenes.Instantiate(original, &container);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->GetInstanceID(), original.GetInstanceID());
    EXPECT_EQ(copy->name, "gridContainerori");
    EXPECT_EQ(copy->tag, "Game");
    EXPECT_EQ(copy->parent(), &container);
    EXPECT_EQ(copy->transform().localPosition, Vector3(3, 4, 0));  // local kept under the parent
    ASSERT_EQ(copy->childCount(), 2);
    EXPECT_FALSE(copy->FindChild("lock")->activeSelf());
    auto* copiedLink = copy->GetComponent<Linker>();
    ASSERT_NE(copiedLink, nullptr);
    EXPECT_NE(copiedLink, &link);
    EXPECT_EQ(copiedLink->value, 7);
    EXPECT_EQ(copiedLink->inside.get(), copy->FindChild("Text"));
    EXPECT_EQ(copiedLink->outside.get(), &world);
    EXPECT_EQ(link.inside.get(), &text);  // the original is untouched
    EXPECT_EQ(j.Count("text:Awake"), 2);  // the copy woke up on its own

    // Without a parent the copy becomes a root and takes over the world position instead: text has
    // no local offset of its own, yet its copy stands at (3, 4, 0), as text does.
    GameObject* rootCopy = e->scenes.Instantiate(text);
    ASSERT_NE(rootCopy, nullptr);
    EXPECT_EQ(rootCopy->parent(), nullptr);
    EXPECT_EQ(rootCopy->transform().position(), text.transform().position());
}

// A copy put inside the tree it copies holds the tree as it was before the copy, once.
TEST(SceneManager, InstantiateUnderItsOwnDescendantCopiesTheTreeOnce) {
    TestEngine e;
    GameObject& panel = e->scenes.CreateGameObject("panel");
    GameObject& slot = panel.CreateChild("slot");
    slot.CreateChild("icon");
    // slot is at once the new parent and part of the tree being copied. If the copy were attached
    // before the tree had been read, it would meet itself below slot, and copiedSlot would have a
    // second child.
    GameObject* copy = e->scenes.Instantiate(panel, &slot);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parent(), &slot);
    ASSERT_EQ(copy->childCount(), 1);
    const GameObject* copiedSlot = copy->GetChild(0);
    EXPECT_EQ(copiedSlot->name, "slot");
    ASSERT_EQ(copiedSlot->childCount(), 1);
    EXPECT_EQ(copiedSlot->GetChild(0)->name, "icon");
    EXPECT_EQ(slot.childCount(), 2);  // its icon, then the copy
}

TEST(SceneManager, FindObjectOfTypeSkipsInactiveUnlessAskedAndSkipsDoomed) {
    Journal j;
    TestEngine e;
    GameObject& off = e->scenes.CreateGameObject("off");
    off.SetActive(false);
    AddRecorder(off, j, "off");
    EXPECT_EQ(e->scenes.FindObjectOfType<Recorder>(), nullptr);
    EXPECT_NE(e->scenes.FindObjectOfType<Recorder>(/*includeInactive=*/true), nullptr);
    GameObject& on = e->scenes.CreateGameObject("on");
    AddRecorder(on, j, "on");
    EXPECT_EQ(e->scenes.FindObjectOfType<Recorder>()->label, "on");
    // No frame is run after this: a destroyed object drops out of lookups at once, even when
    // inactive ones are asked for, so just the recorder on "off" is counted below.
    e->scenes.Destroy(&on);
    EXPECT_EQ(e->scenes.FindObjectOfType<Recorder>(), nullptr);
    EXPECT_EQ(e->scenes.Find("on"), nullptr);
    EXPECT_EQ(e->scenes.FindObjectsOfType<Recorder>(true).size(), 1u);
}

TEST(SceneManager, TagsAndChildPaths) {
    TestEngine e;
    GameObject& a = e->scenes.CreateGameObject("a");
    GameObject& b = a.CreateChild("b");
    GameObject& c = b.CreateChild("c");
    c.tag = "Game";
    // Each part of the path names a direct child of the one before, so "b/c" works from a while
    // plain "c", a grandchild, does not.
    EXPECT_EQ(a.FindChild("b/c"), &c);
    EXPECT_EQ(a.FindChild("c"), nullptr);
    EXPECT_EQ(e->scenes.FindWithTag("Game"), &c);
    EXPECT_EQ(e->scenes.FindGameObjectsWithTag("Game").size(), 1u);
    EXPECT_TRUE(c.CompareTag("Game"));

    GameObject& d = b.CreateChild("d");
    EXPECT_EQ(d.GetSiblingIndex(), 1);
    d.SetAsFirstSibling();
    EXPECT_EQ(b.GetChild(0), &d);
    EXPECT_EQ(c.GetSiblingIndex(), 1);
    // An index past the end is clamped: with two children, 99 puts d at index 1, the last place.
    d.SetSiblingIndex(99);
    EXPECT_EQ(b.GetChild(1), &d);
}

TEST(SceneManager, ReparentingUnderADescendantIsRefused) {
    TestEngine e;
    Log::Capture log;
    GameObject& a = e->scenes.CreateGameObject("a");
    GameObject& b = a.CreateChild("b");
    // b is already below a, so accepting this would close a loop of parents that a walk up to the
    // root could not leave. The call changes neither object and logs a's name in quotes.
    a.SetParent(&b);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(b.parent(), &a);
    EXPECT_TRUE(log.Contains("\"a\""));
}

}  // namespace
}  // namespace vexlo::platform
