// The leaderboard overlay.
#include "platform/online/LeaderboardScreen.h"

#include "platform/runtime/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuild.h"

namespace vexlo::platform::online {

namespace {

// The art's palette (assets/art/README.md): ink and muted blue on the cream body, cream on the
// navy band.
constexpr Color kShade{0.043f, 0.086f, 0.141f, 0.7f};
constexpr Color kCream{1.0f, 0.973f, 0.925f, 1};
constexpr Color kSand{0.851f, 0.765f, 0.608f, 0.35f};
constexpr Color kInk{0.086f, 0.149f, 0.227f, 1};
constexpr Color kMuted{0.231f, 0.337f, 0.439f, 1};  // 6.9:1 on the cream body
constexpr Color kNavy{0.133f, 0.227f, 0.333f, 1};
constexpr Color kRed{0.898f, 0.282f, 0.235f, 1};

constexpr float kRowHeight = 46;
// Row i is placed at -388 - 46 * i, so row 0 is at -388 and row 9 at -802 on a panel 900 high.
constexpr float kRowsTop = -388;

RectTransform& Area(GameObject& parent, const char* name, Vector2 anchor, Vector2 at,
                    Vector2 size) {
    return UiBuild::Rect(parent, name, anchor, at, size);
}

// The label starts empty, because the screen is built once and Show puts in the words of each
// page.
Text& Words(RectTransform& rt, float size, Color color, bool bold, TextAnchor alignment) {
    Text& t = UiBuild::Label(rt, "", size, color, bold, alignment);
    t.bestFit = true;
    return t;
}

// Everything about the player hangs under one object, so Show can hide the trophy, name, caption
// and score together when a page has no name.
void BuildPlayer(GameObject& panel, LeaderboardScreen& screen) {
    RectTransform& player = Area(panel, "Player", {0.5f, 1}, {0, -132}, {520, 130});
    GameObject& p = player.gameObject();
    UiBuild::Picture(Area(p, "Trophy", {0, 0.5f}, {0, 0}, {110, 110}), "btn_leaderboard", kNavy);
    screen.name = &Words(Area(p, "PlayerName", {0, 0.5f}, {128, 20}, {240, 56}), 36, kInk, true,
                         TextAnchor::MiddleLeft);
    screen.scoreCaption = &Words(Area(p, "PlayerCaption", {0, 0.5f}, {128, -28}, {260, 40}), 26,
                                 kMuted, true, TextAnchor::MiddleLeft);
    screen.score = &Words(Area(p, "PlayerScore", {1, 0.5f}, {0, 0}, {130, 100}), 64, kInk, true,
                          TextAnchor::MiddleRight);
    screen.player = &p;
}

// Makes all kMaxRows rows at once. Show later only switches them on or off and changes their
// texts, so it never has to create or destroy a row.
void BuildRows(GameObject& panel, LeaderboardScreen& screen) {
    Area(panel, "Rule", {0.5f, 1}, {0, -290}, {520, 4}).gameObject().AddComponent<Image>().color =
        kSand;
    screen.listTitle = &Words(Area(panel, "ReportsTitle", {0.5f, 1}, {0, -312}, {520, 56}), 28,
                              kMuted, true, TextAnchor::MiddleLeft);
    for (int i = 0; i < LeaderboardScreen::kMaxRows; ++i) {
        const std::string rowName = "Report" + std::to_string(i);
        RectTransform& row =
            Area(panel, rowName.c_str(), {0.5f, 1},
                 {0, kRowsTop - static_cast<float>(i) * kRowHeight}, {540, kRowHeight});
        // Rows 0, 2, 4, 6 and 8 get a band, so neighbouring rows can be told apart.
        if (i % 2 == 0) row.gameObject().AddComponent<Image>().color = kSand;
        // Show picks this cell out by the object name "date" and gives every other text in the row
        // the right-hand value. Renaming it here alone would put the score in both cells.
        Words(Area(row.gameObject(), "date", {0, 0.5f}, {16, 0}, {360, 40}), 28, kInk, false,
              TextAnchor::MiddleLeft);
        Words(Area(row.gameObject(), "score", {1, 0.5f}, {-16, 0}, {140, 40}), 28, kInk, true,
              TextAnchor::MiddleRight);
        screen.rows.emplace_back(&row.gameObject());
    }
    // Lies over the area of the first rows. The two do not collide, because Show leaves this text
    // blank whenever the page has rows.
    screen.empty = &Words(Area(panel, "NoReports", {0.5f, 1}, {0, -420}, {500, 120}), 30, kMuted,
                          false, TextAnchor::MiddleCenter);
}

LeaderboardScreen& Build(Engine& engine) {
    GameObject& root = engine.scenes.CreateGameObject(LeaderboardScreen::kObjectName);
    // The screen outlives scene changes, so a later Show can find it by name and use it again.
    engine.scenes.DontDestroyOnLoad(root);
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.sortingOrder = LeaderboardScreen::kSortingOrder;
    canvas.screenMatchMode = ScreenMatchMode::Expand;  // the whole panel on any shape
    LeaderboardScreen& screen = root.AddComponent<LeaderboardScreen>();
    // The listeners hold a handle and not a reference, and check it at each tap, so a tap that
    // comes after the screen is gone does nothing.
    const Handle<LeaderboardScreen> self(screen);
    auto close = [self] {
        if (LeaderboardScreen* s = self.get()) s->Close();
    };
    // The dimmed screen around the panel: a tap there closes it.
    RectTransform& shade = RectTransform::Of(root.CreateChild("Backdrop"));
    shade.Stretch();
    shade.gameObject().AddComponent<Image>().color = kShade;
    Button& outside = shade.gameObject().AddComponent<Button>();
    // The backdrop is a button only to catch taps; with both colours equal it does not change its
    // tint while pressed.
    outside.colors.pressedColor = outside.colors.normalColor;
    outside.onClick.AddListener(close, &screen);
    RectTransform& panel = Area(root, "LeaderboardPanel", {0.5f, 0.5f}, {0, 0}, {600, 900});
    UiBuild::Picture(panel, "panel_tall", kCream, true);  // takes the taps that land on it
    GameObject& p = panel.gameObject();
    screen.title = &Words(Area(p, "LeaderboardTitle", {0.5f, 1}, {0, -8}, {440, 90}), 46, kCream,
                          true, TextAnchor::MiddleCenter);
    BuildPlayer(p, screen);
    BuildRows(p, screen);
    // Anchored to the panel's top right corner with positive offsets, so the button sticks out
    // past the edge by 14 across and 24 up.
    RectTransform& x = Area(p, "btnCloseLeaderboard", {1, 1}, {14, 24}, {96, 96});
    UiBuild::Picture(x, "btn_close", kRed, true);
    x.gameObject().AddComponent<Button>().onClick.AddListener(close, &screen);
    return screen;
}

// Skips a text whose object no longer exists, so one lost label does not stop the rest of the page
// from being filled in.
void Show(const Handle<Text>& text, const std::string& words) {
    if (Text* t = text.get()) t->text = words;
}

}  // namespace

LeaderboardScreen& LeaderboardScreen::Show(Engine& engine, const Page& page) {
    LeaderboardScreen* screen = nullptr;
    if (GameObject* existing = engine.scenes.Find(kObjectName)) {
        screen = existing->GetComponent<LeaderboardScreen>();
    }
    // Built when no object has the name, and also when one has it but carries no LeaderboardScreen
    // component.
    if (!screen) screen = &Build(engine);
    // Undoes the hiding done by Close, which leaves the objects in place.
    screen->gameObject().SetActive(true);
    // Qualified because the member Show hides the helper of the same name inside this function.
    online::Show(screen->title, page.title);
    if (GameObject* player = screen->player.get()) player->SetActive(!page.name.empty());
    online::Show(screen->name, page.name);
    online::Show(screen->score, page.score);
    online::Show(screen->scoreCaption, page.scoreCaption);
    // The heading and the "none" line exclude each other: with rows the heading shows and the line
    // is blank, without rows it is the other way round.
    online::Show(screen->listTitle, page.rows.empty() ? std::string() : page.listTitle);
    online::Show(screen->empty, page.rows.empty() ? page.empty : std::string());
    for (std::size_t i = 0; i < screen->rows.size(); ++i) {
        GameObject* row = screen->rows[i].get();
        if (!row) continue;
        // Rows past the end of the page are switched off, so nothing from a longer earlier page
        // remains: 3 reports leave rows 0 to 2 on and 3 to 9 off. Of 12 reports the first 10 show,
        // since the loop runs over the screen's rows.
        row->SetActive(i < page.rows.size());
        if (i >= page.rows.size()) continue;
        for (Text* t : row->GetComponentsInChildren<Text>(true)) {
            t->text = t->gameObject().name == "date" ? page.rows[i].left : page.rows[i].right;
        }
    }
    return *screen;
}

void LeaderboardScreen::Close() {
    gameObject().SetActive(false);
}

}  // namespace vexlo::platform::online
