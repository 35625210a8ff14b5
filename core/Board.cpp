// Board equality, hashing, in-place moves, legal move generation and text form.
#include "core/Board.h"

#include <algorithm>
#include <stdexcept>

#include "core/Extensions.h"
#include "core/SizeOneEdge.h"

namespace vexlo::core {

namespace {

// Generates moves by sliding one block cell by cell against all the others until something
// overlaps. CalculateMovement and GetLegalMoves both take their slide counts from ReachableCount,
// which FarLimit bounds. A position is the column of a horizontal block and the row of a vertical
// one. GetLegalMoves builds a new block array for each move, while AddNewValue writes into the
// array the board already holds.
Block MovedTo(const Block& b, std::int32_t pos) {
    return b.IsHorizontal() ? Block(b.Orientation(), b.Row(), pos, b.Length())
                            : Block(b.Orientation(), pos, b.Column(), b.Length());
}

std::int32_t PositionOf(const Block& b) { return b.IsHorizontal() ? b.Column() : b.Row(); }

// The list must leave out the block being moved, or a slide by one cell would collide with its own
// old place.
bool IsFree(const Block& candidate, const std::vector<Block>& others) {
    for (const Block& o : others) {
        if (candidate.Intersects(o)) return false;
    }
    return true;
}

// Turns a null array into an empty one, so the other methods can dereference _blocks without a
// check.
Board::BlockArray NonNull(Board::BlockArray blocks) {
    return blocks ? std::move(blocks) : std::make_shared<std::vector<Block>>();
}

}  // namespace

// The size is read from SizeOneEdge at construction, so that value must be set before a board is
// built this way.
Board::Board(std::int32_t highlightIndex, BlockArray blocks)
    : Width(SizeOneEdge.load()),
      Height(Width),
      _blocks(NonNull(std::move(blocks))),
      _highlightIndex(highlightIndex) {}

Board::Board(BlockArray blocks) : Board(-1, std::move(blocks)) {}

Board::Board(Edge edge, BlockArray blocks) : Board(-1, edge, std::move(blocks)) {}

Board::Board(std::int32_t highlightIndex, Edge edge, BlockArray blocks)
    : Width(edge.size),
      Height(edge.size),
      _blocks(NonNull(std::move(blocks))),
      _highlightIndex(highlightIndex) {}

Board Board::FromBlocks(std::vector<Block> blocks) {
    return Board(std::make_shared<std::vector<Block>>(std::move(blocks)));
}

Board Board::FromBlocks(std::int32_t sizeEdge, std::vector<Block> blocks) {
    return Board(Edge{sizeEdge}, std::make_shared<std::vector<Block>>(std::move(blocks)));
}

// Order counts, and neither size nor highlight is compared. The pointer test spares boards sharing
// one array the element comparison.
bool Board::Equals(const Board& other) const {
    return _blocks == other._blocks || *_blocks == *other._blocks;
}

// XOR ignores block order and collides easily: H(0,1,2) and H(1,0,2) both give 3, so together they
// cancel to 0.
std::int32_t Board::GetHashCode() const {
    std::int32_t h = 0;
    for (const Block& b : *_blocks) h ^= b.GetHashCode();
    return h;
}

// Changes the array in place, so every holder of that array sees the move. Legality is not
// checked; a bad index throws from at().
Block Board::AddNewValue(std::size_t index, std::int32_t val) {
    Block& slot = _blocks->at(index);
    slot = MovedTo(slot, val);
    return slot;
}

// Only a horizontal block at index 0 may go one cell past the edge: at width 6 and length 2 its
// limit is 5, another block's is 4.
std::int32_t Board::FarLimit(std::size_t index) const {
    const Block& b = (*_blocks)[index];
    if (b.IsHorizontal()) return Width - b.Length() + (index == 0 ? 1 : 0);
    return Height - b.Length();
}

std::int32_t Board::ReachableCount(std::size_t index, const std::vector<Block>& others,
                                   bool forward) const {
    const Block& b = (*_blocks)[index];
    const std::int64_t far = FarLimit(index);
    const std::int64_t start = PositionOf(b);
    std::int32_t count = 0;
    // Candidates outside [0, far] are never free: this also bounds the walk for blocks that a
    // careless level line put far outside the grid.
    for (std::int64_t p = forward ? start + 1 : start - 1; p >= 0 && p <= far;
         forward ? ++p : --p) {
        // Stopping at the first blocked cell keeps a block from jumping over another to free cells
        // beyond.
        if (!IsFree(MovedTo(b, static_cast<std::int32_t>(p)), others)) break;
        ++count;
    }
    return count;
}

// Unlike GetLegalMoves, this counts the exit step even for a main block already touching the edge.
Board::Movement Board::CalculateMovement(std::size_t index) const {
    const Block& b = _blocks->at(index);
    const std::vector<Block> others = Extensions::ExceptElement(*_blocks, index);
    const std::int32_t back = ReachableCount(index, others, false);
    const std::int32_t fwd = ReachableCount(index, others, true);
    return b.IsHorizontal() ? Movement(back, fwd, 0, 0) : Movement(0, 0, back, fwd);
}

std::vector<Board> Board::GetLegalMoves() const {
    std::vector<Board> result;
    const std::vector<Block>& blocks = *_blocks;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const Block& b = blocks[i];
        const std::vector<Block> others = Extensions::ExceptElement(blocks, i);
        const std::int32_t pos = PositionOf(b);
        const std::int32_t size = b.IsHorizontal() ? Width : Height;
        // A block touching the far edge has no forward move, not even the main block onto the
        // exit cell; one at position 0 has no backward move.
        const std::int32_t fwd = pos + b.Length() == size ? 0 : ReachableCount(i, others, true);
        const std::int32_t back = pos == 0 ? 0 : ReachableCount(i, others, false);
        // Farthest slide first in each direction.
        std::vector<std::int32_t> forwardList = Extensions::ReverseRange(pos + fwd, fwd);
        std::vector<std::int32_t> backwardList;
        // Counting up gives the farthest slide first: from position 3 with 2 free cells back, the
        // list is 1, 2.
        for (std::int32_t p = pos - back; p < pos; ++p) backwardList.push_back(p);
        auto emit = [&](const std::vector<std::int32_t>& list) {
            for (std::int32_t p : list) {
                // The new board highlights the block that moved and keeps this board's width,
                // whatever SizeOneEdge holds by now.
                result.emplace_back(static_cast<std::int32_t>(i), Edge{Width},
                                    std::make_shared<std::vector<Block>>(
                                        Extensions::ReplaceElement(blocks, i, MovedTo(b, p))));
            }
        };
        if (b.IsHorizontal()) {
            emit(forwardList);  // right, then left
            emit(backwardList);
        } else {
            emit(backwardList);  // up, then down
            emit(forwardList);
        }
    }
    return result;
}

std::string Board::ToString() const {
    // A size outside 1 to 64 is drawn as 0, which bounds the text. Each row has two extra
    // characters, for the wall and the exit cell.
    const std::int32_t w = Width > 0 && Width <= 64 ? Width : 0;
    const std::int32_t h = Height > 0 && Height <= 64 ? Height : 0;
    std::vector<std::string> rows(static_cast<std::size_t>(h), std::string(w + 2, '.'));
    for (auto& r : rows) r[static_cast<std::size_t>(w)] = '|';
    const auto& blocks = *_blocks;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        // Blocks 1 to 26 become a to z; later ones share '#'.
        const char mark = i == 0 ? 'X' : static_cast<char>(i <= 26 ? 'a' + (i - 1) % 26 : '#');
        const Block& b = blocks[i];
        // Past two cells beyond the grid nothing more can be drawn, however long the block.
        const std::int32_t drawable = std::min<std::int32_t>(b.Length(), std::max(w, h) + 2);
        for (std::int32_t k = 0; k < drawable; ++k) {
            const std::int64_t r = b.IsHorizontal() ? b.Row() : std::int64_t{b.Row()} + k;
            std::int64_t c = b.IsHorizontal() ? std::int64_t{b.Column()} + k : b.Column();
            if (c == w) c = w + 1;  // the cell beyond the right edge, past the '|'
            // Must come before the write below, since blocks may lie partly or wholly outside the
            // grid.
            if (r < 0 || r >= h || c < 0 || c > w + 1) continue;
            rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = mark;
        }
    }
    std::string out;
    for (const auto& r : rows) {
        const std::size_t end = r.find_last_not_of('.');
        // The '|' at index w is no dot, so only an empty exit cell is trimmed: a row of width 6
        // prints 7 characters, or 8 with the exit filled.
        out += r.substr(0, end == std::string::npos ? r.size() : std::max<std::size_t>(end + 1, w + 1));
        out += '\n';
    }
    return out;
}

}  // namespace vexlo::core
