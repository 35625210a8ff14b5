// The game's service components, made once per run in the persistent scene so they outlive
// screen changes: "Services" (AdManager, DataController, CloudMessagingController,
// TimeWatchRewardVideoManager) and the tips panel "PanelBuyCoin" (closed; screens open it
// through PanelBuyCoin::Instance). Settings are resolved here: an empty identifier takes the
// build's, a malformed one is logged and the build's is kept.
#pragma once

#include "platform/online/ServiceSettings.h"

namespace vexlo::platform {
class Engine;
}

namespace vexlo::scenes {

// The settings with every identifier filled and checked; sets Const::LEADER_BOARD_ID.
platform::online::ServiceSettings ResolveServiceSettings(platform::online::ServiceSettings settings);

// Adds the objects; `settings` as ResolveServiceSettings gave them.
void AddServiceObjects(platform::Engine& engine, const platform::online::ServiceSettings& settings);

}  // namespace vexlo::scenes
