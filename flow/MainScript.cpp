// The game screen: level start, labels, buttons, the win and leaving a level.
#include "flow/MainScript.h"

#include <string>
#include <utility>

#include "flow/LevelMenu.h"
#include "flow/ManagerStateGame.h"
#include "flow/MaskFade.h"
#include "flow/NotificationController.h"
#include "flow/ParTable.h"
#include "flow/PauseGamePanel.h"
#include "flow/SlideRoot.h"
#include "flow/WinPanel.h"
#include "frontend/Localization.h"
#include "frontend/SoundManager.h"
#include "levels/PackBand.h"
#include "platform/online/OnlineServices.h"
#include "platform/os/Log.h"
#include "platform/runtime/Engine.h"
#include "platform/tween/TweenArgs.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "play/GameController.h"
#include "play/MoveUIController.h"
#include "play/vexlo.h"
#include "services/AdManager.h"
#include "state/GameData.h"
#include "state/GameManager.h"

namespace vexlo::flow {

using platform::GameObject;
using platform::Vector3;
using state::GameData;
using GameState = ManagerStateGame::GameState;

namespace {

// Accepts null, so the result of a scene lookup can be passed straight in, as refreshView does
// with "lb_level".
void SetText(GameObject* o, const std::string& text) {
    platform::Text* t = o ? o->GetComponentInChildren<platform::Text>(true) : nullptr;
    if (t) t->text = text;
}

bool Locked() {
    return GameData::getInstance().isLock;
}

// The back key waits for the slides between the level selection and the game screen: a second
// slide would leave both screens half way.
constexpr const char* kGameSlideBack = "the game screen is sliding";

}  // namespace

void MainScript::Awake() {
    Instance = this;
}

// Looked up afresh on each call and null when the scene has no such object, so callers test the
// result.
play::vexlo* MainScript::Builder() const {
    GameObject* o = engine().scenes.Find("vexlo");
    return o ? o->GetComponent<play::vexlo>() : nullptr;
}

// Handles two settings. With the level selection in the same scene, the game screen is parked one
// span to the right and no level starts here; without it, init starts the level at once.
void MainScript::Start() {
    refreshView();
    platform::SceneManager& scenes = engine().scenes;
    all_game = scenes.Find("all_game");
    all_level = scenes.Find("all_level");
    MeasureScreen();
    if (play::vexlo* builder = Builder()) {
        const platform::Handle<MainScript> self(this);
        // Set before init can run below, so a level rejected during that very start still reaches
        // OnLevelRejected. The handle covers a builder that outlives this screen.
        builder->onLevelRejected = [self](const std::string& reason) {
            if (MainScript* m = self.get()) m->OnLevelRejected(reason);
        };
    }
    if (all_level && all_game) {
        SlideRoot* slide = SlideRoot::Of(all_game.get());
        slide->Place(1, slide->place().y);  // waits off view to the right
    } else {
        init();
    }
    GameData::getInstance().main = this;
}

// Runs each frame because the screen can change size and a par can become ready while the level is
// being played.
void MainScript::Update() {
    MeasureScreen();
    ShowPar();
}

// Polls the par table and shows "-" until the entry is Ready.
void MainScript::ShowPar() {
    platform::Text* t = parText.get();
    if (!t) return;
    const int d = GameData::difficulty;
    const int c = GameData::getInstance().cLevel;
    ParTable::Entry e = ParTable::Shared().Get(d, c);
    if (e.status == ParTable::Status::Unknown && LevelMenu::IsPack(d) && parAsked_ != d) {
        // Played without the level selection having asked for the pack (a level opened at start).
        parAsked_ = d;
        if (auto lines = LevelMenu::ReadPack(engine().texts, d))
            ParTable::Shared().Request(d, *lines);
        e = ParTable::Shared().Get(d, c);
    }
    std::string shown = e.status == ParTable::Status::Ready ? std::to_string(e.moves) : "-";
    // Called every frame, so the label is written just when its value changes.
    if (t->text != shown) t->text = std::move(shown);
}

// The width is the distance from corner 0 to corner 3. While the span has no width, moveX keeps
// its last value.
void MainScript::MeasureScreen() {
    if (SlideRoot::Span(all_game.get(), &corners).x > 0) moveX = corners[3].x - corners[0].x;
}

// Retry, undo and pause also wait for sliding blocks, so they cannot act on a board in mid-move.
// buttonHandler and loadMainScene check the lock alone.
bool MainScript::Busy() {
    return Locked() || play::GameController::AnyBlockSliding();
}

// The labels are refreshed last, so they show GameData as the builder's init leaves it.
void MainScript::init() {
    ManagerStateGame::CurrentState = GameState::GamePlay;
    if (play::vexlo* builder = Builder()) builder->init();
    refreshView();
}

// The hint button and the note use opposite tests on the pack, so where both exist one of them is
// shown. cLevel counts from 0, hence level 0 reads "Lv.1".
void MainScript::refreshView() {
    const GameData& data = GameData::getInstance();
    if (GameObject* tip = hintButton.get()) {
        SetText(tip, std::to_string(data.tipRemain));
        tip->SetActive(GameData::difficulty < kPackWithoutHints);
    }
    if (GameObject* note = noHintsNote.get())
        note->SetActive(GameData::difficulty >= kPackWithoutHints);
    ShowPar();
    SetText(engine().scenes.Find("lb_level"), "Lv." + std::to_string(data.cLevel + 1));
    if (GameObject* pack = engine().scenes.Find("lb_pack"))
        SetText(pack, frontend::Localization::Get(levels::PackNameKey(GameData::difficulty)));
    if (GameObject* ins = engine().scenes.Find("lb_ins"))
        SetText(ins, frontend::Localization::Get("lb_ins"));
}

// The refusal comes before the sound, so a press while busy is silent. Besides clearing the board,
// a retry makes the hint button pressable again and sets the move count back.
void MainScript::OnRetryClick() {
    if (Busy()) return;
    frontend::SoundManager::Play("click");
    if (play::vexlo* builder = Builder()) builder->clear(true);
    if (GameObject* tip = engine().scenes.Find("btnTip")) {
        if (auto* b = tip->GetComponent<platform::Button>()) b->interactable = true;
    }
    if (play::MoveUIController* ui = play::MoveUIController::Existing()) ui->ResetMoveCount();
}

void MainScript::OnUndoClicked() {
    if (Busy()) return;
    frontend::SoundManager::Play("click");
    if (play::GameController::IsInstance()) play::GameController::Instance()->OnUndoButtonClick();
}

void MainScript::ShowPausePanel() {
    if (Busy()) return;
    frontend::SoundManager::Play("click");
    // The panel gets the way out as a callback, so it can leave the level without knowing this
    // class.
    if (PauseGamePanel* panel = pauseGamePanel.get()) panel->ShowPausePanel(GetQuitAction());
}

void MainScript::ShowHintWait(std::function<void()> cancel) {
    if (NotificationController* n = NotificationController::Instance())
        n->ShowPopupWithTextAndButton(frontend::Localization::Get("solving"), std::move(cancel));
}

void MainScript::HideHintWait() {
    if (NotificationController* n = NotificationController::Instance()) n->HidePopup();
}

// IsInstance is asked first, so this query does not call Instance() when there is no controller.
// activeInHierarchy also requires the button's parents to be active.
bool MainScript::HintWaitCancelShown() const {
    const NotificationController* n =
        NotificationController::IsInstance() ? NotificationController::Instance() : nullptr;
    const platform::Button* cancel = n ? n->buttonPopup.get() : nullptr;
    return cancel && cancel->gameObject().activeInHierarchy();
}

// The action may be kept and run later; through the handle it does nothing once this screen is
// gone.
std::function<void()> MainScript::GetQuitAction() {
    const platform::Handle<MainScript> self(this);
    return [self] {
        if (MainScript* m = self.get()) m->LeaveLevel();
    };
}

// Serves both the quit action and a rejected level. Without a level selection in the scene, its
// own scene is loaded and the rest is skipped; otherwise the two screens slide right together and
// the board is cleared.
void MainScript::LeaveLevel() {
    platform::SceneManager& scenes = engine().scenes;
    all_level = scenes.Find("all_level");
    GameObject* level = all_level.get();
    if (!level) {
        scenes.LoadScene(LevelMenu::kSceneName);
        return;
    }
    // The refresh lets go of the level's holds on the input (the win panel's among them); the
    // slides hold it until they end.
    if (GameObject* parent = level->parent()) {
        if (LevelMenu* menu = parent->GetComponent<LevelMenu>()) menu->refreshView();
    }
    SlideRoot* levelSlide = SlideRoot::Of(level);
    // Place 0 is home, and y is kept so that just the horizontal place changes. The state becomes
    // LevelSelection when this slide ends, not when it starts.
    levelSlide->SlideTo(
        {.to = {0, levelSlide->place().y},
         .time = kSlideSeconds,
         .delay = kLeaveDelay,
         .onComplete = [] { ManagerStateGame::CurrentState = GameState::LevelSelection; },
         .backWaits = true,
         .backIgnored = kGameSlideBack});
    all_game = scenes.Find("all_game");
    if (!all_game) return;
    SlideRoot* gameSlide = SlideRoot::Of(all_game.get());
    // Same time and delay as the level selection's slide, so the two screens move side by side
    // from 0 to 1 and from the left to 0.
    gameSlide->SlideTo({.to = {1, gameSlide->place().y},
                        .time = kSlideSeconds,
                        .delay = kLeaveDelay,
                        .backWaits = true,
                        .backIgnored = kGameSlideBack});
    // Done at once, without waiting for the slides to finish.
    if (play::vexlo* builder = Builder()) builder->clear(false);
    if (play::GameController::IsInstance()) play::GameController::Instance()->ClearAllBlock();
}

// Runs the steps of a win in order. The state changes whether or not there is a win panel, and
// progress is recorded before the leaderboard submission, so that step comes after GameData has
// been given the win.
void MainScript::gameWin() {
    frontend::SoundManager::Play("victory");
    if (play::MoveUIController* ui = play::MoveUIController::Existing()) ui->SaveMove();
    ShowFullAds();
    GameData& data = GameData::getInstance();
    data.isWin = true;
    if (GameObject* panel = panelWin.get()) {
        panel->SetActive(true);
        winpanel = panel->GetComponent<WinPanel>();
        if (WinPanel* w = winpanel.get()) w->showHidePanel();
    }
    ManagerStateGame::CurrentState = GameState::CompletedLevel;
    RecordProgress();
    if (NotificationController* n = NotificationController::Instance())
        n->ShowNotSaving(engine().prefs);
    state::GameManager::getInstance().submitGameCenter(Leaderboard());
}

void MainScript::RecordProgress() {
    GameData& data = GameData::getInstance();
    const int d = GameData::difficulty;
    const int c = data.cLevel;
    // IsPack is tested first because totalLevel is indexed with d in the same condition. In a pack
    // of 100 levels, c = 99 is recorded and c = 100 is logged and dropped.
    if (!LevelMenu::IsPack(d) || c < 0 || c >= GameData::totalLevel[static_cast<std::size_t>(d)]) {
        platform::Log::Warning("Win of pack " + std::to_string(d) + " level " + std::to_string(c) +
                               " is outside the packs; not recorded");
        return;
    }
    data.RecordWin(engine().prefs, d, c);
    const play::LevelModel& level = play::GameController::Level();
    platform::Log::Info("Level won: pack " + std::to_string(d) + " level " + std::to_string(c) +
                        " in " + std::to_string(level.moves()) + " moves" +
                        (level.usedHint() ? " with a hint" : ""));
}

// Null when there are no online services; gameWin passes the result on as it is.
platform::online::Leaderboard* MainScript::Leaderboard() const {
    platform::online::OnlineServices* services = platform::online::OnlineServices::Of(engine());
    return services ? services->leaderboard : nullptr;
}

// Without an ad manager this does nothing and the win carries on.
void MainScript::ShowFullAds() {
    if (services::AdManager* ads = services::AdManager::Instance.get()) ads->ShowInterstitial();
}

// Chooses the target by the control's name; a control with another name just makes the click
// sound.
void MainScript::buttonHandler(GameObject& control) {
    if (Locked()) return;
    frontend::SoundManager::Play("click");
    if (control.name == "btnMain") fadeIn("MainMenu");
    if (control.name == "btnMenu") fadeIn(LevelMenu::kSceneName);
}

void MainScript::fadeIn(const std::string& sceneName) {
    MaskFade::fadeIn(*this, mask, sceneName, false);
}

void MainScript::fadeOut() {
    MaskFade::fadeOut(*this, mask, false);
}

void MainScript::loadMainScene() {
    if (Locked()) return;
    if (GameObject* particle = engine().scenes.Find("particle")) particle->SetActive(false);
    engine().scenes.LoadScene("MainMenu");
}

// Reached through the callback set in Start. The player is told first, then taken back by the
// usual way out; with no "all_level" in the scene the notice is all that happens.
void MainScript::OnLevelRejected(const std::string& reason) {
    platform::Log::Warning("The level cannot be played (" + reason + "); back to the levels");
    if (NotificationController* n = NotificationController::Instance())
        n->ShowNoti(frontend::Localization::Get("levelUnavailable"), 2.5f);
    if (engine().scenes.Find("all_level")) LeaveLevel();
}

}  // namespace vexlo::flow
