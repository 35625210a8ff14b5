// Solver entry points: picks the packed search sized to the board, or the general search, and
// runs it whole or a slice at a time.
#include "core/Puzzle.h"

#include <cstdint>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/PackedSearch.h"
#include "core/SearchStepper.h"

namespace vexlo::core {

namespace {

// A packed search with the board and domain it reads, owned together.
template <int K, int O>
class PackedStepper final : public SearchStepper {
  public:
    PackedStepper(const Board& initial, PackedDomain<K, O> domain, const SearchLimits& limits)
        : initial_(initial), domain_(std::move(domain)), search_(domain_, initial_) {
        search_.Begin(limits);
    }
    std::optional<SearchResult> Continue(std::size_t expansions) override {
        return search_.Continue(expansions);
    }

  private:
    const Board initial_;
    const PackedDomain<K, O> domain_;
    PackedSearch<K, O> search_;
};

template <int K, int O>
std::unique_ptr<SearchStepper> TryPacked(const Board& initial, std::int32_t edge,
                                         const SearchLimits& limits) {
    auto domain = PackedDomain<K, O>::Make(initial, edge);
    if (!domain || !PackedSearch<K, O>::Fits(*domain)) return nullptr;
    return std::make_unique<PackedStepper<K, O>>(initial, std::move(*domain), limits);
}

// Key words 1, 2, 4, 8 or 16, occupancy for up to 8x8 or up to 21x21 cells. A one-word board
// whose move codes need two bytes (16x16 and up) takes two words.
template <int O>
std::unique_ptr<SearchStepper> DispatchKey(const Board& initial, std::int32_t edge,
                                           const SearchLimits& limits) {
    const int k = PackedDomain<1, O>::KeyWordsFor(initial, edge);
    if (k == 1) {
        if (auto r = TryPacked<1, O>(initial, edge, limits)) return r;
    }
    if (k >= 1 && k <= 2) return TryPacked<2, O>(initial, edge, limits);
    if (k >= 3 && k <= 4) return TryPacked<4, O>(initial, edge, limits);
    if (k >= 5 && k <= 8) return TryPacked<8, O>(initial, edge, limits);
    if (k >= 9 && k <= 16) return TryPacked<16, O>(initial, edge, limits);
    return nullptr;
}

std::unique_ptr<SearchStepper> SearchPacked(const Board& initial, std::int32_t edge,
                                            const SearchLimits& limits) {
    const int o = PackedDomain<1, 1>::OccupancyWordsFor(edge);
    if (o == 1) return DispatchKey<1>(initial, edge, limits);
    if (o <= 7) return DispatchKey<7>(initial, edge, limits);
    return nullptr;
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

// The plain breadth-first search over Board values, parents kept for the path.
class GeneralStepper final : public SearchStepper {
  public:
    GeneralStepper(const Board& initial, std::int32_t edge, const SearchLimits& limits)
        : initial_(initial), edge_(edge), limits_(limits), work_(limits.stopCheckWork) {
        nodes_.push_back({initial, 0});
        depth_.push_back(0);
    }

    std::optional<SearchResult> Continue(std::size_t expansions) override {
        if (initial_.Blocks().empty()) return r_;  // nothing to test the goal on
        // Work of an expansion: every block's walk tests the others, then the successors.
        const std::size_t blocks = initial_.Blocks().size();
        for (std::size_t done = 0; next_ < nodes_.size(); ++next_, ++done) {
            if (done == expansions) return std::nullopt;
            const std::size_t i = next_;
            if (work_ >= limits_.stopCheckWork) {
                work_ = 0;
                r_.states = States();
                if (limits_.StopRequested(r_)) return Finish(SearchResult::End::Stopped);
            }
            ++r_.expanded;
            if (IsGoal(nodes_[i].board, edge_)) {
                BoardSolution s;
                s.MoveCount = depth_[i];
                s.Moves.resize(static_cast<std::size_t>(depth_[i]) + 1, initial_);
                for (std::size_t n = i, k = s.Moves.size() - 1; k > 0; n = nodes_[n].parent, --k)
                    s.Moves[k] = nodes_[n].board;
                r_.solution = std::move(s);
                return Finish(SearchResult::End::Solved);
            }
            // Successors keep the edge of the board they came from, so all share the start's.
            std::vector<Board> successors = nodes_[i].board.GetLegalMoves();
            work_ += blocks * blocks + successors.size() * blocks * kGeneralBoardWork;
            for (Board& next : successors) {
                if (!seen_.insert(next).second) continue;
                if (next == initial_) startSeen_ = true;
                nodes_.push_back({std::move(next), i});
                depth_.push_back(depth_[i] + 1);
                if (States() > limits_.maxBoards) return Finish(SearchResult::End::OverBudget);
            }
        }
        return Finish(SearchResult::End::Unsolvable);
    }

  private:
    struct Node {
        Board board;
        std::size_t parent;
    };

    std::size_t States() const { return seen_.size() + (startSeen_ ? 0 : 1); }

    SearchResult Finish(SearchResult::End end) {
        r_.end = end;
        r_.states = States();
        return std::move(r_);
    }

    const Board initial_;
    const std::int32_t edge_;
    const SearchLimits limits_;
    SearchResult r_;
    std::vector<Node> nodes_;
    std::vector<std::int32_t> depth_;
    std::unordered_set<Board, BoardHash> seen_;
    bool startSeen_ = false;
    std::size_t next_ = 0;
    std::size_t work_;  // since the last look at the stop token
};

SearchResult RunWhole(SearchStepper& stepper) {
    std::optional<SearchResult> r;
    while (!(r = stepper.Continue(SIZE_MAX))) {
    }
    return std::move(*r);
}

}  // namespace

std::unique_ptr<SearchStepper> SearchStepper::For(const Board& initial,
                                                  const SearchLimits& limits) {
    // The board's own edge, not the process-wide one: a level loaded meanwhile, or a tool that
    // left another size behind, must not change the answer for this board.
    const std::int32_t edge = initial.Width;
    if (auto packed = SearchPacked(initial, edge, limits)) return packed;
    return General(initial, limits);
}

std::unique_ptr<SearchStepper> SearchStepper::General(const Board& initial,
                                                      const SearchLimits& limits) {
    return std::make_unique<GeneralStepper>(initial, initial.Width, limits);
}

SearchResult Puzzle::SearchGeneral(const Board& initial, const SearchLimits& limits) {
    return RunWhole(*SearchStepper::General(initial, limits));
}

SearchResult Puzzle::Search(const Board& initial, const SearchLimits& limits) {
    return RunWhole(*SearchStepper::For(initial, limits));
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
