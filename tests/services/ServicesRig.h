// A headless engine with house ads and the online-services registry installed, as a run has
// them; the services are declared before the engine so they outlive its scenes. Frames last
// 0.1 s of manual time.
#pragma once

#include <memory>

#include "platform/ads/HouseAds.h"
#include "platform/online/OnlineServices.h"
#include "platform/os/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "support/EngineTestSupport.h"

namespace vexlo::services::testing {

class ServicesRig {
  public:
    ServicesRig() {
        ads = std::make_unique<platform::ads::HouseAds>(*engine);
        services = &platform::online::OnlineServices::Install(*engine);
        services->ads = ads.get();
        services->ticks.push_back([this] { ads->Tick(); });
    }

    // Runs frames for this much manual time.
    void Run(double seconds) { engine.Frames(static_cast<int>(seconds / kFrame + 0.5)); }
    // Presses a button by its object's name, as a tap would.
    bool Press(const char* name) {
        platform::GameObject* o = engine->scenes.Find(name);
        platform::Button* b = o ? o->GetComponent<platform::Button>() : nullptr;
        if (!b || !o->activeInHierarchy()) return false;
        b->onClick.Invoke();
        return true;
    }
    platform::GameObject& Object(const char* name) { return engine->scenes.CreateGameObject(name); }

    static constexpr double kFrame = 0.1;
    std::unique_ptr<platform::ads::HouseAds> ads;
    platform::Log::Capture log;
    platform::testing::TestEngine engine{kFrame};
    platform::online::OnlineServices* services = nullptr;
};

}  // namespace vexlo::services::testing
