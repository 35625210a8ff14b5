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

constexpr Color kShade{0.086f, 0.149f, 0.227f, 0.94f};
constexpr Color kPanel{1.0f, 0.973f, 0.925f, 1};
constexpr Color kInk{0.086f, 0.149f, 0.227f, 1};

RectTransform& Area(GameObject& parent, const char* name, Vector2 at, Vector2 size) {
    return UiBuild::Rect(parent, name, {0.5f, 0.5f}, at, size);
}

Text& Words(RectTransform& rt, float size, bool bold, TextAnchor alignment) {
    return UiBuild::Label(rt, "", size, kInk, bold, alignment);
}

LeaderboardScreen& Build(Engine& engine) {
    GameObject& root = engine.scenes.CreateGameObject(LeaderboardScreen::kObjectName);
    engine.scenes.DontDestroyOnLoad(root);
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.sortingOrder = LeaderboardScreen::kSortingOrder;
    canvas.screenMatchMode = ScreenMatchMode::Expand;  // the whole panel on any shape
    LeaderboardScreen& screen = root.AddComponent<LeaderboardScreen>();
    RectTransform& shade = RectTransform::Of(root.CreateChild("Backdrop"));
    shade.Stretch();
    shade.gameObject().AddComponent<Image>().color = kShade;
    RectTransform& panel = Area(shade.gameObject(), "Panel", {0, 0}, {620, 900});
    panel.gameObject().AddComponent<Image>().color = kPanel;
    screen.title = &Words(Area(panel.gameObject(), "Title", {0, 370}, {560, 90}), 50, true,
                          TextAnchor::MiddleCenter);
    screen.body = &Words(Area(panel.gameObject(), "Body", {0, 10}, {540, 600}), 30, false,
                         TextAnchor::UpperLeft);
    RectTransform& close = Area(panel.gameObject(), "btnCloseLeaderboard", {0, -370}, {280, 84});
    close.gameObject().AddComponent<Image>().color = kInk;
    close.gameObject().AddComponent<Button>().onClick.AddListener([s = &screen] { s->Close(); },
                                                                  &screen);
    RectTransform& label = RectTransform::Of(close.gameObject().CreateChild("Label"));
    label.Stretch();
    Text& closeText = Words(label, 34, true, TextAnchor::MiddleCenter);
    closeText.text = "Close";
    closeText.color = kPanel;
    return screen;
}

}  // namespace

LeaderboardScreen& LeaderboardScreen::Show(Engine& engine, const std::string& titleText,
                                           const std::vector<std::string>& lines) {
    LeaderboardScreen* screen = nullptr;
    if (GameObject* existing = engine.scenes.Find(kObjectName)) {
        screen = existing->GetComponent<LeaderboardScreen>();
    }
    if (!screen) screen = &Build(engine);
    screen->gameObject().SetActive(true);
    if (Text* t = screen->title.get()) t->text = titleText;
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    if (Text* b = screen->body.get()) b->text = text;
    return *screen;
}

void LeaderboardScreen::Close() {
    gameObject().SetActive(false);
}

}  // namespace vexlo::platform::online
