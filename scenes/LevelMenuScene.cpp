// The level selection: pack panel, paged level grid, dots and continue.
#include "scenes/LevelMenuScene.h"

#include <functional>
#include <string>

#include "flow/LevelMenu.h"
#include "flow/PagedGridLayout.h"
#include "levels/PackBand.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scenes/AppServices.h"
#include "scenes/SceneKit.h"

namespace vexlo::scenes {

namespace {

using namespace platform;
using namespace palette;
using flow::LevelMenu;

// One plate and one page dot are made per page, and the dots are centred from this count, so
// changing it here keeps the two lists the same length.
constexpr int kPages = 4;
// The step between neighbouring pages, shared by the plates and the tile layout. The plates are
// 680 wide, so 40 units stay free between two of them.
constexpr float kPageWidth = 720;
constexpr Vector2 kGridCentre{0, 30};
// The pack list's title keeps this far from each side: the home button's width and margins.
constexpr float kTitleInset = 24 + 112 + 12;

// Runs act on the menu with the pressed button's own object. The object is held through a handle
// and tested at each press, so act gets a reference only while the button still exists.
void Bind(Button& button, LevelMenu& menu, std::function<void(LevelMenu&, GameObject&)> act) {
    const Handle<GameObject> self(&button.gameObject());
    button.onClick.AddListener(
        [m = &menu, self, act] {
            if (self) act(*m, *self);
        },
        &menu);
}

// The text starts empty and is filled in later by whoever holds or finds the label. It takes no
// raycasts, so a label lying on a button does not catch the press meant for it.
Text& Label(GameObject& parent, const char* name, Vector2 anchor, Vector2 at, Vector2 size,
            float fontSize, Color color, TextAnchor align = TextAnchor::MiddleCenter) {
    Text& t = AddText(AddRect(parent, name, anchor, at, size), "", fontSize, color, true, align);
    t.raycastTarget = false;
    return t;
}

void BuildPackPanel(GameObject& root, LevelMenu& menu) {
    RectTransform& panel = AddSlidingScreen(root, "difficultPanel");
    menu.difficultPanel = &panel.gameObject();
    GameObject& p = panel.gameObject();
    // Between the screen's sides, clear of the home button on the right (and as far from the
    // left), shrinking to fit.
    RectTransform& title = AddRect(p, "lb_choosePack", {0.5f, 1}, {0, -90}, {0, 80});
    // Stretches the title across the panel in place of the centred, zero-width rectangle made
    // above. With the anchors at both sides, sizeDelta.x is added to the parent's width: the inset
    // is 148, so a panel 720 wide leaves 720 - 296 = 424 units.
    title.anchorMin = {0, 1};
    title.anchorMax = {1, 1};
    title.sizeDelta = {-2 * kTitleInset, 80};
    Text& choose = AddLocalizedText(title, "selectPack", 52, kNavy, true);
    choose.bestFit = true;
    choose.wrap = false;
    for (const levels::PackBand& pack : levels::kShippedPacks) {
        // The step of 128 leaves 16 units between buttons 112 high. With the 60 taken off below,
        // index 0 sits at 330 and index 1 at 202. The same index picks the button's name, so it
        // must stay within kPackButtons.
        const float y = 390 - static_cast<float>(pack.index) * 128;  // clear of the banner
        // The 7x7 packs get the other button face.
        Button& b = AddButton(p, LevelMenu::kPackButtons[static_cast<std::size_t>(pack.index)],
                              pack.edge == 6 ? "button_wide" : "button_wide_alt", {0.5f, 0.5f},
                              {0, y - 60}, {560, 112});
        GameObject& o = b.gameObject();
        AddLocalizedText(AddRect(o, "name", {0, 0.5f}, {40, 4}, {340, 90}), pack.nameKey, 36,
                         kCream, true, TextAnchor::MiddleLeft);
        Label(o, "progress", {1, 0.5f}, {-36, 4}, {170, 90}, 30, kCream, TextAnchor::MiddleRight);
        Bind(b, menu, [](LevelMenu& m, GameObject& g) { m.selectDifficulty(g); });
    }
}

// Builds the one tile that the level buttons are cloned from. Children draw in the order they are
// added, so the gloss comes first and the number, par, lock and star lie over it. The button gets
// no listener here; each clone needs its own.
GameObject& BuildTileTemplate(GameObject& grid) {
    RectTransform& tile = AddRect(grid, "levelButton", {0.5f, 0.5f}, {0, 0}, {120, 120});
    AddImage(tile, "tile_base", true);  // tinted by the level's state
    // Over the tint, untinted: a soft cream sheen and ring, so the state's colour reads as a
    // designed tile and not as a bare tint.
    RectTransform& gloss = AddRect(tile.gameObject(), "gloss", {0.5f, 0.5f}, {0, 0}, {120, 120});
    AddImage(gloss, "tile_gloss");
    tile.gameObject().AddComponent<Button>();
    tile.gameObject().AddComponent<CanvasGroup>();  // hides the tile while its page is away
    GameObject& t = tile.gameObject();
    Label(t, "Text", {0.5f, 0.5f}, {0, 12}, {110, 60}, 33, kInk);
    Label(t, "par", {0.5f, 0}, {0, 12}, {110, 34}, 22, kInk);
    AddImage(AddRect(t, "lock", {0.5f, 0.5f}, {0, 0}, {72, 72}), "lock");
    RectTransform& star = AddRect(t, "parStar", {1, 1}, {4, 4}, {44, 44});
    AddImage(star, "star");
    // The template lives under the same parent as its clones, so it is switched off to keep it
    // from showing as an extra level.
    t.SetActive(false);
    return t;
}

void BuildPages(GameObject& container, LevelMenu& menu) {
    RectTransform& strip = AddRect(container, "gridPages", {0.5f, 0.5f}, kGridCentre, {720, 700});
    for (int p = 0; p < kPages; ++p) {
        const std::string name = "page" + std::to_string(p);
        // Plates stand side by side at x = 0, 720, 1440 and 2160, so page 0 is the one in view
        // while the strip is at its starting place.
        RectTransform& plate = AddRect(strip.gameObject(), name.c_str(), {0.5f, 0.5f},
                                       {static_cast<float>(p) * kPageWidth, 0}, {680, 700});
        Image& back = plate.gameObject().AddComponent<Image>();
        back.color = Hex(0x223A55, 0.12f);
        back.raycastTarget = false;
        // Added in page order, so the position in the list is the page number, as it is for
        // pageDots.
        menu.gContainer.emplace_back(&plate.gameObject());
    }
    // Added after the plates so the tiles draw over them, and centred on page 0.
    RectTransform& grid =
        AddRect(strip.gameObject(), "levelGrid", {0.5f, 0.5f}, {0, 0}, {720, 700});
    auto& layout = grid.gameObject().AddComponent<flow::PagedGridLayout>();
    layout.pageWidth = kPageWidth;
    menu.levelButton = &BuildTileTemplate(grid.gameObject());
    menu.btnParent = &grid.gameObject();
}

void BuildPageControls(GameObject& container, LevelMenu& menu) {
    for (int p = 0; p < kPages; ++p) {
        const std::string name = "dot_" + std::to_string(p);
        // Centres the row around x = 0: four dots land at -84, -28, 28 and 84. Dividing by 2.0f
        // keeps the half step that integer division would drop. The spacing equals the width of a
        // hit area, so neighbours touch without overlapping.
        const float x = (static_cast<float>(p) - (kPages - 1) / 2.0f) * 56;
        RectTransform& hit = AddRect(container, name.c_str(), {0.5f, 0}, {x, 242}, {56, 56});
        Image& area = hit.gameObject().AddComponent<Image>();
        // Fully transparent: it only widens the area that takes the press to 56 units, as the
        // visible dot is just 24.
        area.color = {1, 1, 1, 0};
        Button& b = hit.gameObject().AddComponent<Button>();
        RectTransform& dot = AddRect(hit.gameObject(), "dot", {0.5f, 0.5f}, {0, 0}, {24, 24});
        Image& image = AddImage(dot, "dot_on");
        menu.pageDots.emplace_back(&image);
        // clickDot is given the inner dot, the object whose image is in pageDots, and not the hit
        // area that Bind passes, so it needs a handle of its own.
        const Handle<GameObject> dotObject(&dot.gameObject());
        Bind(b, menu, [dotObject](LevelMenu& m, GameObject&) {
            if (dotObject) m.clickDot(*dotObject);
        });
    }
    // At 96 high and 222 up, the arrows have their middle at 270, level with the dots (242 + 28).
    Button& prev =
        AddButton(container, "btnPrevPage", "btn_back", {0.5f, 0}, {-230, 222}, {96, 96});
    Bind(prev, menu, [](LevelMenu& m, GameObject&) { m.StepPage(-1); });
    menu.btnPrevPage = &prev;
    Button& next = AddButton(container, "btnNextPage", "btn_next", {0.5f, 0}, {230, 222}, {96, 96});
    Bind(next, menu, [](LevelMenu& m, GameObject&) { m.StepPage(1); });
    menu.btnNextPage = &next;
    Button& cont =
        AddButton(container, "btnContinueLevel", "button_wide", {0.5f, 0}, {0, 104}, {440, 112});
    AddLocalizedText(AddRect(cont.gameObject(), "label", {0.5f, 0.5f}, {0, 4}, {400, 100}),
                     "continueLevel", 42, kCream, true);
    Bind(cont, menu, [](LevelMenu& m, GameObject&) { m.continueLevel(); });
}

void BuildGridPanel(GameObject& root, LevelMenu& menu) {
    RectTransform& panel = AddSlidingScreen(root, "mainContainer");
    menu.mainContainer = &panel.gameObject();
    GameObject& c = panel.gameObject();
    // Its own sky: the pack panel it slides past stays under it, not seen through it.
    AddSky(c, "gridSky").raycastTarget = false;
    Button& back = AddButton(c, "btnChooseDiff", "btn_back", {0, 1}, {24, -30}, {112, 112});
    Bind(back, menu, [](LevelMenu& m, GameObject&) { m.chooseDiff(); });
    // On a screen 720 wide, a width of 420 leaves 150 units on each side, clear of the back
    // button, which ends at 24 + 112 = 136.
    menu.packTitle = &Label(c, "lb_packTitle", {0.5f, 1}, {0, -52}, {420, 70}, 50, kNavy);
    menu.packTitle->bestFit = true;
    menu.packTitle->wrap = false;
    Text& legend = AddLocalizedText(AddRect(c, "lb_legend", {0.5f, 1}, {0, -150}, {660, 50}),
                                    "gridLegend", 26, kMutedBlue, true);
    legend.bestFit = true;
    legend.wrap = false;
    BuildPages(c, menu);
    BuildPageControls(c, menu);
    // The grid starts hidden, so the scene opens on the pack panel.
    c.SetActive(false);
}

void Build(Scene& scene) {
    EnsureAppServices(scene);
    Canvas& canvas = AddCanvas(scene, "LevelCanvas", 1);
    RectTransform& frame = AddScreenRect(canvas.gameObject(), "LevelScreen");
    GameObject& host = frame.gameObject();
    // The screen's root must exist before the menu wakes and measures it.
    RectTransform& root = AddSlidingScreen(host, "all_level");
    // The menu sits on the frame, above the root it controls. Its other fields are filled in
    // further down, so nothing that runs during AddComponent can rely on them.
    auto& menu = host.AddComponent<LevelMenu>();
    menu.all_level = &root.gameObject();
    GameObject& r = root.gameObject();
    AddSky(r);
    BuildPackPanel(r, menu);
    BuildGridPanel(r, menu);
    // Added after both panels, so it draws over them and stays within reach on either one.
    Button& home = AddButton(r, "btnBackMain", "btn_home", {1, 1}, {-24, -30}, {112, 112});
    Bind(home, menu, [](LevelMenu& m, GameObject&) { m.backMain(); });
    // A child of the canvas and added after the frame, so the fade covers the whole screen, home
    // button included.
    menu.mask = &AddFadeMask(canvas.gameObject());
}

}  // namespace

void RegisterLevelMenuScene(Engine& engine) {
    engine.scenes.RegisterScene(kLevelMenuSceneName, kLevelMenuScenePath, Build);
}

}  // namespace vexlo::scenes
