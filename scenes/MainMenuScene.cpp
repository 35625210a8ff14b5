// The main menu so far: logo, start and language.
#include "scenes/MainMenuScene.h"

#include "frontend/PanelMain.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scenes/AppServices.h"
#include "scenes/SceneKit.h"

namespace vexlo::scenes {

namespace {

using namespace platform;
using namespace palette;

void Bind(Button& button, frontend::PanelMain& menu) {
    const Handle<frontend::PanelMain> m(menu);
    const Handle<GameObject> self(&button.gameObject());
    button.onClick.AddListener([m, self] {
        if (m && self) m->OnClick(*self);
    });
}

void Build(Scene& scene) {
    EnsureAppServices(scene);
    Canvas& canvas = AddCanvas(scene, "MenuCanvas", 0);
    RectTransform& frame = AddScreenRect(canvas.gameObject(), "MenuScreen");
    auto& menu = frame.gameObject().AddComponent<frontend::PanelMain>();
    RectTransform& root = AddScreenRect(frame.gameObject(), "all_mainMenu");
    menu.all_mainMenu = &root.gameObject();
    GameObject& o = root.gameObject();
    AddImage(AddScreenRect(o, "background"), "background");
    AddImage(AddRect(o, "logo", {0.5f, 1}, {0, -230}, {600, 260}), "logo");
    AddLocalizedText(AddRect(o, "tagline", {0.5f, 1}, {0, -520}, {640, 60}), "tagline", 32,
                     kMutedBlue, true);

    Button& start = AddButton(o, "btnStart", "button_wide", {0.5f, 0.5f}, {0, -120}, {440, 132});
    AddLocalizedText(AddRect(start.gameObject(), "label", {0.5f, 0.5f}, {0, 4}, {400, 110}),
                     "btnStart", 50, kCream, true);
    Bind(start, menu);

    Button& language =
        AddButton(o, "LanguageButton", "button_wide_alt", {0.5f, 0}, {0, 200}, {440, 120});
    Bind(language, menu);
    GameObject& lb = language.gameObject();
    menu.languageButtonImage =
        &AddImage(AddRect(lb, "languageIcon", {0, 0.5f}, {40, 4}, {72, 72}), "flag_en");
    menu.listIconLanguage = {Art(scene.engine(), "flag_en"), Art(scene.engine(), "flag_vi")};
    AddLocalizedText(AddRect(lb, "languageName", {0, 0.5f}, {132, 4}, {280, 80}), "language", 34,
                     kCream, true, TextAnchor::MiddleLeft);
    menu.mask = &AddFadeMask(canvas.gameObject());
}

}  // namespace

void RegisterMainMenuScene(Engine& engine) {
    engine.scenes.RegisterScene(kMainMenuSceneName, kMainMenuScenePath, Build);
}

}  // namespace vexlo::scenes
