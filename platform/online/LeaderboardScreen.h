// The local leaderboard's own screen: a persistent overlay (above the game, below the house
// ads) with a title, the player's best score and the recent reports, and a close button
// "btnCloseLeaderboard". One at a time; showing again replaces the text. Depends on platform
// UI only.
#pragma once

#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"

namespace vexlo::platform {
class Engine;
class Text;
}  // namespace vexlo::platform

namespace vexlo::platform::online {

class LeaderboardScreen final : public Clonable<LeaderboardScreen> {
  public:
    static constexpr const char* kObjectName = "LeaderboardScreen";
    static constexpr int kSortingOrder = 29000;

    // Opens the screen (made on first use) with a title and lines of text.
    static LeaderboardScreen& Show(Engine& engine, const std::string& title,
                                   const std::vector<std::string>& lines);
    void Close();

    Handle<Text> title;
    Handle<Text> body;
};

}  // namespace vexlo::platform::online
