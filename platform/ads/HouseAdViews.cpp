// Building the house ads' canvases.
#include "platform/ads/HouseAdViews.h"

#include <string>

#include "platform/math/Color.h"
#include "platform/os/TextResources.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuild.h"
#include "platform/ui/WordText.h"

namespace vexlo::platform::ads {

namespace {

constexpr Color Rgb(unsigned rgb, float alpha = 1) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
            static_cast<float>((rgb >> 8) & 0xFF) / 255.0f, static_cast<float>(rgb & 0xFF) / 255.0f,
            alpha};
}
// The art's palette (assets/art/README.md); the flat colours stand in where no art is drawn.
constexpr Color kInk = Rgb(0x16263A);
constexpr Color kNavy = Rgb(0x223A55);
constexpr Color kCream = Rgb(0xFFF8EC);
constexpr Color kMint = Rgb(0xA6D2D6);
constexpr Color kGold = Rgb(0xFFD04A);
constexpr Color kRed = Rgb(0xE5483C);
constexpr Color kGreen = Rgb(0x4DBB72);

constexpr int kMessages = 3;  // the language keys adMessage0 .. adMessage2
// The board picture of the cards: grid6 (456 pixels, 76 a cell) at this scale.
constexpr float kBoardScale = 0.75f;
constexpr float kCell = 76 * kBoardScale;
constexpr float kBoardSide = 456 * kBoardScale;
constexpr int kExitRow = 2;  // grid6's exit row, from the top
constexpr float kTrackWidth = 440;

std::string Word(Engine& engine, const char* key) {
    return engine.texts.Word(key);
}

std::string WordWith(Engine& engine, const char* key, int n) {
    return engine.texts.Word(key, std::to_string(n));
}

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

Text& Label(RectTransform& rt, std::string text, float size, Color color, bool bold,
            TextAnchor alignment = TextAnchor::MiddleCenter) {
    return UiBuild::Label(rt, std::move(text), size, color, bold, alignment);
}

// The gold "Ad" pill.
void AdBadge(GameObject& parent, Vector2 anchor, Vector2 at, float scale) {
    RectTransform& badge = Box(parent, "AdBadge", anchor, at, Vector2{72, 40} * scale);
    UiBuild::Picture(badge, "ad_badge", kGold);
    RectTransform& label =
        Box(badge.gameObject(), "label", {0.5f, 0.5f}, {0, 2 * scale}, Vector2{64, 36} * scale);
    Text& t = Label(label, Word(parent.engine(), "adBadge"), 22 * scale, kInk, true);
    t.bestFit = true;
    label.gameObject().AddComponent<WordText>().key = "adBadge";
}

// A full-screen dimmed backdrop that swallows taps (an ad closes only by its own button), and
// the card on it: the panels' navy header band with the badge and the title, a cream body.
RectTransform& Card(GameObject& root, const std::string& title) {
    RectTransform& shade = RectTransform::Of(root.CreateChild("Backdrop"));
    shade.Stretch();
    shade.gameObject().AddComponent<Image>().color = Rgb(0x0B1624, 0.86f);
    RectTransform& card = Box(shade.gameObject(), "Card", {0.5f, 0.5f}, {0, 0}, {600, 900});
    UiBuild::Picture(card, "panel_tall", kCream, true);
    AdBadge(card.gameObject(), {0, 1}, {30, -32}, 1);
    Text& heading = Label(Box(card.gameObject(), "Title", {0.5f, 1}, {0, -8}, {380, 90}), title, 46,
                          kCream, true);
    heading.bestFit = true;
    return card;
}

// The 6 x 6 board of the cards: the game's frame and grid, two blocks in their places and the
// red block in the exit row, returned to be moved along it.
RectTransform& BoardPicture(RectTransform& card, float y, float mainColumn) {
    RectTransform& frame =
        Box(card.gameObject(), "Board", {0.5f, 1}, {0, y}, Vector2{496, 496} * kBoardScale);
    UiBuild::Picture(frame, "board_frame", kNavy);
    RectTransform& grid =
        Box(frame.gameObject(), "Grid", {0.5f, 0.5f}, {0, 0}, {kBoardSide, kBoardSide});
    UiBuild::Picture(grid, "grid6", kNavy);
    // A block of w x h cells with its top-left cell at `cell`; vertical art lies down, so its
    // picture is turned a quarter about the middle of the block's cells.
    auto block = [&grid](const char* name, const char* art, Color flat, Vector2 cell,
                         Vector2 cells) -> RectTransform& {
        RectTransform& rt =
            Box(grid.gameObject(), name, {0, 1}, {cell.x * kCell, -cell.y * kCell}, cells * kCell);
        const bool upright = cells.y > cells.x;
        RectTransform& picture = Box(rt.gameObject(), "picture", {0.5f, 0.5f}, {0, 0},
                                     upright ? Vector2{cells.y, cells.x} * kCell : cells * kCell);
        if (upright) picture.transform().SetLocalEulerAngles({0, 0, -90});
        UiBuild::Picture(picture, art, flat);
        return rt;
    };
    block("Honey", "block_h3", kGold, {2, 0}, {3, 1});
    block("Mint", "block_v2", kMint, {4, 3}, {1, 2});
    return block("MainBlock", "block_main", kRed, {mainColumn, kExitRow}, {2, 1});
}

Button& CloseButton(RectTransform& card, const std::string& text, std::function<void()> onClose,
                    Text** label) {
    RectTransform& rt = Box(card.gameObject(), "HouseAdClose", {0.5f, 0}, {0, 52}, {320, 100});
    UiBuild::Picture(rt, "button_wide_alt", kNavy, true);
    Button& button = rt.gameObject().AddComponent<Button>();
    button.onClick.AddListener(std::move(onClose));
    RectTransform& labelRect = Box(rt.gameObject(), "Label", {0.5f, 0.5f}, {0, 4}, {280, 80});
    Text& t = Label(labelRect, text, 36, kCream, true);
    t.bestFit = true;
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
    UiBuild::Picture(bar, "banner_band", kNavy, true);
    // The content keeps its shape on any width: 720 units in the middle of the band.
    RectTransform& content =
        Box(bar.gameObject(), "Content", {0.5f, 0.5f}, {0, 0}, {720, kBannerHeight});
    UiBuild::Picture(content, "banner_bg", {0, 0, 0, 0});
    AdBadge(content.gameObject(), {0, 0.5f}, {110, 22}, 0.6f);
    RectTransform& name = Box(content.gameObject(), "Title", {0, 0.5f}, {162, 22}, {160, 44});
    Label(name, "vexlo", 32, kMint, true, TextAnchor::MiddleLeft);
    RectTransform& text = Box(content.gameObject(), "Message", {0, 0.5f}, {110, -16}, {436, 56});
    const std::string key = "adMessage" + std::to_string(variant % kMessages);
    Text& message =
        Label(text, Word(engine, key.c_str()), 21, kCream, false, TextAnchor::MiddleLeft);
    message.bestFit = true;
    // The banner stays up while the player changes the language.
    text.gameObject().AddComponent<WordText>().key = key;
    return &root;
}

HouseAdViews::Interstitial HouseAdViews::BuildInterstitial(Engine& engine, int variant,
                                                           std::function<void()> onClose) {
    GameObject& root = OverlayRoot(engine, "HouseInterstitial");
    RectTransform& card = Card(root, "vexlo");
    BoardPicture(card, -140, 1);
    RectTransform& text = Box(card.gameObject(), "Message", {0.5f, 0}, {0, 180}, {500, 170});
    const std::string key = "adMessage" + std::to_string(variant % kMessages);
    Text& message = Label(text, Word(engine, key.c_str()), 32, kInk, true);
    message.bestFit = true;
    Button& close = CloseButton(card, Word(engine, "adClose"), std::move(onClose), nullptr);
    close.gameObject().SetActive(false);
    Interstitial view;
    view.root = &root;
    view.close = &close.gameObject();
    return view;
}

HouseAdViews::Rewarded HouseAdViews::BuildRewarded(Engine& engine, std::function<void()> onClose) {
    GameObject& root = OverlayRoot(engine, "HouseRewarded");
    RectTransform& card = Card(root, Word(engine, "adRewardedTitle"));
    Rewarded view;
    view.block = &BoardPicture(card, -140, 0);
    RectTransform& track = Box(card.gameObject(), "Track", {0.5f, 0}, {0, 290}, {kTrackWidth, 36});
    UiBuild::Picture(track, "bar_bg", kNavy);
    RectTransform& fill = Box(track.gameObject(), "Fill", {0, 0.5f}, {0, 0}, {0, 36});
    UiBuild::Picture(fill, "bar_fill", kGreen);
    view.fill = &fill;
    RectTransform& status = Box(card.gameObject(), "Status", {0.5f, 0}, {0, 190}, {500, 80});
    view.status = &Label(status, "", 36, kInk, true);
    view.status->bestFit = true;
    Text* closeLabel = nullptr;
    CloseButton(card, Word(engine, "adSkip"), std::move(onClose), &closeLabel);
    view.closeLabel = closeLabel;
    view.root = &root;
    return view;
}

void HouseAdViews::ShowProgress(const Rewarded& view, float progress, int secondsLeft) {
    if (RectTransform* fill = view.fill.get()) fill->sizeDelta.x = kTrackWidth * progress;
    if (RectTransform* block = view.block.get()) {
        // From the first column to the exit's, four cells on.
        block->SetAnchoredPosition({4 * kCell * progress, -kExitRow * kCell});
    }
    if (Text* status = view.status.get()) {
        status->text = WordWith(status->gameObject().engine(), "adRewardIn", secondsLeft);
    }
}

void HouseAdViews::ShowRewarded(const Rewarded& view, int tips) {
    ShowProgress(view, 1, 0);
    if (Text* status = view.status.get())
        status->text = WordWith(status->gameObject().engine(), "adRewarded", tips);
    if (Text* label = view.closeLabel.get())
        label->text = Word(label->gameObject().engine(), "adClose");
}

}  // namespace vexlo::platform::ads
