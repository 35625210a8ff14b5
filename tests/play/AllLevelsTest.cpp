// Every level of every shipped pack builds on screen and is cleared by swiping the solver's
// moves, one pointer drag per move.
#include <gtest/gtest.h>

#include <filesystem>

#include "BoardRig.h"
#include "core/Puzzle.h"
#include "platform/os/TextResources.h"

namespace vexlo::play {
namespace {

using testing::BoardRig;

// Drags block `index` from its cells on the live board to its cells on `next`.
void SwipeTo(BoardRig& rig, const core::Board& next, std::size_t index) {
    const core::Block from = rig.Live(index);
    const core::Block to = next.Blocks()[index];
    if (from.IsHorizontal()) {
        rig.Swipe(index, static_cast<float>(to.Column() - from.Column()), 0);
    } else {
        rig.Swipe(index, 0, static_cast<float>(from.Row() - to.Row()));  // up is towards row 0
    }
}

class ShippedPack : public ::testing::TestWithParam<int> {};

TEST_P(ShippedPack, EveryLevelIsClearedBySwipes) {
    const int pack = GetParam();
    const std::filesystem::path assets = std::filesystem::path(VEXLO_SOURCE_DIR) / "assets";
    if (!std::filesystem::exists(assets / ("vexlo/" + std::to_string(pack) + ".txt")))
        GTEST_SKIP() << "pack " << pack << " is not in assets/ yet";
    BoardRig rig;
    rig.engine->texts.SetAssetsDirectory(assets);
    // Thousands of move lines would drown the test output; the capture still sees them.
    struct Quiet {
        Quiet() { platform::Log::SetQuiet(true); }
        ~Quiet() { platform::Log::SetQuiet(false); }
    } quiet;
    state::GameData::difficulty = pack;
    for (int level = 0; level < state::GameData::totalLevel[static_cast<std::size_t>(pack)];
         ++level) {
        SCOPED_TRACE("pack " + std::to_string(pack) + " level " + std::to_string(level));
        state::GameData::getInstance().cLevel = level;
        rig.builder->init();
        rig.engine.Frames(2);
        ASSERT_FALSE(GameController::gameObjs.empty());
        const auto solution = core::Puzzle::FindSolutionBFS(GameController::GameBoard());
        ASSERT_TRUE(solution);
        const std::size_t clearsBefore = rig.log.Count("LEVEL CLEAR");
        for (std::size_t k = 1; k < solution->Moves.size(); ++k) {
            const core::Board& next = solution->Moves[k];
            SwipeTo(rig, next, static_cast<std::size_t>(next.HighlightIndex()));
            if (rig.log.Count("LEVEL CLEAR") > clearsBefore) break;
            ASSERT_EQ(GameController::GameBoard().Blocks(), next.Blocks()) << "after move " << k;
        }
        ASSERT_EQ(rig.log.Count("LEVEL CLEAR"), clearsBefore + 1);
        rig.log.Clear();
    }
}

INSTANTIATE_TEST_SUITE_P(Packs, ShippedPack, ::testing::Range(0, 7));

}  // namespace
}  // namespace vexlo::play
