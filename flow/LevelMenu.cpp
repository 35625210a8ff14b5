// The level selection: start, pack panel, slides to the game and back to the menu.
#include "flow/LevelMenu.h"

#include <charconv>

#include "flow/MainScript.h"
#include "flow/ManagerStateGame.h"
#include "flow/MaskFade.h"
#include "flow/NotificationController.h"
#include "flow/ParTable.h"
#include "flow/SlideRoot.h"
#include "frontend/Localization.h"
#include "frontend/PanelMain.h"
#include "frontend/SoundManager.h"
#include "platform/os/Log.h"
#include "platform/runtime/Engine.h"
#include "platform/ui/RectTransform.h"
#include "state/Datas.h"
#include "state/GameData.h"
#include "state/GameManager.h"

namespace vexlo::flow {

using platform::GameObject;
using platform::Vector3;
using state::GameData;
using GameState = ManagerStateGame::GameState;

namespace {

// A level asked for belongs to the live engine.
[[maybe_unused]] const bool kResetWithEngine =
    platform::Engine::AddStaticReset([] { LevelMenu::openOnStart.reset(); });

bool Locked() {
    return GameData::getInstance().isLock;
}

MainScript* MainScriptOf(GameObject* game) {
    GameObject* parent = game ? game->parent() : nullptr;
    return parent ? parent->GetComponent<MainScript>() : nullptr;
}

}  // namespace

bool LevelMenu::IsPack(int pack) {
    return pack >= 0 && pack < GameData::kPackCount;
}

void LevelMenu::OnEnable() {
    if (GameObject* panel = difficultPanel.get()) {
        middlestart = panel->transform().position();
        packHome_ = panel->transform().localPosition;
    }
    if (GameObject* grid = mainContainer.get()) {
        mainContainerStart = grid->transform().position();
        gridHome_ = grid->transform().localPosition;
    }
    all_mainMenu = nullptr;
    if (frontend::PanelMain* menu = frontend::PanelMain::Instance.get())
        all_mainMenu = menu->All_MainMenu();
    all_game = engine().scenes.Find("all_game");
    GameObject* level = all_level.get();
    MeasureScreen();
    if (all_mainMenu && level) {
        Vector3& at = level->transform().localPosition;
        at = {moveX, at.y, 0};
    }
    MoveTo(mainContainer, {.y = gridHome_.y + moveY,
                           .islocal = true,
                           .time = 0.1f,
                           .easetype = platform::EaseType::Linear});
}

void LevelMenu::Start() {
    platform::Engine& e = engine();
    state::GameManager::getInstance().init(e.prefs);
    GameData& data = GameData::getInstance();
    data.resetData();
    if (frontend::Localization* l = frontend::Localization::Existing())
        l->SetLanguage(data.GetSystemLaguage(e.prefs, e.system));
    RefreshPackButtons();
    if (e.scenes.Find("all_game")) return;
    e.scenes.LoadScene(kGameSceneName, platform::LoadSceneMode::Additive);
    BuildGrid();
    if (GameObject* grid = mainContainer.get()) grid->SetActive(true);
}

void LevelMenu::MeasureScreen() {
    if (SlideRoot::Span(all_level.get(), &corners).x > 0) {
        moveX = corners[3].x - corners[0].x;
        moveY = corners[3].y - corners[1].y;
    }
}

void LevelMenu::Update() {
    MeasureScreen();  // the window may have changed shape: the next slide goes the new distance
    if (openOnStart && OpenRequestedLevel()) openOnStart.reset();
    if (parPack_ == GameData::difficulty && ParTable::Shared().Version(parPack_) != parVersion_) {
        parVersion_ = ParTable::Shared().Version(parPack_);
        // Pars arrive a few at a time while the worker solves the pack: only their tiles change.
        for (std::size_t i = 0; i < buttonArray.size(); ++i) {
            const ParTable::Entry par = ParTable::Shared().Get(parPack_, static_cast<int>(i));
            const ParTable::Entry shown = i < tilePars_.size() ? tilePars_[i] : ParTable::Entry{};
            if (par.status != shown.status || par.moves != shown.moves) RefreshTile(i, parPack_);
        }
    }
}

const std::optional<std::vector<std::string>>& LevelMenu::PackLines(int pack) {
    static const std::optional<std::vector<std::string>> kNone;
    if (!IsPack(pack)) return kNone;
    auto& slot = packLines_[static_cast<std::size_t>(pack)];
    if (!slot) {
        const int shown = GameData::difficulty;
        GameData::difficulty = pack;  // Datas reads the pack to load from here
        auto lines = state::Datas::getData(engine().texts, "vexlo");
        GameData::difficulty = shown;
        if (lines)
            lines->resize(std::min<std::size_t>(
                lines->size(), static_cast<std::size_t>(GameData::totalLevel[pack])));
        slot = std::move(lines);
    }
    return *slot;
}

void LevelMenu::refreshLevel() {
    ManagerStateGame::CurrentState = GameState::LevelSelection;
    if (GameObject* panel = difficultPanel.get()) {
        Vector3& at = panel->transform().localPosition;
        at = {at.x, packHome_.y, 0};
    }
    if (GameObject* grid = mainContainer.get()) {
        Vector3& at = grid->transform().localPosition;
        at = {at.x, gridHome_.y + moveY, 0};
    }
    GameData::getInstance().isLock = false;
}

void LevelMenu::selectDifficulty(GameObject& g) {
    if (Locked()) return;
    frontend::SoundManager::Play("click");
    for (int i = 0; i < GameData::kPackCount; ++i) {
        if (g.name == kPackButtons[static_cast<std::size_t>(i)]) GameData::difficulty = i;
    }
    GameData::getInstance().isLock = true;
    MoveTo(mainContainer, {.position = gridHome_,
                           .islocal = true,
                           .time = kSlideSeconds,
                           .easetype = platform::EaseType::Linear});
    GameObject* panel = difficultPanel.get();
    MoveTo(panel, {.y = (panel ? panel->transform().localPosition.y : 0) + moveY,
                   .islocal = true,
                   .time = kSlideSeconds,
                   .easetype = platform::EaseType::Linear,
                   .onComplete = [] { GameData::getInstance().isLock = false; }});
    refreshView();
    GameData::getInstance().isLock = true;  // the refresh cleared it; the slide owns the input
    const int d = GameData::difficulty;
    const int total = GameData::totalLevel[static_cast<std::size_t>(d)];
    page =
        PageOf(std::min(GameData::getInstance().levelPass[static_cast<std::size_t>(d)], total - 1));
    ShowPageNow();
}

void LevelMenu::chooseDiff() {
    if (Locked()) return;
    frontend::SoundManager::Play("click");
    GameData::getInstance().isLock = true;
    auto unlock = [] { GameData::getInstance().isLock = false; };
    MoveTo(difficultPanel, {.position = middlestart,
                            .time = 0.4f,
                            .easetype = platform::EaseType::Linear,
                            .onComplete = unlock});
    MoveTo(mainContainer, {.y = gridHome_.y + moveY,
                           .islocal = true,
                           .time = 0.1f,
                           .easetype = platform::EaseType::Linear,
                           .onComplete = unlock});
}

std::optional<int> LevelMenu::ParseNumber(std::string_view text, int lo, int hi) {
    if (text.empty() || text.size() > 6) return std::nullopt;
    for (char ch : text) {
        if (ch < '0' || ch > '9') return std::nullopt;
    }
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    if (value < lo || value > hi) return std::nullopt;
    return value;
}

void LevelMenu::WarnOnce(const std::string& line) {
    if (std::find(warned_.begin(), warned_.end(), line) != warned_.end()) return;
    warned_.push_back(line);
    platform::Log::Warning(line);
}

void LevelMenu::clickLevel(GameObject& tbtn) {
    if (Locked()) return;
    frontend::SoundManager::Play("click");
    const int d = GameData::difficulty;
    if (!IsPack(d)) return;
    const platform::Text* label = tbtn.GetComponentInChildren<platform::Text>(true);
    const std::optional<int> n =
        label ? ParseNumber(label->text, 1, GameData::totalLevel[static_cast<std::size_t>(d)])
              : std::nullopt;
    if (!n) {
        WarnOnce("Level button \"" + tbtn.name + "\" shows no level number of pack " +
                 std::to_string(d) + "; press ignored");
        return;
    }
    GameData& data = GameData::getInstance();
    if (enableLock && *n - 1 > data.levelPass[static_cast<std::size_t>(d)]) return;
    if (!IsAvailable(*n - 1)) {
        if (NotificationController* note = NotificationController::Instance())
            note->ShowNoti(frontend::Localization::Get("levelUnavailable"), 2.5f);
        return;
    }
    data.cLevel = *n - 1;
    data.isLock = true;
    all_game = engine().scenes.Find("all_game");
    GameObject* game = all_game.get();
    GameObject* level = all_level.get();
    const Vector3 gameTarget{0, game ? game->transform().localPosition.y : 0, 0};
    const Vector3 levelTarget{-moveX, level ? level->transform().localPosition.y : 0, 0};
    if (MainScript* main = MainScriptOf(game)) main->refreshView();
    SlideToGame(game, gameTarget, levelTarget);
}

void LevelMenu::SlideToGame(GameObject* game, Vector3 gameTarget, Vector3 levelTarget) {
    page = PageOf(GameData::getInstance().cLevel);
    ShowPageNow();
    const platform::Handle<GameObject> gameRoot(game);
    const platform::Handle<GameObject> levelRoot = all_level;
    const platform::TweenId slide =
        MoveTo(all_level, {.position = levelTarget,
                           .islocal = true,
                           .time = kSlideSeconds,
                           .easetype = platform::EaseType::Linear,
                           .onComplete = [gameRoot, levelRoot, gameTarget, levelTarget] {
                               if (MainScript* main = MainScriptOf(gameRoot.get())) main->init();
                               if (GameObject* g = gameRoot.get())
                                   g->transform().localPosition = gameTarget;
                               if (GameObject* l = levelRoot.get())
                                   l->transform().localPosition = levelTarget;
                               GameData::getInstance().isLock = false;
                           }});
    ManagerStateGame::SetGameSlide(slide);
    if (game) {
        MoveTo(game, {.position = gameTarget,
                      .islocal = true,
                      .time = kSlideSeconds,
                      .easetype = platform::EaseType::Linear});
    }
}

void LevelMenu::continueLevel() {
    if (ManagerStateGame::IsGameSliding(engine())) return;
    const int d = GameData::difficulty;
    if (!IsPack(d)) return;
    GameData& data = GameData::getInstance();
    const int total = GameData::totalLevel[static_cast<std::size_t>(d)];
    const int next = data.levelPass[static_cast<std::size_t>(d)];
    const int level = next < total ? next : total - 1;
    if (!IsAvailable(level)) {
        if (NotificationController* note = NotificationController::Instance())
            note->ShowNoti(frontend::Localization::Get("levelUnavailable"), 2.5f);
        return;
    }
    data.cLevel = level;
    data.isLock = true;
    all_game = engine().scenes.Find("all_game");
    GameObject* game = all_game.get();
    GameObject* root = all_level.get();
    if (MainScript* main = MainScriptOf(game)) main->refreshView();
    SlideToGame(game, {0, game ? game->transform().localPosition.y : 0, 0},
                {-moveX, root ? root->transform().localPosition.y : 0, 0});
}

void LevelMenu::backMain() {
    frontend::SoundManager::Play("click");
    GameObject* menu = all_mainMenu.get();
    if (!menu) {
        fadeIn("MainMenu");
        return;
    }
    GameObject* level = all_level.get();
    const Vector3 levelTarget{moveX, level ? level->transform().localPosition.y : 0, 0};
    const Vector3 menuTarget{0, menu->transform().localPosition.y, 0};
    GameData::getInstance().isLock = true;
    const platform::Handle<GameObject> levelRoot = all_level;
    const platform::Handle<GameObject> menuRoot = all_mainMenu;
    MoveTo(menu, {.position = menuTarget,
                  .islocal = true,
                  .time = kSlideSeconds,
                  .easetype = platform::EaseType::Linear,
                  .onComplete = [levelRoot, menuRoot, levelTarget, menuTarget] {
                      GameData::getInstance().isLock = false;
                      ManagerStateGame::CurrentState = GameState::MainMenu;
                      if (GameObject* l = levelRoot.get())
                          l->transform().localPosition = levelTarget;
                      if (GameObject* m = menuRoot.get()) m->transform().localPosition = menuTarget;
                  }});
    MoveTo(level, {.position = levelTarget,
                   .islocal = true,
                   .time = kSlideSeconds,
                   .easetype = platform::EaseType::Linear});
}

void LevelMenu::fadeIn(const std::string& sceneName) {
    MaskFade::fadeIn(*this, mask, sceneName, true, [] { GameData::getInstance().isLock = false; });
}

void LevelMenu::fadeOut() {
    MaskFade::fadeOut(*this, mask, true);
}

void LevelMenu::loadGameScene() {
    if (Locked()) return;
    engine().scenes.LoadScene(kGameSceneName);
}

void LevelMenu::loadMainScene() {
    if (Locked()) return;
    engine().scenes.LoadScene("MainMenu");
}

bool LevelMenu::OpenRequestedLevel() {
    GameObject* game = engine().scenes.Find("all_game");
    MainScript* main = MainScriptOf(game);
    if (!main || main->moveX <= 0) return false;  // the game screen has not started yet
    const auto [pack, level] = *openOnStart;
    if (!IsPack(pack)) return true;
    all_game = game;
    GameData::difficulty = pack;
    GameData::getInstance().cLevel = level;
    refreshView();
    if (GameObject* panel = difficultPanel.get())
        panel->transform().localPosition = packHome_ + Vector3{0, moveY, 0};
    if (GameObject* grid = mainContainer.get()) grid->transform().localPosition = gridHome_;
    page = PageOf(level);
    ShowPageNow();
    if (GameObject* root = all_level.get()) root->transform().localPosition.x = -moveX;
    if (GameObject* menu = all_mainMenu.get()) menu->transform().localPosition.x = -moveX;
    game->transform().localPosition.x = 0;
    main->refreshView();
    main->init();
    return true;
}

}  // namespace vexlo::flow
