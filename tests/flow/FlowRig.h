// Test rig for the flow screens: an engine with the game's scenes registered, the shipped art and
// language texts, level packs written into a temporary assets folder (or the shipped ones), and
// presses through real pointer events. The game's state starts afresh with each engine; the pars,
// a process-wide cache of the packs' texts, are cleared by each rig.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "flow/LevelMenu.h"
#include "flow/MainScript.h"
#include "flow/ManagerStateGame.h"
#include "flow/ParTable.h"
#include "platform/os/Log.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/runtime/MediaServices.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "play/BoardRig.h"
#include "scenes/GameScene.h"
#include "scenes/LevelMenuScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/SplashScene.h"
#include "state/GameManager.h"
#include "support/EngineTestSupport.h"
#include "support/RecordingAudioDevice.h"
#include "support/TempDir.h"

namespace vexlo::flow::testing {

class FlowRig {
  public:
    static constexpr double kFrame = 1.0 / 60.0;

    platform::testing::TestEngine engine{kFrame};
    platform::test::TempDir assets;
    platform::SpriteLibrary sprites{std::string(VEXLO_SOURCE_DIR) + "/assets/art"};
    ::vexlo::testing::RecordingAudioDevice device;
    platform::MediaServices::Binding media{*engine, platform::MediaServices{&device, &sprites}};
    platform::Log::Capture log;

    // Packs: the shipped ones unless the test writes its own (WritePack before Open).
    FlowRig() {
        ParTable::Shared().Clear();
        const std::filesystem::path shipped = std::string(VEXLO_SOURCE_DIR) + "/assets";
        std::filesystem::copy(shipped / "lang", assets / "lang");
        std::filesystem::copy(shipped / "vexlo", assets / "vexlo");
        engine->texts.SetAssetsDirectory(assets.Path());
        scenes::RegisterSplashScene(*engine);
        scenes::RegisterMainMenuScene(*engine);
        scenes::RegisterLevelMenuScene(*engine);
        scenes::RegisterGameScene(*engine);
    }

    void WritePack(int pack, const std::vector<std::string>& lines) {
        std::string text;
        for (const std::string& l : lines) text += l + "\n";
        platform::test::WriteFile(assets / ("vexlo/" + std::to_string(pack) + ".txt"), text);
    }
    void Seconds(double s) { engine.Frames(static_cast<int>(s / kFrame + 0.5)); }
    // The main menu with the level selection and the game screen beside it, faded in.
    void OpenMenus() {
        engine->scenes.LoadScene(scenes::kMainMenuSceneName);
        Seconds(1.2);
    }
    platform::GameObject* Find(const std::string& name) { return engine->scenes.Find(name); }
    std::string TextOf(const std::string& name) {
        const platform::GameObject* o = Find(name);
        const auto* t = o ? o->GetComponentInChildren<platform::Text>(true) : nullptr;
        return t ? t->text : "<none>";
    }
    // A press and release at the centre of the object's rectangle.
    void Tap(const std::string& name) {
        const platform::GameObject* o = Find(name);
        ASSERT_NE(o, nullptr) << name;
        const auto corners = o->GetComponent<platform::RectTransform>()->GetScreenCorners();
        ASSERT_TRUE(corners.has_value()) << name;
        TapAt(((*corners)[0] + (*corners)[2]) * 0.5f);
    }
    // A press and release at a screen point (pixels from the bottom-left).
    void TapAt(platform::Vector2 at) {
        engine->input.PointerDown(0, at);
        engine.Frames(1);
        engine->input.PointerUp(0, at);
        engine.Frames(1);
    }
    void Back() {
        engine->input.BackKey();
        engine.Frames(1);
    }
    ManagerStateGame::GameState State() const { return ManagerStateGame::CurrentState; }
    // From the menus into level `level` of pack 0 (its button name given), ready to play.
    void OpenLevel(const char* packButton, int level) {
        OpenMenus();
        Tap("btnStart");
        Seconds(0.6);
        Tap(packButton);
        Seconds(0.6);
        Tap("level" + std::to_string(level + 1));
        Seconds(0.7);
    }
};

}  // namespace vexlo::flow::testing
