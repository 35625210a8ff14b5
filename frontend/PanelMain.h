// The main menu's controller, on the parent of `all_mainMenu`, as far as the flow needs it so
// far: it fades in from black, loads the level selection beside itself, slides over to it on
// "btnStart", and switches the language on "LanguageButton" (showing that language's icon; an
// index without an icon shows none). The settings and information popups, links, leaderboard
// and tips buttons come with the full menu. Buttons do nothing while GameData.isLock is set.
// Depends on flow/ (LevelMenu, ManagerStateGame, MaskFade), Localization and SoundManager.
#pragma once

#include <array>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"
#include "platform/ui/Image.h"

namespace vexlo::frontend {

class PanelMain : public platform::Clonable<PanelMain> {
  public:
    static constexpr float kSlideSeconds = 0.5f;

    static inline platform::Handle<PanelMain> Instance;

    platform::Handle<platform::GameObject> all_mainMenu;
    platform::Handle<platform::Image> mask;
    std::vector<platform::Sprite> listIconLanguage;  // by language index
    platform::Handle<platform::Image> languageButtonImage;
    platform::Handle<platform::GameObject> all_level;
    std::array<platform::Vector3, 4> corners{};
    float moveX = 0;

    platform::GameObject* All_MainMenu() const { return all_mainMenu.get(); }
    void OnClick(platform::GameObject& g);
    void fadeOut();

  protected:
    void Awake() override { Instance = this; }
    void Start() override;

  private:
    void ShowLanguageIcon(int index);
    void StartGame();
};

}  // namespace vexlo::frontend
