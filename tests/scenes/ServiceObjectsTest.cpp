// The service objects of a run, drawn headless with the game's art: the banner after the
// set-up, the tips panel, a rewarded card that grants 2 tips, and an interstitial whose close
// button comes later. Screenshots land in <build>/tests/service-shots/ for looking at.
#include <gtest/gtest.h>

#include "platform/backend/FrameLoop.h"
#include "platform/online/OnlineSession.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/sdl/HeadlessBackend.h"
#include "platform/ui/Button.h"
#include "scenes/ServiceObjects.h"
#include "services/AdManager.h"
#include "services/PanelBuyCoin.h"
#include "state/GameData.h"
#include "support/EngineTestSupport.h"
#include "support/TempDir.h"

namespace vexlo::scenes {
namespace {

using namespace platform;

// Drives the service objects through a whole run with no window, one simulated frame at a time.
// The constructor ties the engine, headless backend, sprites and frame loop together, then adds
// the online session and the service objects from the same settings. The test presses buttons by
// object name, lets frames pass, and checks scene objects and the shared GameData. Its steps
// depend on each other: each ad has to be closed before the next part starts.
class ServiceObjectsTest : public ::testing::Test {
  protected:
    ServiceObjectsTest() {
        BackendOptions options;
        options.headless = true;
        options.audio = false;
        options.artDirectory = std::filesystem::path(VEXLO_SOURCE_DIR) / "assets" / "art";
        backend = sdl::HeadlessBackend::Create(options);
        sprites = std::make_unique<SpriteLibrary>(options.artDirectory);
        loop = std::make_unique<FrameLoop>(*engine, *backend, sprites.get());
        const auto settings = ResolveServiceSettings({});
        online = std::make_unique<online::OnlineSession>(*engine, settings, data.Path());
        AddServiceObjects(*engine, settings);
        std::filesystem::create_directories(shots);
        // GameData is a singleton, so the count is set here rather than inherited; 1 plus the 2
        // rewarded tips gives the 3 checked below.
        state::GameData::getInstance().tipRemain = 1;
    }
    void Run(double seconds) {
        // Adding 0.5 rounds to the nearest frame, so a product just under a whole number loses
        // none: 3.2 s is 192 frames and 0.1 s is 6.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) loop->RunFrame();
    }
    // Invokes the click handler directly, without a pointer or hit test. A missing object, one
    // without a Button, or one hidden by a parent gives false, so a press also proves the button
    // was available.
    bool Press(const char* name) {
        GameObject* o = engine->scenes.Find(name);
        Button* b = o ? o->GetComponent<Button>() : nullptr;
        if (!b || !o->activeInHierarchy()) return false;
        b->onClick.Invoke();
        return true;
    }
    void Shot(const char* name) { EXPECT_TRUE(backend->SaveScreenshot(shots / name)); }
    bool Active(const char* name) {
        GameObject* o = engine->scenes.Find(name);
        return o && o->activeInHierarchy();
    }

    test::TempDir data;
    std::unique_ptr<online::OnlineSession> online;  // outlives the engine, as in a run
    testing::TestEngine engine{1.0 / 60.0};
    std::unique_ptr<sdl::HeadlessBackend> backend;
    std::unique_ptr<SpriteLibrary> sprites;
    std::unique_ptr<FrameLoop> loop;
    std::filesystem::path shots =
        std::filesystem::path(VEXLO_BINARY_DIR) / "tests" / "service-shots";
};

TEST_F(ServiceObjectsTest, TipsPanelRewardedCardAndInterstitial) {
    ASSERT_TRUE(backend);
    // Long enough to pass the 5 s set-up delay and let the banner load.
    Run(6.0);
    ASSERT_TRUE(Active("HouseBanner"));

    services::PanelBuyCoin::Instance->ShowStore();
    Run(0.5);
    EXPECT_TRUE(Active("btnBuyCoin"));
    Shot("tips-panel.png");

    ASSERT_TRUE(Press("btnBuyCoin"));
    Run(2.0);
    ASSERT_TRUE(Active("HouseRewarded"));
    Shot("rewarded-playing.png");
    // With the 2 s above this makes 5.2 s of playing, by which time the tips are granted, before
    // the card is closed.
    Run(3.2);
    EXPECT_EQ(state::GameData::getInstance().tipRemain, 3);
    Shot("rewarded-done.png");
    ASSERT_TRUE(Press("HouseAdClose"));
    ASSERT_TRUE(Press("btnClose"));
    Run(0.5);
    EXPECT_FALSE(state::GameData::getInstance().isLock);

    services::AdManager::Instance->ShowInterstitial();  // loads
    Run(1.0);
    services::AdManager::Instance->ShowInterstitial();  // shows
    Run(0.5);
    ASSERT_TRUE(Active("HouseInterstitial"));
    // After 0.5 s the ad is up without its close button; 3 s later the button must be there.
    EXPECT_FALSE(Active("HouseAdClose"));
    Shot("interstitial-early.png");
    Run(3.0);
    EXPECT_TRUE(Active("HouseAdClose"));
    Shot("interstitial-close.png");
    ASSERT_TRUE(Press("HouseAdClose"));
    Run(0.1);
    EXPECT_FALSE(Active("HouseInterstitial"));
}

}  // namespace
}  // namespace vexlo::scenes
