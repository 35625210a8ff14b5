// The wrapped-picture helper of the drawing interface: how a scrolled, repeated picture is cut
// into pieces, checked on recorded calls and on a headless frame; and the two users of it, a
// tiled sprite and an image with a material.
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineTestSupport.h"
#include "support/SdlTestSupport.h"

namespace vexlo::platform {
namespace {

class RecordingGraphics final : public Graphics {
  public:
    struct Call {
        Quad quad;
        UvRect uv;
    };
    std::vector<Call> calls;
    Vector2 ScreenSize() const override { return {100, 100}; }
    void Clear(Color) override {}
    void DrawSprite(const Sprite&, const Quad& q, Color, const UvRect& uv) override {
        calls.push_back({q, uv});
    }
    void FillQuad(const Quad&, Color) override {}
    void DrawText(std::string_view, const TextStyle&, const ScreenRect&) override {}
    Vector2 MeasureText(std::string_view, const TextStyle&, float) override { return {}; }
};

TEST(Graphics, TiledPictureIsCutAtItsRepeats) {
    RecordingGraphics g;
    const Sprite s;
    g.DrawSpriteTiled(s, {0, 0, 100, 50}, Color::White(), {1, 1});  // offset 1 is offset 0
    ASSERT_EQ(g.calls.size(), 1u);
    EXPECT_FLOAT_EQ(g.calls[0].uv.u0, 0);
    EXPECT_FLOAT_EQ(g.calls[0].uv.u1, 1);
    EXPECT_FLOAT_EQ(g.calls[0].uv.v0, 0);
    EXPECT_FLOAT_EQ(g.calls[0].uv.v1, 1);

    g.calls.clear();
    g.DrawSpriteTiled(s, {0, 0, 100, 50}, Color::White(), {0.25f, 0});
    ASSERT_EQ(g.calls.size(), 2u);  // picture x 0.25..1, then 0..0.25
    EXPECT_FLOAT_EQ(g.calls[0].uv.u0, 0.25f);
    EXPECT_FLOAT_EQ(g.calls[0].quad.corners[1].x, 75);
    EXPECT_FLOAT_EQ(g.calls[1].uv.u1, 0.25f);
    EXPECT_FLOAT_EQ(g.calls[1].quad.corners[0].x, 75);
    EXPECT_FLOAT_EQ(g.calls[1].quad.corners[1].x, 100);

    g.calls.clear();
    g.DrawSpriteTiled(s, {0, 0, 100, 100}, Color::White(), {0.5f, 0.5f}, {2, 2});
    EXPECT_EQ(g.calls.size(), 9u);  // 3 pieces per axis

    for (Vector2 bad : {Vector2{0, 1}, Vector2{-1, 1}, Vector2{1, std::nanf("")}}) {
        g.calls.clear();
        g.DrawSpriteTiled(s, {0, 0, 100, 100}, Color::White(), {}, bad);
        EXPECT_TRUE(g.calls.empty());
    }
    g.calls.clear();
    g.DrawSpriteTiled(s, {0, 0, 100, 100}, Color::White(), {0.5f, 0}, {1e9f, 1});
    EXPECT_LE(g.calls.size(), 2u * Graphics::kMaxTiles + 1);
}

// A ring around a wide button: the corners keep their size at the scale asked, the edges
// stretch between them, and a hollow ring leaves the middle out.
TEST(Graphics, SlicedPictureKeepsItsCornersAndStretchesItsEdges) {
    RecordingGraphics g;
    Sprite s;
    s.pixelSize = {120, 120};
    g.DrawSpriteSliced(s, {10, 20, 400, 200}, 30, 2, Color::White(), true);
    ASSERT_EQ(g.calls.size(), 8u);
    const auto& first = g.calls.front();  // the bottom-left corner: 60 pixels square
    EXPECT_FLOAT_EQ(first.quad.corners[3].x, 10);
    EXPECT_FLOAT_EQ(first.quad.corners[3].y, 20);
    EXPECT_FLOAT_EQ(first.quad.TopWidth(), 60);
    EXPECT_FLOAT_EQ(first.quad.LeftHeight(), 60);
    EXPECT_FLOAT_EQ(first.uv.u1, 0.25f);
    EXPECT_FLOAT_EQ(first.uv.v0, 0.75f);  // the picture's bottom quarter
    EXPECT_FLOAT_EQ(first.uv.v1, 1);
    const auto& bottomEdge = g.calls[1];
    EXPECT_FLOAT_EQ(bottomEdge.quad.TopWidth(), 280);
    EXPECT_FLOAT_EQ(bottomEdge.uv.u0, 0.25f);
    EXPECT_FLOAT_EQ(bottomEdge.uv.u1, 0.75f);
    const auto& last = g.calls.back();  // the top-right corner
    EXPECT_FLOAT_EQ(last.quad.corners[1].x, 410);
    EXPECT_FLOAT_EQ(last.quad.corners[1].y, 220);
    EXPECT_FLOAT_EQ(last.uv.v0, 0);

    g.calls.clear();
    g.DrawSpriteSliced(s, {0, 0, 40, 40}, 30, 2, Color::White());  // too small for its corners
    ASSERT_EQ(g.calls.size(), 4u);  // the corners meet: no edges, no middle
    EXPECT_FLOAT_EQ(g.calls[0].quad.TopWidth(), 20);

    for (float border : {0.0f, 60.0f, std::nanf("")}) {  // no corners, or corners that overlap
        g.calls.clear();
        g.DrawSpriteSliced(s, {0, 0, 400, 100}, border, 1, Color::White());
        EXPECT_TRUE(g.calls.empty()) << border;
    }
}

TEST(Graphics, ScrolledPictureShowsTheWrappedPart) {
    // The marked art: red left half, blue right half. Scrolled by half, blue comes first.
    testing::HeadlessScene s({200, 100});
    s.backend->BeginFrame();
    Graphics& g = s.backend->graphics();
    g.Clear(Color::Black());
    g.DrawSpriteTiled(s.sprites->Get("marked"), {0, 0, 200, 100}, Color::White(), {0.5f, 0});
    s.backend->EndFrame();
    EXPECT_TRUE(testing::Near(s.Pixel(50, 40), {0, 0, 1, 1}));
    EXPECT_TRUE(testing::Near(s.Pixel(150, 40), {1, 0, 0, 1}));
}

// A 4x4 grid drawn from one cell's art: sixteen whole pictures while upright, one turned.
TEST(Graphics, TiledSpriteRepeatsOnlyWhileUpright) {
    testing::TestEngine engine;
    GameObject& cam = engine->scenes.CreateGameObject("cam");
    cam.transform().localPosition = {0, 0, -10};
    Camera& camera = cam.AddComponent<Camera>();
    GameObject& grid = engine->scenes.CreateGameObject("grid");
    auto& r = grid.AddComponent<SpriteRenderer>();
    r.sprite.name = "cell";
    r.tiles = {4, 4};
    RecordingGraphics g;
    r.Render(g, &camera);
    ASSERT_EQ(g.calls.size(), 16u);
    for (const auto& c : g.calls) {
        EXPECT_NEAR(c.quad.TopWidth(), g.calls[0].quad.TopWidth(), 1e-3);
        EXPECT_FLOAT_EQ(c.uv.u1 - c.uv.u0, 1);
    }
    g.calls.clear();
    grid.transform().SetLocalEulerAngles({0, 0, 30});
    r.Render(g, &camera);
    EXPECT_EQ(g.calls.size(), 1u);
}

TEST(Graphics, ImageWithAMaterialScrollsItsPicture) {
    testing::TestEngine engine;
    GameObject& root = engine->scenes.CreateGameObject("Canvas");
    root.AddComponent<Canvas>();
    GameObject& o = root.CreateChild("pattern");
    RectTransform::Of(o).Stretch();
    Image& image = o.AddComponent<Image>();
    image.sprite.name = "pattern";
    engine.Frames(1);
    RecordingGraphics g;
    image.Render(g, nullptr);
    EXPECT_EQ(g.calls.size(), 1u);  // no material: once, stretched
    image.material = std::make_shared<Material>();
    image.material->mainTextureScale = {2, 3};
    image.material->mainTextureOffset = {1.5f, 1};
    g.calls.clear();
    image.Render(g, nullptr);
    EXPECT_EQ(g.calls.size(), 9u);  // 3 pieces across (half, whole, half), 3 up
    EXPECT_FLOAT_EQ(g.calls[0].uv.u0, 0.5f);
    // Repeats of a set size follow the 720 x 1280 rectangle: 2 across, 2 up.
    image.material->tileSize = {360, 640};
    image.material->mainTextureOffset = {1, 1};
    g.calls.clear();
    image.Render(g, nullptr);
    ASSERT_EQ(g.calls.size(), 4u);
    EXPECT_NEAR(g.calls[0].quad.TopWidth(), 360, 1e-3);
}

}  // namespace
}  // namespace vexlo::platform
