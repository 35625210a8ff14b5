// The demo scene: world sprites through the camera, UI on a screen-space overlay canvas.
#include "scenes/DemoScene.h"

#include <string>

#include "platform/input/BoxCollider2D.h"
#include "platform/os/Log.h"
#include "platform/os/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenFader.h"
#include "platform/ui/Text.h"
#include "scenes/SceneKit.h"

namespace vexlo::scenes {

namespace {

using namespace platform;
using namespace palette;

constexpr float kCell = 0.76f;            // world units per board cell
constexpr Vector2 kBoardCentre{0, 1.2f};  // world position of the board's centre
// 3 * 0.76 = 2.28, so the board is 4.56 units across and its top-left corner lies at (-2.28,
// 3.48).
constexpr float kBoardHalf = 3 * kCell;   // half the 6-cell grid
constexpr float kSlideSeconds = 1.2f;     // one way of the sliding block
// These three arrays share one index, language_, and need the same order. The switch label names
// the language the button leads to, so index 0 (English) shows "Tiếng Việt".
constexpr const char* kGreeting[] = {"Hello", "Xin chào"};
constexpr const char* kSwitchLabel[] = {"Tiếng Việt", "English"};
constexpr const char* kLanguageCode[] = {"en", "vi"};

// The behaviour of the demo: fades in, slides a block, switches the language on the button.
class DemoScreen final : public Clonable<DemoScreen> {
  public:
    // The handles and slide limits are filled in by BuildWorld and BuildUi. Start uses the fader,
    // the slider and the limits, so they must be set before it runs.
    Handle<Text> greeting;
    Handle<Text> buttonLabel;
    Handle<GameObject> slider;
    Handle<ScreenFader> fader;
    float slideLeftX = 0;
    float slideRightX = 0;

    void SwitchLanguage() {
        // Flips between 0 and 1, which works only while there are exactly two languages.
        language_ = 1 - language_;
        if (Text* t = greeting.get()) t->text = kGreeting[language_];
        if (Text* t = buttonLabel.get()) t->text = kSwitchLabel[language_];
        engine().prefs.SetInt(kDemoLanguageKey, language_);
        Log::Info(std::string("Demo language: ") + kLanguageCode[language_]);
    }

  protected:
    void Start() override {
        if (ScreenFader* f = fader.get()) f->FadeFromBlack(0.5f);
        Slide(true);
    }

  private:
    // Each finished tween starts the next one the other way, so the block keeps moving without an
    // Update method; a full round trip takes 2.4 seconds. Only x is given as a target, as the
    // slide stays in one row.
    void Slide(bool right) {
        MoveTo(slider, {.x = right ? slideRightX : slideLeftX,
                        .time = kSlideSeconds,
                        .easetype = EaseType::EaseInOutSine,
                        .onComplete = [this, right] { Slide(!right); }});
    }

    int language_ = 0;
};

SpriteRenderer& AddSprite(Scene& scene, const char* name, const char* art, Vector3 at, int order,
                          Vector2 pivot = Sprite::kCenter) {
    GameObject& o = scene.CreateGameObject(name);
    o.transform().localPosition = at;
    auto& r = o.AddComponent<SpriteRenderer>();
    r.sprite = Art(scene.engine(), art, pivot);
    r.sortingOrder = order;
    return r;
}

// A block anchored at the top-left corner of its top-left cell, with a collider as the game's
// blocks have, so scenarios can tap and swipe it.
GameObject& AddBlock(Scene& scene, const char* name, const char* art, int row, int col,
                     bool vertical) {
    // Rows count down from the top and columns from the left, both from 0. Row 1, column 4 gives x
    // = -2.28 + 3.04 = 0.76 and y = 3.48 - 0.76 = 2.72.
    const Vector3 at{kBoardCentre.x - kBoardHalf + col * kCell,
                     kBoardCentre.y + kBoardHalf - row * kCell, 0};
    SpriteRenderer& r = AddSprite(scene, name, art, at, 0, Sprite::kTopLeft);
    GameObject& o = r.gameObject();
    o.tag = "Game";
    // The vertical art is drawn lying down. The quarter turn stands it up, and the half turn about
    // y flips it to the right of its corner; without that flip it would hang in the column to the
    // left.
    if (vertical) o.transform().SetLocalEulerAngles({0, 180, -90});
    // The bounds are local, so the collider turns with the block. With a top-left pivot their
    // centre is not the origin, so it has to be passed along with the size.
    const Bounds b = r.localBounds();
    o.AddComponent<BoxCollider2D>().FitBounds(b.center.xy(), b.size.xy());
    return o;
}

void BuildWorld(Scene& scene, DemoScreen& demo) {
    GameObject& cam = scene.CreateGameObject("gameCam");
    cam.tag = Camera::kMainCameraTag;
    cam.transform().localPosition = {0, 0, -10};
    Camera& camera = cam.AddComponent<Camera>();
    // Half the view's height: 12.8 units in all, or 100 pixels per unit on a screen 1280 pixels
    // high.
    camera.orthographicSize = 6.4f;
    camera.backgroundColor = kSky;

    // The pictures all lie at z 0, so the sorting order alone layers them: background, frame,
    // grid, then the blocks at 0.
    AddSprite(scene, "background", "background", {0, 0, 0}, -10);
    AddSprite(scene, "board", "board_frame", Vector3(kBoardCentre), -2);
    AddSprite(scene, "grid", "grid6", Vector3(kBoardCentre), -1);
    AddBlock(scene, "0", "block_main", 2, 1, false);
    AddBlock(scene, "1", "block_v2", 1, 4, true);
    GameObject& slider = AddBlock(scene, "2", "block_h3", 4, 0, false);
    demo.slider = slider;
    demo.slideLeftX = slider.transform().localPosition.x;
    // The block covers columns 0 to 2 of row 4, so three cells to the right puts it in columns 3
    // to 5, flush with the board's edge. The other two blocks stay clear of that row.
    demo.slideRightX = demo.slideLeftX + 3 * kCell;
}

void BuildUi(Scene& scene, DemoScreen& demo) {
    GameObject& root = scene.CreateGameObject("Canvas");
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.screenMatchMode = ScreenMatchMode::Expand;
    RectTransform::Of(root);

    AddText(AddRect(root, "lb_title", {0.5f, 1}, {0, -70}, {600, 110}), "vexlo", 80, kNavy, true);
    demo.greeting = &AddText(AddRect(root, "lb_hello", {0.5f, 0.5f}, {0, -250}, {680, 100}),
                             kGreeting[0], 64, kInk, false);

    RectTransform& button = AddRect(root, "btnLanguage", {0.5f, 0.5f}, {0, -440}, {400, 120});
    Image& face = button.gameObject().AddComponent<Image>();
    face.sprite = Art(scene.engine(), "button_wide");
    Button& b = button.gameObject().AddComponent<Button>();
    RectTransform& label = RectTransform::Of(button.gameObject().CreateChild("Text"));
    label.Stretch();
    label.sizeDelta = {0, -8};  // the face is the top of the art; its lip is the bottom 8 px
    // Taking 8 off the height of a centred label trims 4 at each end; raising it by 4 leaves the
    // whole gap at the bottom, over the lip.
    label.SetAnchoredPosition({0, 4});
    demo.buttonLabel = &AddText(label, kSwitchLabel[0], 40, kCream, true);

    b.onClick.AddListener([d = &demo] { d->SwitchLanguage(); }, &demo);
    demo.fader = &ScreenFader::Create(root);
}

void Build(Scene& scene) {
    GameObject& host = scene.CreateGameObject("Demo");
    // The component comes first because both builders write the objects they make into its fields.
    DemoScreen& demo = host.AddComponent<DemoScreen>();
    BuildWorld(scene, demo);
    BuildUi(scene, demo);
}

}  // namespace

// Creates no objects itself: it hands Build to the scene manager, which calls it to fill the
// scene.
void RegisterDemoScene(Engine& engine) {
    engine.scenes.RegisterScene(kDemoSceneName, kDemoScenePath, Build);
}

}  // namespace vexlo::scenes
