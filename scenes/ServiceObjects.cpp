// The persistent service objects and the tips panel.
#include "scenes/ServiceObjects.h"

#include "frontend/SoundManager.h"
#include "frontend/StoreLink.h"
#include "platform/ads/AdsService.h"
#include "platform/os/Log.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scenes/SceneKit.h"
#include "services/AdManager.h"
#include "services/CloudMessagingController.h"
#include "services/DataController.h"
#include "services/PanelBuyCoin.h"
#include "services/TimeWatchRewardVideoManager.h"
#include "state/Const.h"

namespace vexlo::scenes {

using namespace platform;
using namespace palette;

namespace {

constexpr int kTipsPanelOrder = 20000;  // above the screens, below the house ads

// Changes id in place. An empty id is the normal case and takes the built-in one silently; a
// malformed one, such as an id with a space in it, is logged under its setting name first. The
// built-in value itself is not checked.
void Resolve(std::string& id, const char* build, const char* name) {
    if (id.empty()) {
        id = build;
    } else if (!ads::IsWellFormedAdIdentifier(id)) {
        Log::Warning(
            std::string("Setting \"") + name +
            "\" is not 1 to 128 characters of A-Z a-z 0-9 ~ / . _ : -; the built-in one is used");
        id = build;
    }
}

// Sets the sprite on a plain Image and leaves its raycastTarget alone. AddImage would turn that
// off by default, and the button could then not be pressed.
Button& PanelButton(GameObject& parent, const char* name, const char* art, Vector2 at,
                    Vector2 size) {
    RectTransform& rt = AddRect(parent, name, {0.5f, 0.5f}, at, size);
    rt.gameObject().AddComponent<Image>().sprite = Art(parent.engine(), art);
    return rt.gameObject().AddComponent<Button>();
}

// The text starts empty, for the panel to fill through the pointer it is given. Wrapping and best
// fit work within the given size, so long translations need room in the rectangle, not a smaller
// font size.
Text& Words(GameObject& parent, const char* name, Vector2 anchor, Vector2 at, Vector2 size,
            float fontSize, Color color, bool bold) {
    Text& t = AddText(AddRect(parent, name, anchor, at, size), "", fontSize, color, bold);
    t.raycastTarget = false;
    t.bestFit = true;
    t.wrap = true;
    return t;
}

// Every bound button calls the same OnClick2 and passes its own object, so the panel can tell
// which one was pressed. The object is held by a Handle and tested at the press, not assumed to be
// there.
void Bind(Button& button, services::PanelBuyCoin& panel) {
    Handle<GameObject> pressed = &button.gameObject();
    button.onClick.AddListener(
        [p = &panel, pressed] {
            if (pressed) p->OnClick2(*pressed);
        },
        &panel);
}

// The panel component sits on the root, which stays active, while only the child panelStore is
// hidden. Hiding the root instead would switch off the component that has to open the panel again.
void BuildTipsPanel(Engine& engine) {
    GameObject& root = engine.scenes.CreateGameObject("PanelBuyCoin");
    engine.scenes.DontDestroyOnLoad(root);
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.screenMatchMode = ScreenMatchMode::Expand;
    canvas.sortingOrder = kTipsPanelOrder;
    RectTransform::Of(root);
    auto& panel = root.AddComponent<services::PanelBuyCoin>();

    RectTransform& store = RectTransform::Of(root.CreateChild("panelStore"));
    store.Stretch();
    // Hidden from the start: the texts' localizers wake on first showing, once their keys are
    // set and the languages are loaded.
    store.gameObject().SetActive(false);
    // The backdrop swallows taps; one beside the box closes the panel.
    AddPopupDim(store.gameObject(), "tipsDim", [p = Handle<services::PanelBuyCoin>(panel)] {
        // This listener is added without an owner, unlike those in Bind, so it checks through the
        // Handle that the panel still exists.
        if (services::PanelBuyCoin* buy = p.get()) {
            frontend::SoundManager::Play("click");
            buy->OnHide();
        }
    });
    // The box has to come after the dim as its sibling: it is then drawn above it and gets the
    // presses inside its own area.
    RectTransform& box =
        AddRect(store.gameObject(), "panelChild", {0.5f, 0.5f}, {0, 40}, {600, 700});
    // Set without AddImage, so the picture keeps taking presses. With raycast off, a tap on the
    // box would fall through to the dim and close the panel.
    box.gameObject().AddComponent<Image>().sprite = Art(engine, "panel");
    GameObject& b = box.gameObject();
    AddLocalizedText(AddRect(b, "lb_title", {0.5f, 1}, {0, -8}, {440, 90}), "tipsPanelTitle", 48,
                     kCream, true);
    RectTransform& tip = AddRect(b, "tipIcon", {0.5f, 1}, {0, -126}, {120, 120});
    tip.gameObject().AddComponent<Image>().sprite = Art(engine, "tip");
    panel.balanceText = &Words(b, "lb_balance", {0.5f, 1}, {0, -256}, {540, 60}, 36, kInk, true);
    AddLocalizedText(AddRect(b, "lb_info", {0.5f, 1}, {0, -318}, {500, 80}), "tipsPanelInfo", 28,
                     kNavy, false);

    GameObject& item = AddRect(b, "tip3", {0.5f, 0}, {0, 136}, {420, 120}).gameObject();
    Button& watch = PanelButton(item, "btnBuyCoin", "button_wide", {0, 0}, {400, 120});
    RectTransform& video = AddRect(watch.gameObject(), "icon", {0, 0.5f}, {28, 4}, {72, 72});
    video.gameObject().AddComponent<Image>().sprite = Art(engine, "btn_video");
    // The icon covers 28 to 100 of the button's 400 units. This label is 280 wide and centred at
    // 200 + 40, so it runs from 100 to 380 and starts where the icon ends.
    AddLocalizedText(AddRect(watch.gameObject(), "lb_watch", {0.5f, 0.5f}, {40, 4}, {280, 100}),
                     "tipsPanelWatch", 40, kCream, true);
    Bind(watch, panel);
    panel.quotaText = &Words(b, "lb_quota", {0.5f, 0}, {0, 70}, {500, 50}, 26, kMutedBlue, true);
    // Measured from the bottom of the box this text covers 96 to 276, across the button (136 to
    // 256) and the quota line (70 to 120). It is meant to stand in their place, not beside them.
    panel.soldOutText = &Words(b, "lb_soldOut", {0.5f, 0}, {0, 96}, {500, 180}, 30, kInk, true);

    // The centre lies 38 units in from the right and top edges (300 - 262 and 350 - 312). With
    // half a size of 48, the button overhangs the corner by 10.
    Bind(PanelButton(b, "btnClose", "btn_close", {262, 312}, {96, 96}), panel);

    panel.panelStoreGO = &store.gameObject();
    panel.panelChild = &box.gameObject();
    panel.watchAdsButton = &watch.gameObject();
}

// An empty link takes the build's; one the menu would refuse is logged and left out.
void ResolveLink(std::string& link, const char* build, const char* name) {
    if (link.empty()) link = build;
    // With no link in the settings or the build, the link stays empty and nothing is logged. The
    // build's own link goes through the same check as a configured one.
    if (link.empty()) return;
    if (auto why = frontend::StoreLink::RejectReason(link)) {
        Log::Warning(std::string("Setting \"") + name + "\" is not used: " + *why);
        link.clear();
    }
}

}  // namespace

// Works on its own copy and returns it for AddServiceObjects, which takes the ad identifiers from
// there. The leaderboard and the links are also published through state::Const.
online::ServiceSettings ResolveServiceSettings(online::ServiceSettings s) {
    Resolve(s.adsAppId, state::Const::kBuildAdsAppId, "adsAppId");
    Resolve(s.adsBannerId, state::Const::kBuildAdsBannerId, "adsBannerId");
    Resolve(s.adsInterstitialId, state::Const::kBuildAdsInterstitialId, "adsInterstitialId");
    Resolve(s.adsRewardedId, state::Const::kBuildAdsRewardedId, "adsRewardedId");
    Resolve(s.leaderboardId, state::Const::kBuildLeaderboardId, "leaderboardId");
    // Must follow Resolve, or the constant could receive an empty or malformed identifier.
    state::Const::LEADER_BOARD_ID = s.leaderboardId;
    // Links are checked again when pressed; a bad one is named once here, at start.
    ResolveLink(s.reviewLink, state::Const::kBuildReviewLink, "reviewLink");
    ResolveLink(s.moreGamesLink, state::Const::kBuildMoreGamesLink, "moreGamesLink");
    // Copied after ResolveLink, so a refused link arrives here as an empty string.
    state::Const::LINK_REVIEW = s.reviewLink;
    state::Const::LINK_MORE_GAMES = s.moreGamesLink;
    return s;
}

// The identifiers replace the build defaults from AdManager's constructor. Setting them after
// AddComponent is early enough, because AdManager first reads them in its delayed SetUpAds.
// Nothing here looks for an earlier set of objects, so a second call would add a second set.
void AddServiceObjects(Engine& engine, const online::ServiceSettings& settings) {
    GameObject& holder = engine.scenes.CreateGameObject("Services");
    engine.scenes.DontDestroyOnLoad(holder);
    auto& ads = holder.AddComponent<services::AdManager>();
    ads.AppID_Android = settings.adsAppId;
    ads.BannerID_Android = settings.adsBannerId;
    ads.InterstitialID_Android = settings.adsInterstitialId;
    ads.RewardVideoID_Android = settings.adsRewardedId;
    holder.AddComponent<services::DataController>();
    holder.AddComponent<services::CloudMessagingController>();
    holder.AddComponent<services::TimeWatchRewardVideoManager>();
    BuildTipsPanel(engine);
}

}  // namespace vexlo::scenes
