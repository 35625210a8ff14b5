// Building the house ads' canvases.
#include "platform/ads/HouseAdViews.h"

#include <string>

#include "platform/math/Color.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuild.h"

namespace vexlo::platform::ads {

namespace {

constexpr Color Rgb(unsigned rgb, float alpha = 1) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
            static_cast<float>((rgb >> 8) & 0xFF) / 255.0f, static_cast<float>(rgb & 0xFF) / 255.0f,
            alpha};
}
constexpr Color kInk = Rgb(0x16263A);
constexpr Color kNavy = Rgb(0x223A55);
constexpr Color kCream = Rgb(0xFFF8EC);
constexpr Color kSky = Rgb(0xA6D2D6);
constexpr Color kRed = Rgb(0xE0533D);
constexpr Color kGold = Rgb(0xF2B544);
constexpr Color kMuted = Rgb(0x5D7C99);

const char* const kMessages[] = {
    "Seven packs, 600 levels: every one has a shortest solution. Can you find it?",
    "Stuck? A hint shows the very next move of the shortest path.",
    "New: the 7x7 expert pack. Fifty boards for sharp minds.",
};

// The persistent overlay canvas every house ad sits on.
GameObject& OverlayRoot(Engine& engine, const char* name) {
    GameObject& root = engine.scenes.CreateGameObject(name);
    engine.scenes.DontDestroyOnLoad(root);
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.renderMode = RenderMode::ScreenSpaceOverlay;
    canvas.screenMatchMode = ScreenMatchMode::Expand;  // the card and its button on any shape
    canvas.sortingOrder = HouseAdViews::kSortingOrder;
    return root;
}

RectTransform& Box(GameObject& parent, const char* name, Vector2 anchor, Vector2 at, Vector2 size) {
    return UiBuild::Rect(parent, name, anchor, at, size);
}

Image& Fill(RectTransform& rt, Color color) {
    Image& image = rt.gameObject().AddComponent<Image>();
    image.color = color;
    return image;
}

Text& Label(RectTransform& rt, std::string text, float size, Color color, bool bold,
            TextAnchor alignment = TextAnchor::MiddleCenter) {
    return UiBuild::Label(rt, std::move(text), size, color, bold, alignment);
}

// A full-screen dimmed backdrop that swallows taps, and the card on it.
RectTransform& Card(GameObject& root, Vector2 size) {
    RectTransform& shade = RectTransform::Of(root.CreateChild("Backdrop"));
    shade.Stretch();
    Fill(shade, kInk).color.a = 0.92f;
    RectTransform& card = Box(shade.gameObject(), "Card", {0.5f, 0.5f}, {0, 0}, size);
    Fill(card, kCream);
    RectTransform& badge = Box(card.gameObject(), "AdBadge", {0, 1}, {24, -24}, {64, 36});
    Fill(badge, kGold);
    Label(badge, "Ad", 22, kInk, true);
    return card;
}

// The 6 x 6 board picture of the cards: a grid of cells and the red main block.
RectTransform& BoardPicture(RectTransform& card, float y) {
    RectTransform& board = Box(card.gameObject(), "Board", {0.5f, 1}, {0, y}, {360, 360});
    Fill(board, kNavy);
    for (int row = 0; row < 6; ++row) {
        for (int col = 0; col < 6; ++col) {
            RectTransform& cell = Box(board.gameObject(), "Cell", {0, 1},
                                      {8 + col * 58.5f, -8 - row * 58.5f}, {52, 52});
            Fill(cell, kMuted).color.a = 0.55f;
        }
    }
    return board;
}

Button& CloseButton(RectTransform& card, const char* text, std::function<void()> onClose,
                    Text** label) {
    RectTransform& rt = Box(card.gameObject(), "HouseAdClose", {0.5f, 0}, {0, 40}, {280, 84});
    Fill(rt, kNavy);
    Button& button = rt.gameObject().AddComponent<Button>();
    button.onClick.AddListener(std::move(onClose));
    RectTransform& labelRect = RectTransform::Of(rt.gameObject().CreateChild("Label"));
    labelRect.Stretch();
    Text& t = Label(labelRect, text, 34, kCream, true);
    if (label) *label = &t;
    return button;
}

}  // namespace

Handle<GameObject> HouseAdViews::BuildBanner(Engine& engine, int variant) {
    GameObject& root = OverlayRoot(engine, "HouseBanner");
    RectTransform& bar = RectTransform::Of(root.CreateChild("BannerBar"));
    bar.anchorMin = {0, 0};
    bar.anchorMax = {1, 0};
    bar.pivot = {0.5f, 0};
    bar.sizeDelta = {0, kBannerHeight};
    bar.SetAnchoredPosition({0, 0});
    Fill(bar, kNavy);
    RectTransform& badge = Box(bar.gameObject(), "AdBadge", {0, 0.5f}, {16, 0}, {52, 30});
    Fill(badge, kGold);
    Label(badge, "Ad", 18, kInk, true);
    RectTransform& name = Box(bar.gameObject(), "Title", {0, 0.5f}, {84, 0}, {140, 80});
    Label(name, "vexlo", 36, kSky, true, TextAnchor::MiddleLeft);
    RectTransform& text = Box(bar.gameObject(), "Message", {0, 0.5f}, {224, 0}, {480, 90});
    Label(text, kMessages[variant % 3], 22, kCream, false, TextAnchor::MiddleLeft);
    return &root;
}

HouseAdViews::Interstitial HouseAdViews::BuildInterstitial(Engine& engine, int variant,
                                                           std::function<void()> onClose) {
    GameObject& root = OverlayRoot(engine, "HouseInterstitial");
    RectTransform& card = Card(root, {600, 900});
    Label(Box(card.gameObject(), "Title", {0.5f, 1}, {0, -80}, {520, 80}), "vexlo", 64, kNavy, true);
    RectTransform& board = BoardPicture(card, -180);
    RectTransform& block = Box(board.gameObject(), "MainBlock", {0, 1}, {8 + 58.5f, -8 - 2 * 58.5f},
                               {111, 52});
    Fill(block, kRed);
    RectTransform& text = Box(card.gameObject(), "Message", {0.5f, 0}, {0, 150}, {520, 150});
    Label(text, kMessages[variant % 3], 30, kInk, false);
    Button& close = CloseButton(card, "Close", std::move(onClose), nullptr);
    close.gameObject().SetActive(false);
    Interstitial view;
    view.root = &root;
    view.close = &close.gameObject();
    return view;
}

HouseAdViews::Rewarded HouseAdViews::BuildRewarded(Engine& engine, std::function<void()> onClose) {
    GameObject& root = OverlayRoot(engine, "HouseRewarded");
    RectTransform& card = Card(root, {600, 900});
    Label(Box(card.gameObject(), "Title", {0.5f, 1}, {0, -80}, {520, 80}), "Rewarded video", 48,
          kNavy, true);
    RectTransform& board = BoardPicture(card, -180);
    Rewarded view;
    RectTransform& block = Box(board.gameObject(), "MainBlock", {0, 1}, {8, -8 - 2 * 58.5f}, {111, 52});
    Fill(block, kRed);
    view.block = &block;
    RectTransform& track = Box(card.gameObject(), "Track", {0.5f, 0}, {0, 250}, {480, 20});
    Fill(track, kMuted).color.a = 0.4f;
    RectTransform& fill = Box(track.gameObject(), "Fill", {0, 0.5f}, {0, 0}, {0, 20});
    Fill(fill, kGold);
    view.fill = &fill;
    RectTransform& status = Box(card.gameObject(), "Status", {0.5f, 0}, {0, 160}, {520, 70});
    view.status = &Label(status, "", 32, kInk, true);
    Text* closeLabel = nullptr;
    CloseButton(card, "Skip", std::move(onClose), &closeLabel);
    view.closeLabel = closeLabel;
    view.root = &root;
    return view;
}

void HouseAdViews::ShowProgress(const Rewarded& view, float progress, int secondsLeft) {
    if (RectTransform* fill = view.fill.get()) fill->sizeDelta.x = 480 * progress;
    if (RectTransform* block = view.block.get()) {
        block->SetAnchoredPosition({8 + (6 - 2) * 58.5f * progress, -8 - 2 * 58.5f});
    }
    if (Text* status = view.status.get()) {
        status->text = "Reward in " + std::to_string(secondsLeft) + " s";
    }
}

void HouseAdViews::ShowRewarded(const Rewarded& view, const std::string& rewardText) {
    ShowProgress(view, 1, 0);
    if (Text* status = view.status.get()) status->text = rewardText;
    if (Text* label = view.closeLabel.get()) label->text = "Close";
}

}  // namespace vexlo::platform::ads
