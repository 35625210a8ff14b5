// The local leaderboard's own screen: a persistent overlay (above the game, below the house
// ads) in the game's panel look: a title in the header band, the player's name and best score,
// a list of rows (the recent reports: date and score) or a line saying there are none, and a
// close button "btnCloseLeaderboard" in the corner; a tap on the dimmed screen around the panel
// closes it as well. Objects are named for scenarios ("LeaderboardPanel", "LeaderboardTitle",
// "PlayerName", "PlayerScore", "Report0" ...). One at a time; showing again replaces the page.
// The words are the caller's. Depends on platform UI only.
#pragma once

#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"

namespace vexlo::platform {
class Engine;
class GameObject;
class Text;
}  // namespace vexlo::platform

namespace vexlo::platform::online {

class LeaderboardScreen final : public Clonable<LeaderboardScreen> {
  public:
    static constexpr const char* kObjectName = "LeaderboardScreen";
    static constexpr int kSortingOrder = 29000;
    static constexpr int kMaxRows = 10;

    struct Row {
        std::string left;   // a date
        std::string right;  // a score
    };
    // What the screen shows.
    struct Page {
        std::string title;
        std::string name;          // the player's name; empty: no player line
        std::string score;         // beside the name
        std::string scoreCaption;  // under the name ("levels solved")
        std::string listTitle;     // above the rows
        std::vector<Row> rows;     // the first kMaxRows are shown
        std::string empty;         // shown instead of the rows when there are none
    };

    // Opens the screen (made on first use) with that page.
    static LeaderboardScreen& Show(Engine& engine, const Page& page);
    void Close();

    Handle<Text> title;
    Handle<Text> name;
    Handle<Text> score;
    Handle<Text> scoreCaption;
    Handle<GameObject> player;  // the player's line
    Handle<Text> listTitle;
    Handle<Text> empty;
    std::vector<Handle<GameObject>> rows;  // each with a "date" and a "score" text
};

}  // namespace vexlo::platform::online
