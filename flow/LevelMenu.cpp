// The level selection: start, pack panel, slides to the game and back to the menu.
#include "flow/LevelMenu.h"

#include <charconv>
#include <tuple>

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
#include "platform/tween/TweenArgs.h"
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

// True while any owner in the InputStack holds the input, a running slide included. The press
// handlers use it to drop presses.
bool Locked() {
    return GameData::getInstance().isLock;
}

// The MainScript sits on the parent of the "all_game" object. A null object, a missing parent or a
// missing component all give null, so callers test only the result.
MainScript* MainScriptOf(GameObject* game) {
    GameObject* parent = game ? game->parent() : nullptr;
    return parent ? parent->GetComponent<MainScript>() : nullptr;
}

// The back key waits for the slides between the level selection and the game screen.
constexpr const char* kGameSlideBack = "the game screen is sliding";

// Puts a sliding screen at (x, y) in spans at once.
void PlaceAt(GameObject* screen, float x, float y) {
    if (SlideRoot* slide = SlideRoot::Of(screen)) slide->Place(x, y);
}

}  // namespace

// The guard to pass before a pack number indexes totalLevel, levelPass or packLines_; kPackCount
// itself is already out of range.
bool LevelMenu::IsPack(int pack) {
    return pack >= 0 && pack < GameData::kPackCount;
}

// Order matters here: the grid's starting position is read before the last line moves it out of
// view.
void LevelMenu::OnEnable() {
    if (GameObject* panel = difficultPanel.get()) {
        middlestart = panel->transform().position();
    }
    if (GameObject* grid = mainContainer.get()) {
        mainContainerStart = grid->transform().position();
    }
    // Cleared first, so that without a PanelMain instance it stays null, which backMain() takes as
    // "no menu beside this screen".
    all_mainMenu = nullptr;
    if (frontend::PanelMain* menu = frontend::PanelMain::Instance.get())
        all_mainMenu = menu->All_MainMenu();
    all_game = engine().scenes.Find("all_game");
    MeasureScreen();
    // Beside the main menu the screen waits off view to the right; the grid waits one screen
    // below its place.
    if (all_mainMenu) {
        if (SlideRoot* slide = SlideRoot::Of(all_level.get())) slide->Place(1, slide->place().y);
    }
    PlaceAt(mainContainer.get(), 0, -1);
}

void LevelMenu::Start() {
    platform::Engine& e = engine();
    state::GameManager::getInstance().init(e.prefs);
    GameData& data = GameData::getInstance();
    data.resetData();
    if (frontend::Localization* l = frontend::Localization::Existing())
        l->SetLanguage(data.GetSystemLaguage(e.prefs, e.system));
    RefreshPackButtons();
    // With an "all_game" object already there, a second additive load would bring in another game
    // screen.
    if (e.scenes.Find("all_game")) return;
    e.scenes.LoadScene(kGameSceneName, platform::LoadSceneMode::Additive);
    BuildGrid();
    if (GameObject* grid = mainContainer.get()) grid->SetActive(true);
}

void LevelMenu::MeasureScreen() {
    // A span of zero width leaves moveX and moveY at their last values, so a screen without a size
    // yet does not wipe the distances.
    if (SlideRoot::Span(all_level.get(), &corners).x > 0) {
        moveX = corners[3].x - corners[0].x;
        moveY = corners[3].y - corners[1].y;
    }
}

void LevelMenu::SlidePanels(float packY, float gridY, float packSeconds, float gridSeconds) {
    // Both panels keep their x and change only y, which counts in spans and not pixels: 0 is home
    // and -1 is one whole screen away.
    for (auto [panel, y, seconds] : {std::tuple{difficultPanel.get(), packY, packSeconds},
                                     std::tuple{mainContainer.get(), gridY, gridSeconds}}) {
        if (SlideRoot* slide = SlideRoot::Of(panel))
            slide->SlideTo({.to = {slide->place().x, y}, .time = seconds});
    }
}

void LevelMenu::Update() {
    MeasureScreen();  // the window may have changed shape: the next slide goes the new distance
    FitRows();
    // The request survives until OpenRequestedLevel() returns true, so it is tried again each
    // frame while the game screen is not ready.
    if (openOnStart && OpenRequestedLevel()) openOnStart.reset();
    if (parPack_ == GameData::difficulty && ParTable::Shared().Version(parPack_) != parVersion_) {
        // Recorded before the entries are read: a par that arrives during the loop changes the
        // version again and is picked up next frame. Recorded afterwards, it could be missed.
        parVersion_ = ParTable::Shared().Version(parPack_);
        // Pars arrive a few at a time while the worker solves the pack: only their tiles change.
        for (std::size_t i = 0; i < buttonArray.size(); ++i) {
            const ParTable::Entry par = ParTable::Shared().Get(parPack_, static_cast<int>(i));
            // A tile with no par recorded yet compares against a default Entry, so it is refreshed
            // as soon as its par differs from that.
            const ParTable::Entry shown = i < tilePars_.size() ? tilePars_[i] : ParTable::Entry{};
            if (par.status != shown.status || par.moves != shown.moves) RefreshTile(i, parPack_);
        }
    }
}

// Reads each pack at most once per menu and hands out a reference to the cached result. A failed
// read is cached too, as a filled slot holding none, so it is not tried again on later calls.
const std::optional<std::vector<std::string>>& LevelMenu::PackLines(int pack) {
    static const std::optional<std::vector<std::string>> kNone;
    if (!IsPack(pack)) return kNone;
    auto& slot = packLines_[static_cast<std::size_t>(pack)];
    if (!slot) slot = ReadPack(engine().texts, pack);
    return *slot;
}

std::optional<std::vector<std::string>> LevelMenu::ReadPack(const platform::TextResources& texts,
                                                            int pack) {
    if (!IsPack(pack)) return std::nullopt;
    auto lines = state::Datas::getData(texts, "vexlo", pack);
    // The min means lines are only ever cut, never padded with empty ones: for a total of 100, a
    // file of 120 lines gives 100 and one of 80 stays at 80.
    if (lines)
        lines->resize(std::min<std::size_t>(lines->size(),
                                            static_cast<std::size_t>(GameData::totalLevel[pack])));
    return lines;
}

void LevelMenu::refreshLevel() {
    ManagerStateGame::CurrentState = GameState::LevelSelection;
    PlaceAt(difficultPanel.get(), 0, 0);  // the pack panel at home, the grid one screen below
    PlaceAt(mainContainer.get(), 0, -1);
    // Releases the tokens of Scope::Level only; a popup or slide holding a Screen token keeps the
    // input.
    GameData::getInstance().isLock.Clear();
}

void LevelMenu::selectDifficulty(GameObject& g) {
    if (Locked()) return;
    frontend::SoundManager::Play("click");
    for (int i = 0; i < GameData::kPackCount; ++i) {
        // The pack is chosen by the name of the pressed object; a name not in kPackButtons leaves
        // the current pack as it was.
        if (g.name == kPackButtons[static_cast<std::size_t>(i)]) GameData::difficulty = i;
    }
    // The panels' slides hold the input; the back key still leads to the main menu meanwhile.
    SlidePanels(-1, 0, kSlideSeconds, kSlideSeconds);
    refreshView();
    const int d = GameData::difficulty;
    const int total = GameData::totalLevel[static_cast<std::size_t>(d)];
    // Opens the grid at the first level not yet passed. With 100 levels and all 100 passed, the
    // min gives index 99, the last level, instead of one past the end.
    page =
        PageOf(std::min(GameData::getInstance().levelPass[static_cast<std::size_t>(d)], total - 1));
    ShowPageNow();
}

// The way back from selectDifficulty(): the grid leaves in 0.1 s while the pack panel takes 0.4 s
// to return.
void LevelMenu::chooseDiff() {
    if (Locked()) return;
    frontend::SoundManager::Play("click");
    SlidePanels(0, -1, 0.4f, 0.1f);
}

std::optional<int> LevelMenu::ParseNumber(std::string_view text, int lo, int hi) {
    // Six digits are at most 999999, which fits an int, so from_chars below cannot overflow and
    // its result needs no check. Signs and spaces are refused by the digit loop; leading zeros
    // pass, so "007" reads as 7.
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
    // The whole text is the key, so the same button warns again once the pack number in the line
    // differs.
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
    // The tile's level comes from the number it shows, counted from 1, while cLevel, levelPass and
    // IsAvailable() work with indexes from 0; hence the *n - 1 below.
    const std::optional<int> n =
        label ? ParseNumber(label->text, 1, GameData::totalLevel[static_cast<std::size_t>(d)])
              : std::nullopt;
    if (!n) {
        WarnOnce("Level button \"" + tbtn.name + "\" shows no level number of pack " +
                 std::to_string(d) + "; press ignored");
        return;
    }
    GameData& data = GameData::getInstance();
    // With 5 levels passed, tile 6 gives 5 > 5, which is false, so it opens as the next level;
    // tile 7 gives 6 > 5 and the press is ignored.
    if (enableLock && *n - 1 > data.levelPass[static_cast<std::size_t>(d)]) return;
    if (!IsAvailable(*n - 1)) {
        if (NotificationController* note = NotificationController::Instance())
            note->ShowNoti(frontend::Localization::Get("levelUnavailable"), 2.5f);
        return;
    }
    // Set before SlideToGame(), which takes the page to show from cLevel.
    data.cLevel = *n - 1;
    // Looked up again because the search in OnEnable() may have run before Start() loaded the game
    // scene.
    all_game = engine().scenes.Find("all_game");
    if (MainScript* main = MainScriptOf(all_game.get())) main->refreshView();
    SlideToGame();
}

void LevelMenu::SlideToGame() {
    page = PageOf(GameData::getInstance().cLevel);
    ShowPageNow();
    // The callback captures this handle, not a raw pointer or the menu, and resolves it only when
    // the slide ends; if it then gives null, init() is skipped.
    const platform::Handle<GameObject> gameRoot = all_game;
    SlideRoot* levelSlide = SlideRoot::Of(all_level.get());
    if (!levelSlide) return;
    // The callers run the game's refreshView() before this slide, and init() follows only once the
    // level selection is fully off to the left.
    levelSlide->SlideTo({.to = {-1, levelSlide->place().y},
                         .time = kSlideSeconds,
                         .onComplete =
                             [gameRoot] {
                                 if (MainScript* main = MainScriptOf(gameRoot.get())) main->init();
                             },
                         .backWaits = true,
                         .backIgnored = kGameSlideBack});
    // Same duration as the slide above, so the two screens move as one. Both make the back key
    // wait, so it cannot act on a half-finished change of screen.
    if (SlideRoot* gameSlide = SlideRoot::Of(gameRoot.get())) {
        gameSlide->SlideTo({.to = {0, gameSlide->place().y},
                            .time = kSlideSeconds,
                            .backWaits = true,
                            .backIgnored = kGameSlideBack});
    }
}

void LevelMenu::continueLevel() {
    // Not while the screens slide (a second slide would leave them half way).
    if (const SlideRoot* slide = all_level ? all_level->GetComponent<SlideRoot>() : nullptr;
        slide && slide->IsSliding())
        return;
    const int d = GameData::difficulty;
    if (!IsPack(d)) return;
    GameData& data = GameData::getInstance();
    const int total = GameData::totalLevel[static_cast<std::size_t>(d)];
    const int next = data.levelPass[static_cast<std::size_t>(d)];
    // With 100 levels, 42 passed gives index 42, the 43rd level; all 100 passed gives index 99, so
    // the last level is played again.
    const int level = next < total ? next : total - 1;
    if (!IsAvailable(level)) {
        if (NotificationController* note = NotificationController::Instance())
            note->ShowNoti(frontend::Localization::Get("levelUnavailable"), 2.5f);
        return;
    }
    data.cLevel = level;
    all_game = engine().scenes.Find("all_game");
    if (MainScript* main = MainScriptOf(all_game.get())) main->refreshView();
    SlideToGame();
}

void LevelMenu::backMain() {
    frontend::SoundManager::Play("click");
    GameObject* menu = all_mainMenu.get();
    // No main menu shares the scene with this screen, so there is nothing to slide in and the
    // "MainMenu" scene is opened through the fade.
    if (!menu) {
        fadeIn("MainMenu");
        return;
    }
    // The back key during this slide still acts on the level selection (the state changes
    // when it ends).
    if (SlideRoot* levelSlide = SlideRoot::Of(all_level.get()))
        levelSlide->SlideTo({.to = {1, levelSlide->place().y}, .time = kSlideSeconds});
    SlideRoot* menuSlide = SlideRoot::Of(menu);
    menuSlide->SlideTo({.to = {0, menuSlide->place().y}, .time = kSlideSeconds, .onComplete = [] {
                            ManagerStateGame::CurrentState = GameState::MainMenu;
                        }});
}

void LevelMenu::fadeIn(const std::string& sceneName) {
    MaskFade::fadeIn(*this, mask, sceneName, true, [] { GameData::getInstance().isLock.Clear(); });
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

// True means the request is dealt with, opened or refused, and Update() then drops it; false asks
// for another try next frame.
bool LevelMenu::OpenRequestedLevel() {
    GameObject* game = engine().scenes.Find("all_game");
    MainScript* main = MainScriptOf(game);
    if (!main || main->moveX <= 0) return false;  // the game screen has not started yet
    const auto [pack, level] = *openOnStart;
    // True although nothing opens: a pack out of range will not become valid later, and false
    // would repeat the attempt every frame.
    if (!IsPack(pack)) return true;
    all_game = game;
    // Pack and level are set before any view is refreshed, and cLevel is the same field that a
    // tile press sets.
    GameData::difficulty = pack;
    GameData::getInstance().cLevel = level;
    refreshView();
    // The screens as if the player had come this way: pack panel up, grid in view, the menu
    // and the level selection off to the left, the game in view.
    PlaceAt(difficultPanel.get(), 0, -1);
    PlaceAt(mainContainer.get(), 0, 0);
    page = PageOf(level);
    ShowPageNow();
    PlaceAt(all_level.get(), -1, 0);
    PlaceAt(all_mainMenu.get(), -1, 0);
    PlaceAt(game, 0, 0);
    main->refreshView();
    // Called directly because the screens were placed and not slid, so no onComplete will run it
    // as in SlideToGame().
    main->init();
    return true;
}

}  // namespace vexlo::flow
