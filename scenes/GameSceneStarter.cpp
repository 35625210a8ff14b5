// TEMPORARY stand-in for the game scene controller, which replaces this whole file: level
// start, labels, undo, and the win with the move to the next level.
#include "scenes/GameSceneStarter.h"

#include <optional>
#include <string>

#include "frontend/SoundManager.h"
#include "state/GameData.h"
#include "platform/ui/Button.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/os/Log.h"
#include "platform/runtime/Routine.h"
#include "platform/ui/Text.h"
#include "play/GameController.h"
#include "play/GameWinListener.h"
#include "play/MoveUIController.h"
#include "play/vexlo.h"

namespace vexlo::scenes {

namespace {

using state::GameData;
using platform::Handle;

constexpr const char* kPackNames[GameData::kPackCount] = {
    "EASY", "MEDIUM", "ADVANCED", "HARD", "EXPERT", "CLASSIC 7x7", "EXPERT 7x7"};

struct LevelRef {
    int pack = 0;
    int level = 0;
    bool operator==(const LevelRef&) const = default;
};

bool IsShippedPack(int pack) {
    return pack >= 0 && pack < GameData::kPackCount;
}

// The level after this one: the next in its pack, else the first of the next pack.
LevelRef After(LevelRef at) {
    if (!IsShippedPack(at.pack)) return {};
    if (at.level + 1 < GameData::totalLevel[static_cast<std::size_t>(at.pack)])
        return {at.pack, at.level + 1};
    return {(at.pack + 1) % GameData::kPackCount, 0};
}

std::string Describe(LevelRef at) {
    return "pack " + std::to_string(at.pack) + " level " + std::to_string(at.level);
}

void Show(const Handle<platform::Text>& label, const std::string& text) {
    if (platform::Text* t = label.get()) t->text = text;
}

class GameSceneStarter final : public platform::Clonable<GameSceneStarter>,
                               public play::GameWinListener {
  public:
    Handle<play::vexlo> builder;

    void gameWin() override {
        const LevelRef won{GameData::difficulty, GameData::getInstance().cLevel};
        frontend::SoundManager::Play("victory");
        play::MoveUIController* counter = play::MoveUIController::Existing();
        if (counter) counter->SaveMove();
        GameData& data = GameData::getInstance();
        data.RecordWin(engine().prefs, won.pack, won.level);
        platform::Log::Info("Level won: " + Describe(won) + " in " +
                            std::to_string(counter ? counter->totalMove : 0) + " moves");
        data.isLock = true;  // nothing to touch until the next level is on screen
        StartCoroutine(NextLevelAfterPause(After(won)));
    }

    void OnUndoClicked() {
        if (GameData::getInstance().isLock) return;
        frontend::SoundManager::Play("click");
        if (play::GameController* controller = play::GameController::Instance())
            controller->OnUndoButtonClick();
    }

    void OnLevelRejected() {
        const std::optional<LevelRef> asked = pending_;
        pending_.reset();
        // Stay on the level shown (rebuilt, since a win has cleared it); at the very start
        // fall back to the first level once.
        if (shown_) {
            fallback_ = shown_;
        } else if (asked && *asked != LevelRef{}) {
            fallback_ = LevelRef{};
        }
        if (fallback_) platform::Log::Info("Showing " + Describe(*fallback_) + " instead");
    }

  protected:
    void Start() override {
        platform::SceneManager& scenes = engine().scenes;
        if (platform::GameObject* o = scenes.Find("lb_level"))
            levelLabel_ = o->GetComponent<platform::Text>();
        if (platform::GameObject* o = scenes.Find("lb_pack"))
            packLabel_ = o->GetComponent<platform::Text>();
        GameData::getInstance().main = this;
        StartLevel({GameData::difficulty, GameData::getInstance().cLevel});
    }

    void Update() override {
        if (fallback_) {
            const LevelRef next = *fallback_;
            fallback_.reset();
            StartLevel(next);
        } else if (pending_ && engine().time.frameCount > askedFrame_) {
            // The build ran at the end of the asking frame and was not refused.
            shown_ = pending_;
            pending_.reset();
            ShowLabels(*shown_);
        }
    }

  private:
    void StartLevel(LevelRef at) {
        play::vexlo* b = builder.get();
        if (!b) return;
        GameData::difficulty = at.pack;
        GameData::getInstance().cLevel = at.level;
        pending_ = at;
        askedFrame_ = engine().time.frameCount;
        b->init();
    }

    void ShowLabels(LevelRef at) {
        Show(levelLabel_, "Lv. " + std::to_string(at.level + 1));
        Show(packLabel_, IsShippedPack(at.pack) ? kPackNames[at.pack] : "");
    }

    platform::Routine NextLevelAfterPause(LevelRef next) {
        co_await platform::WaitForSeconds(kNextLevelPause);
        GameData::getInstance().isLock = false;
        StartLevel(next);
    }

    Handle<platform::Text> levelLabel_;
    Handle<platform::Text> packLabel_;
    std::optional<LevelRef> shown_;     // the level on screen
    std::optional<LevelRef> pending_;   // asked for; built at the end of askedFrame_
    std::optional<LevelRef> fallback_;  // to start on the next frame
    int askedFrame_ = 0;
};

}  // namespace

void AttachGameSceneStarter(platform::GameObject& host, play::vexlo& builder,
                            platform::Button& undo) {
    auto& starter = host.AddComponent<GameSceneStarter>();
    starter.builder = &builder;
    undo.onClick.AddListener([s = &starter] { s->OnUndoClicked(); }, &starter);
    const Handle<GameSceneStarter> handle(starter);
    builder.onLevelRejected = [handle](const std::string&) {
        if (GameSceneStarter* s = handle.get()) s->OnLevelRejected();
    };
}

}  // namespace vexlo::scenes
