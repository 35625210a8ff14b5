// One puzzle position: the ordered blocks (index 0 is the main block) and the grid size.
// Copies of a Board share one block array, so in-place changes (AddNewValue, undo) are seen by
// every copy; boards made by the move generator always get a fresh array. Pure standard C++.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Block.h"

namespace vexlo::core {

class Board {
public:
    using BlockArray = std::shared_ptr<std::vector<Block>>;

    // How many cells one block may travel in each direction.
    struct Movement {
        std::int32_t Left = 0;
        std::int32_t Right = 0;
        std::int32_t Up = 0;
        std::int32_t Down = 0;
        constexpr Movement() = default;
        constexpr Movement(std::int32_t _Left, std::int32_t _Right, std::int32_t _Up,
                           std::int32_t _Down)
            : Left(_Left), Right(_Right), Up(_Up), Down(_Down) {}
        constexpr bool operator==(const Movement&) const = default;
    };

    // Tags the constructor that takes an explicit edge size (the level reader's).
    struct Edge {
        std::int32_t size;
    };

    // The row of the exit opening, counted from the top. Nothing reads it: the main block is
    // recognised by its index, whatever its row.
    static constexpr std::int32_t HoleRow = 2;

    // Width and Height from the current SizeOneEdge.
    Board(std::int32_t highlightIndex, BlockArray blocks);
    explicit Board(BlockArray blocks);
    // Width = Height = edge.size, highlight -1.
    Board(Edge edge, BlockArray blocks);
    // A board of that edge with a highlight: successors keep their source board's edge.
    Board(std::int32_t highlightIndex, Edge edge, BlockArray blocks);

    // Convenience: a board over a fresh array holding these blocks.
    static Board FromBlocks(std::vector<Block> blocks);
    static Board FromBlocks(std::int32_t sizeEdge, std::vector<Block> blocks);

    const std::vector<Block>& Blocks() const { return *_blocks; }
    const BlockArray& SharedBlocks() const { return _blocks; }
    std::int32_t HighlightIndex() const { return _highlightIndex; }

    // Same blocks in the same order; highlight and size take no part.
    bool Equals(const Board& other) const;
    bool operator==(const Board& other) const { return Equals(other); }
    // XOR of every block's hash. Weak on purpose (callers rely on the value); searches use
    // their own strong hash.
    std::int32_t GetHashCode() const;

    // Moves block index to position val along its own axis, in the shared array; returns it.
    // Throws std::out_of_range for a bad index, and checks nothing else.
    Block AddNewValue(std::size_t index, std::int32_t val);

    // Cells block index may travel in each direction.
    Movement CalculateMovement(std::size_t index) const;
    // Every board one move away, in the fixed order the solver's tie-break depends on; each
    // has this board's Width and Height.
    std::vector<Board> GetLegalMoves() const;

    // The grid as rows of characters: '.' free, 'X' the main block, 'a'.. the others, with the
    // main block's cell beyond the right edge shown after a '|'.
    std::string ToString() const;

    std::int32_t Width = 0;
    std::int32_t Height = 0;

private:
    // Positions block index can reach walking one way from its place (forward: right or down).
    std::int32_t ReachableCount(std::size_t index, const std::vector<Block>& others,
                                bool forward) const;
    std::int32_t FarLimit(std::size_t index) const;

    BlockArray _blocks;
    std::int32_t _highlightIndex = -1;
};

}  // namespace vexlo::core
