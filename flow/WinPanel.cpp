// The win panel.
#include "flow/WinPanel.h"

#include <algorithm>
#include <string>

#include "flow/MainScript.h"
#include "flow/ManagerStateGame.h"
#include "flow/ParTable.h"
#include "frontend/Localization.h"
#include "frontend/SoundManager.h"
#include "platform/runtime/Engine.h"
#include "platform/tween/TweenArgs.h"
#include "play/GameController.h"
#include "play/MoveUIController.h"
#include "play/vexlo.h"
#include "state/GameData.h"

namespace vexlo::flow {

using platform::GameObject;
using state::GameData;
using GameState = ManagerStateGame::GameState;

namespace {

void Show(const platform::Handle<platform::Text>& label, const std::string& text) {
    if (platform::Text* t = label.get()) t->text = text;
}

// cLevel counts from 0: in a pack of 50 levels, 48 still has a next level and 49 has none. The
// range test on difficulty comes first because it guards the index into totalLevel.
bool HasNextLevel() {
    const int d = GameData::difficulty;
    return d >= 0 && d < GameData::kPackCount &&
           GameData::getInstance().cLevel < GameData::totalLevel[static_cast<std::size_t>(d)] - 1;
}

}  // namespace

void WinPanel::OnEnable() {
    Show(winTitleText, frontend::Localization::Get("levelComplete"));
    if (GameObject* b = btnBack.get()) b->SetActive(true);
    if (GameObject* c = btnConti.get()) c->SetActive(HasNextLevel());
    const play::LevelModel& level = play::GameController::Level();
    // Moves and hint use are copied now because ShowPar may need them many frames later, when the
    // solver delivers the par.
    moves_ = level.moves();
    hinted_ = level.usedHint();
    const play::MoveUIController* ui = play::MoveUIController::Existing();
    // Taking the smaller value gives the right best whether or not bestMove already counts this
    // win: an old best of 12 and a win in 10 moves show 10. Without a move controller the win's
    // own count is shown.
    const int best = ui ? std::min(ui->bestMove, moves_) : moves_;
    Show(movesText, std::to_string(moves_));
    Show(bestText, std::to_string(best));
    Show(parText, "-");
    if (GameObject* mark = parMark.get()) mark->SetActive(false);
    parShown_ = false;
    // A par that is already known appears at once; otherwise Update asks again every frame until
    // there is an answer.
    ShowPar();
}

void WinPanel::Update() {
    if (!parShown_) ShowPar();
}

void WinPanel::ShowPar() {
    const ParTable::Entry e =
        ParTable::Shared().Get(GameData::difficulty, GameData::getInstance().cLevel);
    if (e.status == ParTable::Status::Pending || e.status == ParTable::Status::Unknown) return;
    // Set before the Ready test, so that Unsolvable, Unreadable and Failed end the polling too and
    // leave the dash in place.
    parShown_ = true;
    if (e.status != ParTable::Status::Ready) return;
    Show(parText, std::to_string(e.moves));
    // With a par of 14, a win in 14 moves earns the mark, while 15 moves, or any win with a hint,
    // does not.
    if (GameObject* mark = parMark.get()) mark->SetActive(!hinted_ && moves_ <= e.moves);
}

// Opens or closes depending on isShowed, which changes only when a tween completes. Without a "bg"
// child it returns before touching the input or any flag.
void WinPanel::showHidePanel() {
    if (!canShow) return;
    GameObject* bg = gameObject().FindChild("bg");
    if (!bg) return;
    const platform::Handle<WinPanel> self(this);
    if (isShowed) {
        ScaleTo(bg, {.scale = platform::Vector3{0, 0, 0},
                     .time = kSeconds,
                     .easetype = platform::EaseType::Linear,
                     .onComplete =
                         [self] {
                             if (WinPanel* w = self.get()) w->OnHideCompleted();
                         },
                     .ignoretimescale = true});
    } else {
        const platform::Handle<WinPanel> panel(this);
        // The input is held from the start of the growth until OnHideCompleted, so it covers both
        // animations.
        input_ = InputStack::Shared().Take(
            {.name = "win panel", .scope = InputStack::Scope::Level, .onBack = [panel] {
                 if (WinPanel* w = panel.get()) w->OnBackHandler();
             }});
        bg->transform().localScale = {0, 0, 0};
        ScaleTo(bg, {.scale = platform::Vector3{1, 1, 1},
                     .time = kSeconds,
                     .easetype = platform::EaseType::EaseOutElastic,
                     .onComplete =
                         [self] {
                             if (WinPanel* w = self.get()) w->OnShowCompleted();
                         },
                     .ignoretimescale = true});
    }
    // Stays false until OnShowCompleted or OnHideCompleted sets it again; a call made while the
    // panel is scaling is dropped.
    canShow = false;
}

void WinPanel::OnShowCompleted() {
    isShowed = true;
    canShow = true;
}

// Does the work the button handlers put off until the panel is out of sight. They have already set
// cLevel and isOver, so refreshView here works with the level chosen by continue or kept by retry.
void WinPanel::OnHideCompleted() {
    isShowed = false;
    gameObject().SetActive(false);
    canShow = true;
    GameData& data = GameData::getInstance();
    if (!data.isWin) {
        input_.Release();  // left for the level selection: its slides hold the input now
        return;
    }
    // OnBackHandler sets isOver before it starts the hide, which keeps the board from being
    // cleared here on the way out.
    if (!data.isOver) {
        GameObject* builder = engine().scenes.Find("vexlo");
        if (auto* b = builder ? builder->GetComponent<play::vexlo>() : nullptr) b->clear(true);
    }
    GameObject* game = engine().scenes.Find("all_game");
    GameObject* parent = game ? game->parent() : nullptr;
    if (MainScript* main = parent ? parent->GetComponent<MainScript>() : nullptr)
        main->refreshView();
    // Released last, so the input is still held while the view is refreshed.
    input_.Release();
}

void WinPanel::OnContinueEventHandler() {
    if (!FullyOpen()) return;
    frontend::SoundManager::Play("click");
    showHidePanel();
    GameData& data = GameData::getInstance();
    // Moves on by one, or back to 0 after the last level: in a pack of 50, 48 becomes 49 and 49
    // becomes 0. This must precede SetupMoveCount, which is given the new level.
    data.cLevel = HasNextLevel() ? data.cLevel + 1 : 0;
    if (play::MoveUIController* ui = play::MoveUIController::Existing())
        ui->SetupMoveCount(GameData::difficulty, data.cLevel);
    ManagerStateGame::CurrentState = GameState::GamePlay;
}

// Leaves cLevel alone, so the same level comes back once the panel has shrunk; only the move count
// starts over.
void WinPanel::OnRetryEventHandler() {
    if (!FullyOpen()) return;
    frontend::SoundManager::Play("click");
    if (play::MoveUIController* ui = play::MoveUIController::Existing()) ui->ResetMoveCount();
    showHidePanel();
    ManagerStateGame::CurrentState = GameState::GamePlay;
}

void WinPanel::OnBackHandler() {
    if (!FullyOpen()) return;
    GameData::getInstance().isOver = true;
    showHidePanel();
    // GetQuitAction returns a callable, which is run at once, so leaving begins while the panel is
    // still shrinking.
    if (MainScript* main = MainScript::Instance.get()) main->GetQuitAction()();
}

}  // namespace vexlo::flow
