// The process-wide game record: current pack and level, progress, tips, the shared input lock and
// the layout numbers of the current board. Created on first use; it belongs to the live engine
// and starts afresh with the next one (see platform/runtime/Engine.h). Main thread only.
// Preference access is passed in by the caller, so the record holds no engine.
#pragma once

#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <vector>

#include "levels/PackBand.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Handle.h"
#include "state/InputLock.h"

namespace vexlo::platform {
class Behaviour;
class PlayerPrefs;
class SystemInfo;
}  // namespace vexlo::platform

namespace vexlo::state {

class GameData {
  public:
    static constexpr int kPackCount = static_cast<int>(levels::kShippedPacks.size());
    // More tips than a player can earn in years (6 videos of 2 a period); what the counters
    // show in their width.
    static constexpr std::int32_t kMaxTips = 9999;

    static GameData& getInstance();

    // Index of the current pack, 0 to 6.
    static inline std::int32_t difficulty = 0;
    // Levels of each pack (the shipped pack table in levels/PackBand.h).
    static constexpr std::array<std::int32_t, kPackCount> totalLevel = levels::ShippedLevelCounts();

    std::int32_t cLevel = 0;                             // current level in the pack (0-based)
    std::vector<std::vector<std::int32_t>> levelStates;  // per pack, per level: 1 = won
    std::vector<std::int32_t> levelPass;                 // per pack: highest won level + 1
    std::int32_t bestScore = 0;                          // won levels over all packs
    std::int32_t tipRemain = 0;                          // hints left, 0 to kMaxTips
    InputLock isLock;  // shared input flag, read only: flow::InputStack holds the input
    bool isWin = false;
    bool isOver = false;
    bool isTesting = false;                      // the editor's test level is played
    nlohmann::json testData;                     // the editor's test level
    platform::Handle<platform::Behaviour> main;  // the game scene controller
    std::int32_t currentScene = 0;
    std::int32_t blockSizex = 6;
    std::int32_t blockSizey = 6;
    platform::Vector3 exitPos;       // exit cell in level cells
    float tileWidth = 0;             // world width of one cell
    platform::Vector3 startPos;      // world position of the board's bottom-left corner
    platform::Vector3 cameraOffset;  // world position of the board's centre

    // Clears isLock (the level's holds on the input), isWin and isOver.
    void resetData();
    // The stored language index; on first query 1 for a Vietnamese device, else 0, stored.
    int GetSystemLaguage(platform::PlayerPrefs& prefs, const platform::SystemInfo& system);

    // Records a won level under its keys and in the three progress views: the level's state, the
    // pack's frontier (never lowered) and the recounted total. Nothing while isTesting: the
    // editor's test level is no level of a pack.
    void RecordWin(platform::PlayerPrefs& prefs, int pack, int level);
    // Recounts bestScore from levelStates (values other than 1 do not count).
    void RecountBestScore();
    // Changes the tip balance by `delta` (a spend, a refund, a reward), kept within 0 to
    // kMaxTips, stores it and has the game screen (main) redraw its count.
    void AddTips(platform::PlayerPrefs& prefs, int delta);
    // The balance as stored, brought into 0 to kMaxTips (a damaged or edited file).
    static std::int32_t ClampTips(std::int64_t tips);

    // A fresh record and pack 0; runs when the engine goes.
    static void ResetForNextEngine();

  private:
    GameData() = default;
};

}  // namespace vexlo::state
