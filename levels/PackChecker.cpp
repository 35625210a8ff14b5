// Pack checks: per line, along each pack, then across all packs (equal levels and clusters).
#include "levels/PackChecker.h"

#include <algorithm>
#include <fstream>
#include <iomanip>
#include <map>
#include <set>
#include <sstream>
#include <unordered_map>

#include "core/BlockOrder.h"
#include "core/Puzzle.h"
#include "core/SizeOneEdge.h"
#include "levels/ClusterLevel.h"
#include "levels/LevelReader.h"
#include "levels/LevelValidator.h"

namespace vexlo::levels {

namespace {

using PackText = PackChecker::PackText;

// Cluster keys of one word hold the occupancy of at most 8x8 cells.
constexpr std::int32_t kMaxClusterEdge = 8;

// One sound level kept for the checks that compare levels. The board is in canonical order, so the
// order of the pieces in the line plays no part, and the key says something only together with the
// shape: keys of different shapes must not be compared.
struct Entry {
    std::size_t pack = 0;  // index into the packs checked
    std::size_t line = 0;  // from 1
    core::Board board;
    std::int32_t moves = 0;
    std::string shape;  // boards of one shape compare by key
    std::uint64_t key = 0;
};

// The text split at line feeds; the empty piece after a final line feed is no line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Empty lines in the middle are kept, so an index here plus one is the line number in the
    // file: "a\n\nb\n" gives "a", "" and "b". An empty text gives no lines at all.
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// Takes its own copy to sort, so the caller's order survives. An even count averages the two
// middle values: 3, 4, 5, 8 gives 4.5. The values must not be empty, since v[m - 1] would then
// index before the start.
template <class T>
double Median(std::vector<T> v) {
    std::sort(v.begin(), v.end());
    const std::size_t m = v.size() / 2;
    return v.size() % 2 == 1 ? static_cast<double>(v[m])
                             : (static_cast<double>(v[m - 1]) + static_cast<double>(v[m])) / 2;
}

// A maxMoves of 0 means no upper bound, so it must not be printed as a number: the band 34, 0
// reads "34 and up".
std::string Range(const PackBand& s) {
    return s.maxMoves == 0 ? std::to_string(s.minMoves) + " and up"
                           : std::to_string(s.minMoves) + " to " + std::to_string(s.maxMoves);
}

// The state of one check. Entries gather over all packs in pack and line order, which lets the
// cluster step compare across packs and name the earlier level as the one repeated. It holds the
// packs by reference, so the vector must outlive it, and Run may be called once, as it gives the
// report away.
class Checking {
  public:
    // Ordered: the moves of a pack must not fall along it (off for a single line's check).
    explicit Checking(const std::vector<PackText>& packs, bool ordered = true)
        : packs_(packs), ordered_(ordered) {}

    // The optimal moves of a sound line checked by Run, or none.
    std::optional<std::int32_t> MovesAt(std::size_t pack, std::size_t line) const {
        for (const Entry& e : entries_) {
            if (e.pack == pack && e.line == line) return e.moves;
        }
        return std::nullopt;
    }

    // The summary of a pack is pushed before its check because Fault counts into report_.packs by
    // index. Clusters come last, when the entries of every pack are there. Only the report is
    // moved out; the entries stay, so MovesAt works afterwards.
    PackChecker::Report Run() {
        for (std::size_t p = 0; p < packs_.size(); ++p) {
            report_.packs.push_back({.band = packs_[p].band});
            CheckPack(p);
        }
        CheckClusters();
        return std::move(report_);
    }

  private:
    void Fault(std::size_t pack, std::size_t line, std::string message) {
        report_.faults.push_back({Name(pack), line, std::move(message)});
        ++report_.packs[pack].faults;
    }
    // A fault on a line that leaves no usable level.
    std::nullopt_t Reject(std::size_t pack, std::size_t line, std::string message) {
        Fault(pack, line, std::move(message));
        return std::nullopt;
    }
    std::string Name(std::size_t pack) const {
        return packs_[pack].name.empty() ? packs_[pack].band.Name() : packs_[pack].name;
    }
    std::string Where(const Entry& e) const {
        return Name(e.pack) + " line " + std::to_string(e.line);
    }

    // A wrong line count is a fault but does not stop the check, while an unreadable pack ends
    // here with its figures left at zero. A rejected line adds no entry and so takes no part in
    // the figures, the order check or the cluster check.
    void CheckPack(std::size_t p) {
        const PackBand& band = packs_[p].band;
        if (!packs_[p].text) {
            Fault(p, 0, "cannot read the pack: " + packs_[p].readError);
            return;
        }
        const std::vector<std::string> lines = Lines(*packs_[p].text);
        if (lines.size() != band.levels) {
            Fault(p, 0,
                  "holds " + std::to_string(lines.size()) + " lines, needs " +
                      std::to_string(band.levels) + " levels");
        }
        // Entries from this index on belong to this pack. It keeps the order check from comparing
        // with the last level of the pack before, and tells Summarize where to begin.
        const std::size_t first = entries_.size();
        for (std::size_t i = 0; i < lines.size(); ++i) {
            auto entry = CheckLine(p, i + 1, lines[i]);
            if (!entry) continue;
            // The previous entry is the last sound level of this pack, not always the line just
            // above. The pointer is used only inside this call, because the push_back below may
            // move the entries.
            CheckMoves(*entry, i, lines.size(),
                       entries_.size() > first ? &entries_.back() : nullptr);
            entries_.push_back(std::move(*entry));
        }
        Summarize(p, first);
    }

    // Goes from cheap to costly: parse, validate, edge, place of the main block, then the solver.
    // Later steps rely on earlier ones, and the first failure ends the line, so a line gets at
    // most one fault from here.
    std::optional<Entry> CheckLine(std::size_t p, std::size_t line, const std::string& text) {
        const PackBand& band = packs_[p].band;
        const LevelReader::Parsed parsed = LevelReader::Parse(text);
        std::optional<std::string> problem =
            parsed ? LevelValidator::Check(*parsed.level, {.requireMainBlock = true})
                   : parsed.error;
        if (problem) return Reject(p, line, *problem);
        const LevelReader::BoardPuzzle puzzle = LevelReader::GetBoardPuzzle(*parsed.level);
        const std::int32_t n = puzzle.header.w;
        if (n != band.edge) {
            return Reject(p, line,
                          "grid is " + std::to_string(n) + "x" + std::to_string(n) +
                              ", the pack holds " + std::to_string(band.edge) + "x" +
                              std::to_string(band.edge) + " levels");
        }
        // Block 0 is the main block, two cells long and horizontal, because the validator was
        // asked to demand it.
        const core::Block& main = puzzle.board.Blocks()[0];
        // Board rows count from the top but a level's y from the bottom, so the message turns them
        // round to match the line's text: on a 6x6 grid the exit row is 2, shown as y = 5 - 2 = 3.
        if (main.Row() != PackBand::ExitRow(n)) {
            return Reject(
                p, line,
                "main block lies in y=" + std::to_string(n - 1 - main.Row()) +
                    ", the exit row is y=" + std::to_string(n - 1 - PackBand::ExitRow(n)));
        }
        // The main block covers two columns, so from n - 2 it already reaches the last one: on a
        // 6x6 grid column 4 covers 4 and 5 and is refused, column 3 is the last that passes.
        if (main.Column() >= n - 2) {
            return Reject(p, line,
                          "main block starts at x=" + std::to_string(main.Column()) +
                              ", touching the exit edge: the first move of any block wins it");
        }
        // Two lines listing the same pieces in another order must give the same key, so the domain
        // and the key are both built from the canonical board.
        const core::Board canonical = core::BlockOrder::Canonical(puzzle.board);
        const auto domain = ClusterLevel::Domain::Make(canonical, n);
        if (!domain && n > kMaxClusterEdge) {
            return Reject(p, line,
                          "grid is " + std::to_string(n) + "x" + std::to_string(n) +
                              ": the cluster check handles grids up to " +
                              std::to_string(kMaxClusterEdge) + "x" +
                              std::to_string(kMaxClusterEdge));
        }
        if (!domain) return Reject(p, line, "too many blocks to check");
        // The edge is shared state outside this class, so it is set before each search; packs of
        // edge 6 and 7 can follow one another in a single run.
        core::SizeOneEdge.store(n);
        const core::SearchResult solved = core::Puzzle::Search(puzzle.board, {});
        if (solved.end != core::SearchResult::End::Solved) {
            return Reject(p, line,
                          solved.end == core::SearchResult::End::Unsolvable
                              ? "has no solution"
                              : "the solver gave up on it");
        }
        // The first word of the encoded key is the whole key here, which is why grids that do not
        // fit one word were refused above.
        return Entry{p,
                     line,
                     canonical,
                     solved.solution->MoveCount,
                     ClusterLevel::Explorer::Shape(*domain),
                     domain->Encode(canonical)[0]};
    }

    void CheckMoves(const Entry& e, std::size_t index, std::size_t count, const Entry* previous) {
        const PackBand& band = packs_[e.pack].band;
        const std::string moves = "optimal moves " + std::to_string(e.moves);
        if (e.moves < band.minMoves || (band.maxMoves != 0 && e.moves > band.maxMoves)) {
            Fault(e.pack, e.line, moves + " lie outside the band " + Range(band));
        } else if (index + band.tailLevels >= count && e.moves < band.tailMinMoves) {
            Fault(e.pack, e.line,
                  moves + " are below " + std::to_string(band.tailMinMoves) +
                      ", the least for the last " + std::to_string(band.tailLevels) + " levels");
        }
        // Equal moves may follow each other; only a drop is a fault. The comparison is with the
        // previous sound level even if that one had a move fault itself.
        if (ordered_ && previous != nullptr && e.moves < previous->moves) {
            Fault(e.pack, e.line,
                  moves + " fall below the " + std::to_string(previous->moves) + " of line " +
                      std::to_string(previous->line));
        }
    }

    // Must run before the next pack adds entries, since it reads from first to the end of the
    // list.
    void Summarize(std::size_t p, std::size_t first) {
        std::vector<std::int32_t> moves;
        std::vector<std::size_t> blocks;
        for (std::size_t i = first; i < entries_.size(); ++i) {
            moves.push_back(entries_[i].moves);
            blocks.push_back(entries_[i].board.Blocks().size());
        }
        PackChecker::Summary& s = report_.packs[p];
        s.levels = moves.size();
        // Without a sound level the figures stay at zero; min_element would return the end
        // iterator, and Median needs at least one value.
        if (moves.empty()) return;
        s.minMoves = *std::min_element(moves.begin(), moves.end());
        s.maxMoves = *std::max_element(moves.begin(), moves.end());
        s.medianMoves = Median(moves);
        s.minBlocks = *std::min_element(blocks.begin(), blocks.end());
        s.maxBlocks = *std::max_element(blocks.begin(), blocks.end());
        s.medianBlocks = Median(blocks);
    }

    // Equal boards, equal cluster names, and a level's start found inside another's cluster.
    void CheckClusters() {
        // For each shape, the start key of each distinct board with the index of its first entry.
        // Later equal boards do not replace that index, so three equal levels A, B, C are reported
        // as B equals A and C equals A.
        std::unordered_map<std::string, std::unordered_map<std::uint64_t, std::size_t>> starts;
        // Pairs of entry indices, the smaller first, that already have a fault, so that equal
        // levels are not reported again for sharing a cluster.
        std::set<std::pair<std::size_t, std::size_t>> reported;
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            const auto [it, fresh] = starts[entries_[i].shape].emplace(entries_[i].key, i);
            if (fresh) continue;
            Fault(entries_[i].pack, entries_[i].line, "equals " + Where(entries_[it->second]));
            reported.insert({it->second, i});
        }
        std::unordered_map<std::string, std::size_t> ids;
        std::set<std::pair<std::size_t, std::size_t>> shared;
        ClusterLevel cluster;
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            const Entry& e = entries_[i];
            const auto facts = cluster.Describe(e.board);
            if (!facts) {
                Fault(e.pack, e.line, "cluster too big to check");
                continue;
            }
            // The cluster's distance and the solver's move count are found separately, so a
            // difference means the two disagree on this level. The level still takes part in the
            // comparisons below.
            if (facts->distance != static_cast<std::uint32_t>(e.moves)) {
                Fault(e.pack, e.line,
                      "cluster distance " + std::to_string(facts->distance) +
                          " differs from the solver's " + std::to_string(e.moves));
            }
            // Two levels with the same cluster id belong together even when neither start is found
            // by the key search below.
            const auto [it, fresh] = ids.emplace(facts->id, i);
            if (!fresh) shared.insert({it->second, i});
            const auto& sameShape = starts[e.shape];
            // Looks up each board of this level's cluster among the starts of its own shape. The
            // level finds its own start too, so its own index is left out. The pair is stored
            // smaller index first, so finding it from either side gives one entry in the set.
            for (std::size_t k = 0; k < cluster.Cluster().Size(); ++k) {
                const auto other = sameShape.find(cluster.Cluster().KeyAt(k)[0]);
                if (other != sameShape.end() && other->second != i) {
                    shared.insert({std::min(i, other->second), std::max(i, other->second)});
                }
            }
        }
        // The fault falls on the later level of the pair. CheckAddition depends on this: the new
        // line is the last entry, so any clash with it is reported on its own line.
        for (const auto& [a, b] : shared) {
            if (!reported.insert({a, b}).second) continue;
            Fault(entries_[b].pack, entries_[b].line,
                  "lies in the same cluster as " + Where(entries_[a]));
        }
    }

    const std::vector<PackText>& packs_;
    const bool ordered_;
    PackChecker::Report report_;
    std::vector<Entry> entries_;
};

// Whole values print without a fraction and others with one decimal, so medians show as 12 or
// 12.5.
std::string Figure(double v) {
    std::ostringstream out;
    if (v == static_cast<double>(static_cast<long long>(v))) {
        out << static_cast<long long>(v);
    } else {
        out << std::fixed << std::setprecision(1) << v;
    }
    return out.str();
}

}  // namespace

std::string PackChecker::Fault::Text() const {
    return line == 0 ? pack + ": " + message
                     : pack + " line " + std::to_string(line) + ": " + message;
}

std::string PackChecker::Report::Table() const {
    std::ostringstream out;
    out << "pack     grid  band        levels  moves min  median  max  blocks min  median  max"
           "  faults\n";
    for (const Summary& s : packs) {
        const std::string grid = std::to_string(s.band.edge) + "x" + std::to_string(s.band.edge);
        out << std::left << std::setw(9) << s.band.Name() << std::setw(6) << grid << std::setw(12)
            << Range(s.band) << std::right << std::setw(6) << s.levels << std::setw(11)
            << s.minMoves << std::setw(8) << Figure(s.medianMoves) << std::setw(5) << s.maxMoves
            << std::setw(12) << s.minBlocks << std::setw(8) << Figure(s.medianBlocks)
            << std::setw(5) << s.maxBlocks << std::setw(8) << s.faults << "\n";
    }
    return out.str();
}

PackChecker::Report PackChecker::Check(const std::vector<PackText>& packs) {
    return Checking(packs).Run();
}

// Adds a line feed first only when the text does not end in one, so the new level never runs into
// the last line and no empty line appears between them.
std::string PackChecker::Appended(const std::string& packText, std::string_view line) {
    std::string text = packText;
    if (!text.empty() && text.back() != '\n') text += '\n';
    text += line;
    text += '\n';
    return text;
}

// Works in two passes: the line as a pack of its own, then the whole file with the line appended.
// The first pass gives a quick refusal; the second finds clashes with existing levels. A refused
// line leaves moves at 0.
PackChecker::Addition PackChecker::CheckAddition(const std::string& packText, std::string_view line,
                                                 const std::string& packName) {
    Addition result;
    // A line feed inside would make the text count as several levels, and the line number worked
    // out below would no longer be the new level's.
    if (line.find('\n') != std::string_view::npos) {
        result.refusal = "a level is one line; this text holds line breaks";
        return result;
    }
    const std::vector<std::string> existing = Lines(packText);
    result.line = existing.size() + 1;
    // The pack's edge is that of its first sound level; an empty pack takes the new line's.
    std::int32_t edge = 0;
    // Broken lines are passed over, so a bad first line does not decide the edge.
    for (const std::string& l : existing) {
        const LevelReader::Parsed parsed = LevelReader::Parse(l);
        if (parsed && !LevelValidator::Check(*parsed.level, {.requireMainBlock = true})) {
            edge = LevelReader::ReadHeader(*parsed.level).w;
            break;
        }
    }
    // Edge 0 means no sound level was found above. If the new line does not parse either, the edge
    // stays 0 and the first pass refuses the line with the parse error.
    if (edge == 0) {
        const LevelReader::Parsed parsed = LevelReader::Parse(line);
        if (parsed) edge = LevelReader::ReadHeader(*parsed.level).w;
    }
    // The line alone first: its own faults come out without solving the whole pack.
    const PackText alone{{.edge = edge, .levels = 1}, Appended("", line), {}, packName};
    const Report own = Check({alone});
    if (!own.faults.empty()) {
        result.refusal = own.faults.front().message;
        return result;
    }
    // The band asks for exactly the lines now present and leaves the move limits at 0, which means
    // no band and no tail.
    const std::vector<PackText> packs{
        {{.edge = edge, .levels = result.line}, Appended(packText, line), {}, packName}};
    // Unordered, so the new level may need fewer moves than the one before it. The checker is a
    // named object because its entries are read again after Run.
    Checking checking(packs, false);
    // Faults on other lines belong to the existing file and are ignored.
    for (const Fault& f : checking.Run().faults) {
        if (f.line == result.line) {
            result.refusal = f.message;
            return result;
        }
    }
    result.moves = checking.MovesAt(0, result.line).value_or(0);
    return result;
}

std::filesystem::path PackChecker::PackFile(const std::filesystem::path& assets,
                                            const PackBand& band) {
    return assets / (band.Name() + ".txt");
}

PackChecker::Report PackChecker::CheckDirectory(const std::filesystem::path& assets,
                                                const std::vector<PackBand>& bands) {
    std::vector<PackText> packs;
    for (const PackBand& band : bands) {
        PackText pack{band, std::nullopt, {}, {}};
        const std::filesystem::path file = PackFile(assets, band);
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        // Read in binary mode, so the bytes arrive unchanged. A failed read leaves the text unset,
        // and CheckPack turns that into one fault while the other packs are still checked.
        if (in && (text << in.rdbuf())) {
            pack.text = text.str();
        } else {
            pack.readError = file.string() + " is missing or unreadable";
        }
        packs.push_back(std::move(pack));
    }
    return Check(packs);
}

}  // namespace vexlo::levels
