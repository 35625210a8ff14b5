// Occupancy grid writes and slide limits.
#include "state/VexloData.h"

#include <algorithm>
#include <string>

#include "platform/os/Log.h"
#include "platform/runtime/Engine.h"
#include "state/GameData.h"

namespace vexlo::state {

namespace {

// Records which board cells are taken and works out how far a block can slide before another block
// or the edge stops it. resetBlocks sizes the grid from GameData, setBlockState fills or frees a
// block's cells, and getleft and getright scan them along the block's axis. GameData's sizes must
// be set before resetBlocks, and resetBlocks must run before blocks are written, since an empty
// grid ignores writes.
[[maybe_unused]] const bool kResetWithEngine =
    platform::Engine::AddStaticReset(&VexloData::ResetForNextEngine);

}  // namespace

VexloData& VexloData::getInstance() {
    static VexloData instance;
    return instance;
}

// Assigns over the one instance, so references already taken from getInstance stay valid and see
// the empty record.
void VexloData::ResetForNextEngine() {
    getInstance() = VexloData();
}

int VexloData::LengthOf(int type) {
    if (type >= 1 && type <= 3) return 2;
    if (type == 4 || type == 5) return 3;
    return 1;
}

void VexloData::resetBlocks() {
    const GameData& data = GameData::getInstance();
    // A size the level reader got from a broken line must not allocate a huge grid.
    const int w = std::clamp(data.blockSizex, 0, 64);
    const int h = std::clamp(data.blockSizey, 0, 64);
    blockState.assign(static_cast<std::size_t>(w),
                      std::vector<std::int32_t>(static_cast<std::size_t>(h), 0));
    warnedOutside_ = false;
}

// Clips cell by cell: on a grid 6 wide, type 4 at tx = 4 writes x = 4 and 5 and skips 6.
void VexloData::setBlockState(int blockType, int tx, int ty, int state) {
    const bool known = blockType >= 1 && blockType <= 5;
    const int cells = known ? LengthOf(blockType) : 1;
    for (int k = 0; k < cells; ++k) {
        const int x = IsVertical(blockType) ? tx : tx + k;
        const int y = IsVertical(blockType) ? ty + k : ty;
        if (x < 0 || y < 0 || x >= Width() || y >= Height()) {
            if (!warnedOutside_) {
                platform::Log::Warning("Occupancy grid: cell (" + std::to_string(x) + ", " +
                                       std::to_string(y) + ") of a type " +
                                       std::to_string(blockType) + " block is outside the grid");
                warnedOutside_ = true;
            }
            continue;
        }
        blockState[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = state;
    }
}

bool VexloData::IsTaken(int x, int y) const {
    if (x < 0 || y < 0 || x >= Width() || y >= Height()) return false;
    return blockState[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] != 0;
}

int VexloData::getleft(int type, int tx, int ty) const {
    if (type < 1 || type > 5) return 0;
    const bool vertical = IsVertical(type);
    const int start = vertical ? ty : tx;
    if (start < 0) return 0;
    // Starts beside the block, so its own marked cells never stop it.
    for (int p = start - 1; p >= 0; --p) {
        if (vertical ? IsTaken(tx, p) : IsTaken(p, ty)) return p + 1;
    }
    return 0;
}

int VexloData::getright(int type, int tx, int ty) const {
    if (type < 1 || type > 5) return 0;
    const bool vertical = IsVertical(type);
    const int length = LengthOf(type);
    const GameData& data = GameData::getInstance();
    const int size = vertical ? data.blockSizey : data.blockSizex;
    int p = vertical ? ty : tx;
    // The loop below ends on equality, so a start already beyond the last fitting position has to
    // leave here.
    if (p > size - length) return 0;
    // Tests the cell just past the block's far end: type 1 at tx = 1 with size 6 and cell 5 taken
    // finds 3 and 4 free, then returns 3.
    while (p != size - length) {
        if (vertical ? IsTaken(tx, p + length) : IsTaken(p + length, ty)) return p;
        ++p;
    }
    return p;
}

}  // namespace vexlo::state
