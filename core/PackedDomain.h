// The board domain of the packed search: a position as a packed key of block positions, with
// the fixed successor order of Board::GetLegalMoves, apply, goal test and decode. K is the number
// of 64-bit key words, O the number of 64-bit occupancy words (cells row * edge + col).
// Valid only for boards whose blocks lie inside the grid without overlapping (the main block may
// stand one cell past the right edge); Make() refuses every other board. No key word has every
// bit set (KeySet's free mark): a field of all ones is a position only a main block one cell
// long can take, and a word holds several fields or leaves its top bits clear.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/Board.h"
#include "core/LeaveOut.h"

namespace vexlo::core {

template <int K, int O>
class PackedDomain {
  public:
    using Key = std::array<std::uint64_t, K>;
    using Occupancy = std::array<std::uint64_t, O>;

    struct Piece {
        BlockOrientation::Orientation orientation;
        std::int32_t line;  // row of a horizontal block, column of a vertical one
        std::int32_t length;
        std::int32_t farLimit;  // largest position (edge - length, +1 for the main block)
        // Derived once so the hot loop neither divides nor multiplies.
        std::int32_t word = 0;        // key word holding the position
        std::int32_t shift = 0;       // bit offset of the position in that word
        std::int32_t cellBase = 0;    // cell index of position 0's first cell
        std::int32_t cellStride = 1;  // cell index step along the block's axis
    };

    // Most blocks a board up to 8x8 can pack into one key the small path handles.
    static constexpr std::size_t kMaxSmallBlocks = 64;

    // Words a key needs for this board; 0 when the board cannot be packed.
    static int KeyWordsFor(const Board& b, std::int32_t edge);
    static int OccupancyWordsFor(std::int32_t edge) { return (edge * edge + 63) / 64; }

    static std::optional<PackedDomain> Make(const Board& b, std::int32_t edge);

    std::int32_t Edge() const { return edge_; }
    std::size_t BlockCount() const { return pieces_.size(); }
    const Piece& PieceAt(std::size_t i) const { return pieces_[i]; }

    Key Encode(const Board& b) const;
    Board Decode(const Key& key, std::int32_t highlightIndex) const;

    std::int32_t Position(const Key& key, std::size_t b) const {
        if constexpr (K == 1) {
            return static_cast<std::int32_t>((key[0] >> (b * static_cast<std::size_t>(bits_))) &
                                             fieldMask_);
        }
        const Piece& p = pieces_[b];
        return static_cast<std::int32_t>((key[p.word] >> p.shift) & fieldMask_);
    }
    void SetPosition(Key& key, std::size_t b, std::int32_t pos) const {
        const Piece& p = pieces_[b];
        std::uint64_t& w = key[p.word];
        w = (w & ~(fieldMask_ << p.shift)) | (std::uint64_t(pos) << p.shift);
    }

    static bool Same(const Key& a, const Key& b) {
        std::uint64_t diff = 0;
        for (int w = 0; w < K; ++w) diff |= a[w] ^ b[w];
        return diff == 0;
    }

    bool IsGoal(const Key& key) const {
        const Piece& m = pieces_[0];
        const std::int32_t col =
            m.orientation == BlockOrientation::Horizontal ? Position(key, 0) : m.line;
        return col >= edge_ - 1;
    }

    // One move: `block` left position `from`.
    struct Move {
        static constexpr std::size_t kNone = ~std::size_t{0};
        std::size_t block = kNone;  // none: no move
        std::int32_t from = 0;
    };
    // The move that made a board from its parent in a search (`block` left position `from`),
    // and the move that made that parent, when known.
    struct Made {
        static constexpr std::size_t kNone = Move::kNone;
        std::size_t block = kNone;  // none: the start, or nothing to leave out
        std::int32_t from = 0;
        std::size_t priorBlock = kNone;  // none: the parent is the start
        std::int32_t priorFrom = 0;
    };

    // A move as one number: the block's index, then the position it left in the low bits of a
    // key field. Every code is below MoveCodes().
    std::size_t MoveCode(std::size_t block, std::int32_t from) const {
        return block << bits_ | static_cast<std::size_t>(from);
    }
    std::size_t MoveCodes() const { return moveCodes_; }
    // The move of a code; no move for MoveCodes() or more.
    Move MoveOf(std::size_t code) const {
        if (code >= MoveCodes()) return {};
        return {code >> bits_, static_cast<std::int32_t>(code & fieldMask_)};
    }
    // The Made of a board from its move code and its parent's.
    Made MadeOf(std::size_t code, std::size_t prior) const {
        const Move m = MoveOf(code);
        const Move p = MoveOf(prior);
        return {m.block, m.from, p.block, p.from};
    }

    // Calls f(successorKey, block, newPosition) for every board one move away, in the order of
    // Board::GetLegalMoves. Returns false as soon as f does.
    //
    // Given `made`, it leaves out (on boards up to 8x8) successors that a first-in-first-out
    // breadth-first search has already seen when it expands this board, provided that search
    // inserts every successor of every board it expands, `made` is the move of this board's
    // first parent P (and P's own, from its first parent G), and P is not the start board
    // (which such searches leave out of their seen set). With B the made block and C the block
    // of P's move:
    // - B's own moves: they lead back to P or to its other successors (except the main block's
    //   slide out when it left a place touching the edge, from where P could not slide out);
    // - a move of a lower-numbered block than B that P could make too and after which B's move
    //   is still free: the same board came from that sibling of this board, expanded before it;
    // - a move of C that G could make in one slide from C's place there, B's move still free
    //   after it: the same board came from a board of P's level or an earlier one;
    // - a move of a block between B and C in number that G could make too, after which both
    //   C's and B's moves are still free: G's successor by it came before P, so the board with
    //   it and C's move came before this one's siblings, and it led here.
    template <class F>
    bool ForEachSuccessor(const Key& key, F&& f, const Made& made = {}) const {
        if constexpr (O == 1) {
            return ForEachSuccessorSmall(key, f, made);
        }
        const Occupancy occ = Occupy(key);
        for (std::size_t b = 0; b < pieces_.size(); ++b) {
            const Piece& p = pieces_[b];
            const std::int32_t pos = Position(key, b);
            const std::int32_t fwd = pos + p.length == edge_ ? 0 : ForwardRun(occ, b, pos);
            const std::int32_t back = BackwardRun(occ, b, pos);
            Key next = key;
            auto emit = [&](std::int32_t q) {
                SetPosition(next, b, q);
                return f(static_cast<const Key&>(next), b, q);
            };
            if (p.orientation == BlockOrientation::Horizontal) {
                for (std::int32_t q = pos + fwd; q > pos; --q)
                    if (!emit(q)) return false;
                for (std::int32_t q = pos - back; q < pos; ++q)
                    if (!emit(q)) return false;
            } else {
                for (std::int32_t q = pos - back; q < pos; ++q)
                    if (!emit(q)) return false;
                for (std::int32_t q = pos + fwd; q > pos; --q)
                    if (!emit(q)) return false;
            }
        }
        return true;
    }

    // Boards up to 8x8: the grid in one word. A first pass finds the blocks with a free cell at
    // either end; for each of those, the free run on either side of it is a bit scan of its
    // row or column, the targets a bit mask of positions less those left out.
    template <class F>
    bool ForEachSuccessorSmall(const Key& key, F& f, const Made& made = {}) const {
        return ForEachSuccessorSmall(key, GridOf(key), f, made);
    }

    // Boards up to 8x8: every block's cells in one word.
    std::uint64_t GridOf(const Key& key) const {
        std::uint64_t rows = 0;
        for (std::size_t b = 0; b < pieces_.size(); ++b) rows |= small_[CellsAt(key, b)].cells;
        return rows;
    }
    // The grid after block b's move from `from` to `to`.
    std::uint64_t Moved(std::uint64_t rows, std::size_t b, std::int32_t from,
                        std::int32_t to) const {
        const std::size_t row = b << bits_;
        return rows ^ small_[row + static_cast<std::size_t>(from)].cells ^
               small_[row + static_cast<std::size_t>(to)].cells;
    }

    // The same given the board's grid (GridOf).
    template <class F>
    bool ForEachSuccessorSmall(const Key& key, std::uint64_t rows, F& f,
                               const Made& made = {}) const {
        const Pruning prune = PruningFor(made, key);
        std::uint64_t movable = 0;
        for (std::uint64_t c = allBlocks_ & ~prune.skip; c != 0; c &= c - 1) {
            const auto b = static_cast<std::size_t>(std::countr_zero(c));
            movable |= static_cast<std::uint64_t>((small_[CellsAt(key, b)].ends & ~rows) != 0) << b;
        }
        while (movable != 0) {
            const auto b = static_cast<std::size_t>(std::countr_zero(movable));
            movable &= movable - 1;
            const Piece& p = pieces_[b];
            const auto pos = static_cast<std::int32_t>(CellsAt(key, b) & fieldMask_);
            std::uint64_t leaveOut = 0;
            if ((prune.tested >> b) & 1) {
                // The made move's and the prior move's cells in this block's line.
                const LeaveOut test{p.length};
                const LeaveOut::Line m{LineOf(prune.made.old, p), LineOf(prune.made.swept, p)};
                if (b < made.block) {
                    leaveOut = test.Free(pos, m);
                } else if (b == made.priorBlock) {
                    leaveOut = test.Free(made.priorFrom, m);
                    // The main block cannot slide right from touching the edge.
                    if (b == 0 && made.priorFrom + p.length == edge_)
                        leaveOut &= (std::uint64_t{2} << made.priorFrom) - 1;
                } else {
                    const LeaveOut::Line c{LineOf(prune.prior.old, p),
                                           LineOf(prune.prior.swept, p)};
                    leaveOut = test.Free(pos, m) & test.Free(pos, c);
                }
                if (leaveOut == LeaveOut::kAll) continue;
            }
            const std::uint64_t line = LineOf(rows, p);
            const std::int32_t end = pos + p.length;  // first cell past the block
            std::uint64_t ahead = 0;                  // positions forward (right or down)
            if (end < edge_) {
                const std::int32_t free = std::countr_zero(line >> end);  // zeros past the edge too
                const std::int32_t fwd = free < edge_ - end ? free : p.farLimit - pos;
                ahead = (std::uint64_t{2} << (pos + fwd)) - (std::uint64_t{2} << pos);
            }
            const std::uint64_t below = line & ((std::uint64_t{1} << pos) - 1);
            const std::int32_t first = below ? 64 - std::countl_zero(below) : 0;
            std::uint64_t behind = (std::uint64_t{1} << pos) - (std::uint64_t{1} << first);
            if (b == made.block) {
                ahead &= std::uint64_t{1} << p.farLimit;  // the slide out alone
                behind = 0;
            } else {
                ahead &= ~leaveOut;
                behind &= ~leaveOut;
            }
            const std::uint64_t base = key[p.word];
            auto emit = [&](std::int32_t q) __attribute__((always_inline)) {
                Key next = key;
                next[p.word] = base + (static_cast<std::uint64_t>(q - pos) << p.shift);
                return f(static_cast<const Key&>(next), b, q);
            };
            // Longest slide first either way: forward from the top bit, backward from the bottom.
            auto forward = [&]() __attribute__((always_inline)) {
                for (; ahead != 0; ahead &= ~(std::uint64_t{1} << (63 - std::countl_zero(ahead))))
                    if (!emit(63 - std::countl_zero(ahead))) return false;
                return true;
            };
            auto backward = [&]() __attribute__((always_inline)) {
                for (; behind != 0; behind &= behind - 1)
                    if (!emit(std::countr_zero(behind))) return false;
                return true;
            };
            const bool horizontal = p.orientation == BlockOrientation::Horizontal;
            if (horizontal ? !forward() || !backward() : !backward() || !forward()) return false;
        }
        return true;
    }

    // Where block b's cells are in small_: b << bits_ | its position.
    std::size_t CellsAt(const Key& key, std::size_t b) const {
        return b << bits_ | static_cast<std::size_t>(Position(key, b));
    }

    // The cells of a grid word (cell row * edge + col) along a block's row or column, as bits
    // 0 to edge - 1. A column is gathered by one multiply: with e the edge, the column's bits
    // e * k times the bits (e - 1) * j land on distinct places, and those with j = e - 1 - k on
    // (e - 1)^2 + k, so no two add up and carry (boards up to 8x8).
    std::uint64_t LineOf(std::uint64_t grid, const Piece& p) const {
        const std::uint64_t from = grid >> p.cellBase;
        if (p.orientation == BlockOrientation::Horizontal) return from & lineMask_;
        return (((from & column_) * gather_) >> gatherShift_) & lineMask_;
    }

  private:
    // Boards beyond 8x8: the grid in O words, and the free runs walked cell by cell.
    Occupancy Occupy(const Key& key) const {
        Occupancy occ{};
        for (std::size_t b = 0; b < pieces_.size(); ++b) {
            const Occupancy& m = masks_[b * stride_ + Position(key, b)];
            for (int w = 0; w < O; ++w) occ[w] |= m[w];
        }
        return occ;
    }

    // Free cells in a row from pos+1 forward (count of reachable positions) and backward.
    std::int32_t ForwardRun(const Occupancy& occ, std::size_t b, std::int32_t pos) const {
        const Piece& p = pieces_[b];
        std::int32_t q = pos + 1;
        while (q <= p.farLimit && IsCellFree(occ, p, q + p.length - 1)) ++q;
        return q - 1 - pos;
    }
    std::int32_t BackwardRun(const Occupancy& occ, std::size_t b, std::int32_t pos) const {
        const Piece& p = pieces_[b];
        std::int32_t q = pos - 1;
        while (q >= 0 && IsCellFree(occ, p, q)) --q;
        return pos - 1 - q;
    }

    // The cells of one move (block b from `from` to `at`): before it, and every cell on its
    // way; and the blocks whose row or column it touched, those sharing its line and those
    // crossing it. Other blocks' moves commute with it.
    struct Footprint {
        std::uint64_t old = 0;
        std::uint64_t swept = 0;
        std::uint64_t touched = 0;
    };
    Footprint FootprintOf(std::size_t b, std::int32_t from, std::int32_t at) const {
        const Piece& p = pieces_[b];
        const std::int32_t lo = std::min(at, from);
        const std::int32_t hi = std::max(at, from) + p.length - 1;
        const std::uint64_t span =
            ((std::uint64_t{2} << hi) - (std::uint64_t{1} << lo)) & lineMask_;
        const bool horizontal = p.orientation == BlockOrientation::Horizontal;
        return {small_[(b << bits_) + static_cast<std::size_t>(from)].cells,
                (horizontal ? span : spread_[span]) << p.cellBase,
                sameLine_[b] | (horizontal ? crossV_ : crossH_)[span]};
    }

    // What `made` lets the small path leave out (see ForEachSuccessor): the blocks whose moves
    // all go, and those whose moves are tested against the made and prior moves' footprints.
    struct Pruning {
        bool active = false;
        Footprint made;
        Footprint prior;
        std::uint64_t skip = 0;    // blocks all of whose moves are left out
        std::uint64_t tested = 0;  // blocks whose moves are tested one by one
    };
    Pruning PruningFor(const Made& made, const Key& key) const {
        Pruning r;
        const std::size_t n = pieces_.size();
        if (made.block >= n) return r;
        r.active = true;
        const Piece& p = pieces_[made.block];
        r.made = FootprintOf(made.block, made.from, Position(key, made.block));
        const std::uint64_t self = std::uint64_t{1} << made.block;
        const std::uint64_t lower = self - 1;
        // Touching the far edge the parent could not move on; the main block then can now.
        const bool slideOut = made.from + p.length == edge_ && p.farLimit > made.from;
        r.skip = (lower & ~r.made.touched) | (slideOut ? 0 : self);
        r.tested = lower & r.made.touched;
        if (made.priorBlock >= n || made.priorBlock == made.block) return r;
        const std::uint64_t prior = std::uint64_t{1} << made.priorBlock;
        const bool stuck = made.priorBlock == 0 && made.priorFrom + pieces_[0].length == edge_;
        if ((r.made.touched & prior) != 0 || stuck)
            r.tested |= prior;
        else
            r.skip |= prior;
        if (made.priorBlock > made.block + 1) {
            r.prior = FootprintOf(made.priorBlock, made.priorFrom, Position(key, made.priorBlock));
            const std::uint64_t between = (prior - 1) & ~(lower | self);
            const std::uint64_t touched = r.made.touched | r.prior.touched;
            r.skip |= between & ~touched;
            r.tested |= between & touched;
        }
        return r;
    }

    bool IsCellFree(const Occupancy& occ, const Piece& p, std::int32_t along) const {
        if (along >= edge_) return true;  // the exit cell beyond the right edge
        const std::int32_t cell = p.cellBase + along * p.cellStride;
        if constexpr (O == 1) return ((occ[0] >> cell) & 1u) == 0;
        return ((occ[static_cast<std::size_t>(cell >> 6)] >> (cell & 63)) & 1u) == 0;
    }

    std::int32_t edge_ = 0;
    int bits_ = 0;
    std::size_t perWord_ = 1;  // positions per key word; no position straddles two words
    std::uint64_t fieldMask_ = 0;
    std::size_t moveCodes_ = 0;
    std::size_t stride_ = 0;  // positions per block in masks_
    std::vector<Piece> pieces_;
    std::vector<Occupancy> masks_;  // cells of block b at position p: masks_[b * stride_ + p]
    // Boards up to 8x8: the cells of block b at position p, and the cells just past either end
    // inside the grid, at small_[b << bits_ | p].
    struct SmallCells {
        std::uint64_t cells = 0;
        std::uint64_t ends = 0;
    };
    std::vector<SmallCells> small_;
    // Boards up to 8x8, by block: the blocks whose line (row or column) is the block's own.
    std::vector<std::uint64_t> sameLine_;
    // Boards up to 8x8, by a set of lines m (bit k: row or column k): the horizontal blocks
    // in those rows, the vertical ones in those columns, and column 0's cells at those rows.
    std::vector<std::uint64_t> crossH_;
    std::vector<std::uint64_t> crossV_;
    std::vector<std::uint64_t> spread_;
    std::uint64_t allBlocks_ = 0;  // a bit for every block, up to 8x8
    std::uint64_t lineMask_ = 0;   // bits 0 to edge - 1
    std::uint64_t column_ = 0;     // the cells of column 0
    std::uint64_t gather_ = 0;     // LineOf's multiplier
    std::int32_t gatherShift_ = 0;
};

template <int K, int O>
int PackedDomain<K, O>::KeyWordsFor(const Board& b, std::int32_t edge) {
    if (edge < 1 || edge > 20 || b.Blocks().empty()) return 0;
    const int bits = std::bit_width(static_cast<unsigned>(edge));
    const std::size_t perWord = 64 / bits;
    return static_cast<int>((b.Blocks().size() + perWord - 1) / perWord);
}

template <int K, int O>
std::optional<PackedDomain<K, O>> PackedDomain<K, O>::Make(const Board& b, std::int32_t edge) {
    if (KeyWordsFor(b, edge) == 0 || KeyWordsFor(b, edge) > K || OccupancyWordsFor(edge) > O)
        return std::nullopt;
    if (b.Width != edge || b.Height != edge) return std::nullopt;
    PackedDomain d;
    d.edge_ = edge;
    d.bits_ = std::bit_width(static_cast<unsigned>(edge));
    d.perWord_ = static_cast<std::size_t>(64 / d.bits_);
    d.fieldMask_ = (std::uint64_t{1} << d.bits_) - 1;
    d.stride_ = static_cast<std::size_t>(edge) + 1;
    const auto& blocks = b.Blocks();
    d.masks_.assign(blocks.size() * d.stride_, Occupancy{});
    if (O == 1) {
        d.small_.assign(blocks.size() << d.bits_, SmallCells{});
        const std::size_t sets = std::size_t{1} << edge;
        d.crossH_.assign(sets, 0);
        d.crossV_.assign(sets, 0);
        d.spread_.assign(sets, 0);
        for (std::size_t m = 0; m < sets; ++m) {
            for (std::int32_t k = 0; k < edge; ++k)
                if ((m >> k) & 1) d.spread_[m] |= std::uint64_t{1} << (k * edge);
        }
    }
    d.lineMask_ = (std::uint64_t{1} << edge) - 1;
    for (std::int32_t k = 0; O == 1 && k < edge; ++k) {
        d.column_ |= std::uint64_t{1} << (k * edge);
        d.gather_ |= std::uint64_t{1} << ((edge - 1) * k);
    }
    d.gatherShift_ = (edge - 1) * (edge - 1);
    Occupancy seen{};
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const Block& blk = blocks[i];
        const bool horizontal = blk.Orientation() == BlockOrientation::Horizontal;
        if (!horizontal && blk.Orientation() != BlockOrientation::Vertical) return std::nullopt;
        if (blk.Length() < 1 || blk.Length() > edge) return std::nullopt;
        Piece piece{blk.Orientation(), horizontal ? blk.Row() : blk.Column(), blk.Length(),
                    edge - blk.Length() + (i == 0 && horizontal ? 1 : 0)};
        piece.word = static_cast<std::int32_t>(i / d.perWord_);
        piece.shift = static_cast<std::int32_t>(i % d.perWord_) * d.bits_;
        piece.cellBase = horizontal ? piece.line * edge : piece.line;
        piece.cellStride = horizontal ? 1 : edge;
        const std::int32_t pos = horizontal ? blk.Column() : blk.Row();
        if (piece.line < 0 || piece.line >= edge || pos < 0 || pos > piece.farLimit)
            return std::nullopt;
        for (std::int32_t p = 0; p <= piece.farLimit; ++p) {
            Occupancy& m = d.masks_[i * d.stride_ + static_cast<std::size_t>(p)];
            for (std::int32_t k = 0; k < piece.length && p + k < edge; ++k) {
                const std::int32_t cell =
                    horizontal ? piece.line * edge + p + k : (p + k) * edge + piece.line;
                m[static_cast<std::size_t>(cell >> 6)] |= std::uint64_t{1} << (cell & 63);
            }
            if (O != 1) continue;
            SmallCells& small = d.small_[(i << d.bits_) + static_cast<std::size_t>(p)];
            small.cells = m[0];
            for (const std::int32_t k : {p - 1, p + piece.length}) {
                if (k < 0 || k >= edge) continue;
                small.ends |= std::uint64_t{1}
                              << (horizontal ? piece.line * edge + k : k * edge + piece.line);
            }
        }
        const Occupancy& here = d.masks_[i * d.stride_ + static_cast<std::size_t>(pos)];
        for (int w = 0; w < O; ++w) {
            if (seen[w] & here[w]) return std::nullopt;  // overlapping blocks
            seen[w] |= here[w];
        }
        d.pieces_.push_back(piece);
    }
    for (std::size_t i = 0; O == 1 && i < blocks.size(); ++i) {
        const Piece& pi = d.pieces_[i];
        const bool horizontal = pi.orientation == BlockOrientation::Horizontal;
        d.sameLine_.push_back(0);
        for (std::size_t j = 0; j < blocks.size(); ++j) {
            const Piece& pj = d.pieces_[j];
            if (pj.orientation == pi.orientation && pj.line == pi.line)
                d.sameLine_[i] |= std::uint64_t{1} << j;
        }
        auto& cross = horizontal ? d.crossH_ : d.crossV_;
        for (std::size_t m = 0; m < cross.size(); ++m)
            if ((m >> pi.line) & 1) cross[m] |= std::uint64_t{1} << i;
    }
    if (O == 1)
        d.allBlocks_ =
            blocks.size() == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << blocks.size()) - 1;
    d.moveCodes_ = d.MoveCode(blocks.size() - 1, d.pieces_.back().farLimit) + 1;
    return d;
}

template <int K, int O>
typename PackedDomain<K, O>::Key PackedDomain<K, O>::Encode(const Board& b) const {
    Key key{};
    const auto& blocks = b.Blocks();
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        SetPosition(key, i, blocks[i].IsHorizontal() ? blocks[i].Column() : blocks[i].Row());
    }
    return key;
}

template <int K, int O>
Board PackedDomain<K, O>::Decode(const Key& key, std::int32_t highlightIndex) const {
    auto blocks = std::make_shared<std::vector<Block>>();
    blocks->reserve(pieces_.size());
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        const Piece& p = pieces_[i];
        const std::int32_t pos = Position(key, i);
        if (p.orientation == BlockOrientation::Horizontal)
            blocks->emplace_back(p.orientation, p.line, pos, p.length);
        else
            blocks->emplace_back(p.orientation, pos, p.line, p.length);
    }
    return Board(highlightIndex, Board::Edge{edge_}, std::move(blocks));
}

}  // namespace vexlo::core
