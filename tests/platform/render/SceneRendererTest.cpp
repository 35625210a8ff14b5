// Draw order: sorting layer, then sortingOrder, then distance from the camera, then hierarchy;
// cameras by depth, overlays last; what is off, inactive or doomed is not drawn.
#include <gtest/gtest.h>

#include "platform/os/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneRenderer.h"
#include "platform/scene/SceneManager.h"
#include "support/EngineTestSupport.h"

namespace vexlo::platform {
namespace {

using testing::TestEngine;
using Lines = std::vector<std::string>;

// Counts nothing but the clear colour; renderers below record themselves.
class NullGraphics final : public Graphics {
  public:
    // Holds the colour of the latest Clear only. A second camera that also cleared would overwrite
    // it, which is how the tests notice one clear too many.
    Color cleared = Color::Clear();
    Vector2 ScreenSize() const override { return {720, 1280}; }
    void Clear(Color c) override { cleared = c; }
    void DrawSprite(const Sprite&, const Quad&, Color, const UvRect&) override {}
    void FillQuad(const Quad&, Color) override {}
    void DrawText(std::string_view, const TextStyle&, const ScreenRect&) override {}
    Vector2 MeasureText(std::string_view, const TextStyle&, float) override { return {}; }
};

// A renderer that draws nothing and instead appends a line with its camera and object name, so the
// order of the lines is the draw order. A null camera marks the overlay pass and is written as
// "ui:".
class Mark : public Clonable<Mark, Renderer> {
  public:
    explicit Mark(Lines* out = nullptr, bool overlay = false) : out_(out), overlay_(overlay) {}
    bool IsOverlay() const override { return overlay_; }
    void Render(Graphics&, const Camera* camera) const override {
        out_->push_back((camera ? camera->name() + ":" : std::string("ui:")) + name());
    }

  private:
    // Not owned: it points at the test's own list, and Render writes through it, so a Mark that
    // gets drawn must be given a list.
    Lines* out_;
    bool overlay_;
};

struct OrderFixture : testing::CameraScene {
    Lines drawn;
    SceneRenderer renderer;
    NullGraphics g;

    // "cam" is the name that shows up as the prefix in the expected lines.
    OrderFixture() : CameraScene(0.02, "cam") {}
    // Every Mark made here writes to the same list, which is what lets the tests compare the order
    // across objects.
    Mark& Add(const char* name, int order = 0, Vector3 at = {}, GameObject* parent = nullptr,
              const char* layer = SortingLayers::kDefault, bool overlay = false) {
        Mark& m = Object(name, at, parent).AddComponent<Mark>(&drawn, overlay);
        m.sortingOrder = order;
        m.sortingLayerName = layer;
        return m;
    }
    // Empties the list first, so a test can change something and draw again without seeing old
    // lines. It calls the renderer directly and runs no engine frame in between.
    Lines Draw() {
        drawn.clear();
        renderer.Draw(*e, g);
        return drawn;
    }
};

TEST(SceneRenderer, OrdersByLayerThenOrderThenDepthThenHierarchy) {
    OrderFixture f;
    // Layers are listed from back to front. "bg" is drawn first despite its sortingOrder of 50,
    // because the order only counts within one layer.
    f.renderer.layers = SortingLayers({"Background", "Default", "Front"});
    Mark& board = f.Add("board");
    f.Add("child", 0, {}, &board.gameObject());
    f.Add("later");
    f.Add("behind", -1);
    f.Add("front", 0, {}, nullptr, "Front");
    f.Add("bg", 50, {}, nullptr, "Background");
    f.Add("near", 0, {0, 0, -0.02f});  // closer to the camera than the board
    f.Add("far", 0, {0, 0, 1});
    // Among the marks with equal layer and order, the farthest from the camera at z -10 goes
    // first: "far" at 11, then "board", "child" and "later" at 10, then "near" at 9.98. The three
    // at equal distance fall back to hierarchy order, a parent before its child.
    EXPECT_EQ(f.Draw(), (Lines{"cam:bg", "cam:behind", "cam:far", "cam:board", "cam:child",
                               "cam:later", "cam:near", "cam:front"}));
}

TEST(SceneRenderer, SkipsWhatIsOffAndDrawsOverlaysLast) {
    OrderFixture f;
    Mark& hidden = f.Add("hidden");
    Mark& off = f.Add("off");
    Mark& doomed = f.Add("doomed");
    f.Add("shown");
    // The order of -100 would put this first among world renderers; being an overlay, it still
    // comes last.
    f.Add("hud", -100, {}, nullptr, SortingLayers::kDefault, true);
    Mark& inactiveParent = f.Add("parent");
    f.Add("kid", 0, {}, &inactiveParent.gameObject());
    hidden.gameObject().SetActive(false);
    off.SetEnabled(false);
    // Only the parent is switched off, yet "kid" must vanish too, since an object counts as active
    // only when its ancestors are.
    inactiveParent.gameObject().SetActive(false);
    f.e->scenes.Destroy(&doomed.gameObject());  // between frames: gone at once
    EXPECT_EQ(f.Draw(), (Lines{"cam:shown", "ui:hud"}));
}

TEST(SceneRenderer, CamerasDrawByDepthAndTheLowestClears) {
    OrderFixture f;
    f.cam->backgroundColor = {0.2f, 0.3f, 0.4f, 1};
    GameObject& second = f.e->scenes.CreateGameObject("top");
    Camera& top = second.AddComponent<Camera>();
    top.depth = 5;
    top.backgroundColor = Color::Red();
    f.Add("a");
    // Each camera draws the whole world, so the single mark appears once per camera, the lower
    // depth first.
    EXPECT_EQ(f.Draw(), (Lines{"cam:a", "top:a"}));
    EXPECT_EQ(f.g.cleared, (Color{0.2f, 0.3f, 0.4f, 1}));
    // Depth 10 now lies above the other camera's 5. Both the drawing order and the camera that
    // clears must swap, so neither may depend on creation order.
    f.cam->depth = 10;
    EXPECT_EQ(f.Draw(), (Lines{"top:a", "cam:a"}));
    EXPECT_EQ(f.g.cleared, Color::Red());
}

TEST(SceneRenderer, NoCameraStillClearsAndDrawsOverlays) {
    TestEngine e;
    Lines drawn;
    GameObject& o = e->scenes.CreateGameObject("hud");
    o.AddComponent<Mark>(&drawn, true);
    GameObject& w = e->scenes.CreateGameObject("world");
    w.AddComponent<Mark>(&drawn, false);
    SceneRenderer r;
    NullGraphics g;
    r.Draw(*e, g);
    // World renderers are drawn through a camera, so without one only the overlay is left. The
    // screen is still cleared, with a fixed fallback colour, so no old picture stays behind it.
    EXPECT_EQ(drawn, (Lines{"ui:hud"}));
    EXPECT_EQ(g.cleared, SceneRenderer::kNoCameraColor);
}

TEST(SceneRenderer, UnknownLayerSortsAsDefaultAndIsLoggedOnce) {
    // Has to exist before the first unknown lookup, because that is the one that writes the line.
    Log::Capture log;
    SortingLayers layers({"Back"});
    EXPECT_EQ(layers.OrderOf("Default"), 0);
    EXPECT_EQ(layers.OrderOf("Back"), 1);  // "Default" put first when not listed
    EXPECT_EQ(layers.OrderOf("Nope"), 0);
    // The repeated lookup is deliberate: the count of 1 below shows that the second one stays
    // silent.
    EXPECT_EQ(layers.OrderOf("Nope"), 0);
    EXPECT_EQ(log.Count("Unknown sorting layer Nope"), 1u);
    // Adding a name already listed changes nothing and does not move it, while a new name goes to
    // the end, in front of the others.
    layers.Add("Back");
    layers.Add("Top");
    EXPECT_EQ(layers.names(), (std::vector<std::string>{"Default", "Back", "Top"}));
}

}  // namespace
}  // namespace vexlo::platform
