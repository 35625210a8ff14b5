// Solver entry points: picks the packed search sized to the board, or the general search.
#include "core/Puzzle.h"

#include <unordered_set>

#include "core/PackedSearch.h"

namespace vexlo::core {

namespace {

template <int K, int O>
std::optional<SearchResult> TryPacked(const Board& initial, std::int32_t edge,
                                      const SearchLimits& limits) {
    auto domain = PackedDomain<K, O>::Make(initial, edge);
    if (!domain || !PackedSearch<K, O>::Fits(*domain)) return std::nullopt;
    PackedSearch<K, O> search(*domain, initial);
    return search.Run(limits);
}

// Key words 1, 2, 4, 8 or 16, occupancy for up to 8x8 or up to 21x21 cells. A one-word board
// whose move codes need two bytes (16x16 and up) takes two words.
template <int O>
std::optional<SearchResult> DispatchKey(const Board& initial, std::int32_t edge,
                                        const SearchLimits& limits) {
    const int k = PackedDomain<1, O>::KeyWordsFor(initial, edge);
    if (k == 1) {
        if (auto r = TryPacked<1, O>(initial, edge, limits)) return r;
    }
    if (k >= 1 && k <= 2) return TryPacked<2, O>(initial, edge, limits);
    if (k >= 3 && k <= 4) return TryPacked<4, O>(initial, edge, limits);
    if (k >= 5 && k <= 8) return TryPacked<8, O>(initial, edge, limits);
    if (k >= 9 && k <= 16) return TryPacked<16, O>(initial, edge, limits);
    return std::nullopt;
}

std::optional<SearchResult> SearchPacked(const Board& initial, std::int32_t edge,
                                         const SearchLimits& limits) {
    const int o = PackedDomain<1, 1>::OccupancyWordsFor(edge);
    if (o == 1) return DispatchKey<1>(initial, edge, limits);
    if (o <= 7) return DispatchKey<7>(initial, edge, limits);
    return std::nullopt;
}

struct BoardHash {
    std::size_t operator()(const Board& b) const {
        std::uint64_t h = 1469598103934665603ull;
        for (const Block& blk : b.Blocks()) {
            for (std::int32_t v : {blk.Row(), blk.Column(), blk.Length(),
                                   static_cast<std::int32_t>(blk.Orientation())}) {
                h = (h ^ static_cast<std::uint32_t>(v)) * 1099511628211ull;
            }
        }
        return static_cast<std::size_t>(h ^ (h >> 29));
    }
};

// Work units (SearchLimits::kStopCheckWork) of one block of a successor board of the general
// search, as measured: the board is a new array of blocks, hashed, compared and kept.
constexpr std::size_t kGeneralBoardWork = 12;

bool IsGoal(const Board& b, std::int32_t edge) {
    return b.Blocks()[0].Column() >= edge - 1;
}

SearchResult General(const Board& initial, std::int32_t edge, const SearchLimits& limits) {
    SearchResult r;
    if (initial.Blocks().empty()) return r;  // nothing to test the goal on
    struct Node {
        Board board;
        std::size_t parent;
    };
    std::vector<Node> nodes{{initial, 0}};
    std::vector<std::int32_t> depth{0};
    std::unordered_set<Board, BoardHash> seen;
    bool startSeen = false;
    auto finish = [&](SearchResult::End end) {
        r.end = end;
        r.states = seen.size() + (startSeen ? 0 : 1);
        return r;
    };
    // Work of an expansion: every block's walk tests the others, then the successors.
    const std::size_t blocks = initial.Blocks().size();
    std::size_t work = limits.stopCheckWork;  // since the last look at the stop token
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (work >= limits.stopCheckWork) {
            work = 0;
            r.states = seen.size() + (startSeen ? 0 : 1);
            if (limits.StopRequested(r)) return finish(SearchResult::End::Stopped);
        }
        ++r.expanded;
        if (IsGoal(nodes[i].board, edge)) {
            BoardSolution s;
            s.MoveCount = depth[i];
            s.Moves.resize(static_cast<std::size_t>(depth[i]) + 1, initial);
            for (std::size_t n = i, k = s.Moves.size() - 1; k > 0; n = nodes[n].parent, --k)
                s.Moves[k] = nodes[n].board;
            r.solution = std::move(s);
            return finish(SearchResult::End::Solved);
        }
        // Successors keep the edge of the board they came from, so all share the start's.
        std::vector<Board> successors = nodes[i].board.GetLegalMoves();
        work += blocks * blocks + successors.size() * blocks * kGeneralBoardWork;
        for (Board& next : successors) {
            if (!seen.insert(next).second) continue;
            if (next == initial) startSeen = true;
            nodes.push_back({std::move(next), i});
            depth.push_back(depth[i] + 1);
            if (seen.size() + (startSeen ? 0 : 1) > limits.maxBoards)
                return finish(SearchResult::End::OverBudget);
        }
    }
    return finish(SearchResult::End::Unsolvable);
}

}  // namespace

SearchResult Puzzle::SearchGeneral(const Board& initial, const SearchLimits& limits) {
    return General(initial, initial.Width, limits);
}

SearchResult Puzzle::Search(const Board& initial, const SearchLimits& limits) {
    // The board's own edge, not the process-wide one: a level loaded meanwhile, or a tool that
    // left another size behind, must not change the answer for this board.
    const std::int32_t edge = initial.Width;
    if (auto packed = SearchPacked(initial, edge, limits)) return std::move(*packed);
    return General(initial, edge, limits);
}

std::optional<BoardSolution> Puzzle::FindSolutionBFS(const Board& initial) {
    return Search(initial, SearchLimits{}).solution;
}

std::optional<BoardSolution> Puzzle::FindSolutionBFS(const Board& initial, std::stop_token stop) {
    SearchLimits limits;
    limits.stop = std::move(stop);
    return Search(initial, limits).solution;
}

}  // namespace vexlo::core
