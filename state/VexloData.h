// The shared board-frame record and the level's occupancy grid in level cells (x from the left,
// y from the bottom): which cells blocks take, and how far a block can slide along its line.
// Created on first use; it belongs to the live engine and starts afresh with the next one (see
// platform/runtime/Engine.h). Main thread only. Cells outside the grid are ignored (logged once
// per grid) so a bad level can never write out of bounds.
#pragma once

#include <cstdint>
#include <vector>

namespace vexlo::state {

class VexloData {
public:
    static VexloData& getInstance();

    float frameW = 0;
    float frameH = 0;
    // blockState[x][y]: 1 taken, 0 free; GameData.blockSizex x blockSizey cells.
    std::vector<std::vector<std::int32_t>> blockState;

    // A fresh all-free grid of GameData's blockSizex x blockSizey cells.
    void resetBlocks();
    // Writes state into every cell of a block of blockType whose lowest cell is (tx, ty).
    void setBlockState(int blockType, int tx, int ty, int state);
    // Lowest position the block can reach towards x = 0 (horizontal) or y = 0 (vertical).
    int getleft(int type, int tx, int ty) const;
    // Highest position it can reach towards the right or top edge; 0 past the far limit.
    int getright(int type, int tx, int ty) const;

    // Types 3 and 5 move vertically; all others horizontally.
    static bool IsVertical(int type) { return type == 3 || type == 5; }
    // Cells covered along the block's axis: 2 for types 1 to 3, 3 for 4 and 5, 1 otherwise.
    static int LengthOf(int type);

    // An empty record; runs when the engine goes.
    static void ResetForNextEngine();

private:
    VexloData() = default;
    bool IsTaken(int x, int y) const;
    int Width() const { return static_cast<int>(blockState.size()); }
    int Height() const { return blockState.empty() ? 0 : static_cast<int>(blockState[0].size()); }

    bool warnedOutside_ = false;
};

}  // namespace vexlo::state
