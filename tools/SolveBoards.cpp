// Solutions as rows of text grids.
#include "tools/SolveBoards.h"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <vector>

namespace vexlo::tools {

namespace {

// Turns one solver outcome into text to be read by eye. Text writes the heading first and stops
// there when the line is bad or has no solution. Otherwise it builds one label per board, and
// Layout prints each pair as a column. MoveName works out a move by comparing a board with the one
// before it, so the boards must stay in solution order.
constexpr std::size_t kPageWidth = 100;
constexpr std::size_t kGap = 3;

// The mark Board::ToString draws for block i.
char Mark(std::size_t i) {
    if (i == 0) return 'X';
    // Block 1 is 'a' and block 26 is 'z'; later blocks share '#', so their marks no longer tell
    // them apart.
    return i <= 26 ? static_cast<char>('a' + (i - 1)) : '#';
}

std::string MoveName(std::size_t k, const core::Board& before, const core::Board& after) {
    // The later board's highlight names the block that moved, and the same index must mean the
    // same block in both boards. An index out of range makes at() throw.
    const auto i = static_cast<std::size_t>(after.HighlightIndex());
    const core::Block& from = before.Blocks().at(i);
    const core::Block& to = after.Blocks().at(i);
    // Only the coordinate along the block's axis is compared. A vertical block going from row 1 to
    // row 3 gives 2, hence "down 2"; the reverse gives -2, hence "up 2".
    const long delta =
        from.IsHorizontal() ? long{to.Column()} - from.Column() : long{to.Row()} - from.Row();
    const char* dir =
        from.IsHorizontal() ? (delta > 0 ? "right" : "left") : (delta > 0 ? "down" : "up");
    return std::to_string(k) + ": " + Mark(i) + " " + dir + " " +
           std::to_string(delta > 0 ? delta : -delta);
}

std::vector<std::string> Lines(const std::string& grid) {
    std::vector<std::string> out;
    std::istringstream in(grid);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// Each column is a label line over a grid; columns are padded to one width.
void Layout(const std::vector<std::string>& labels, const std::vector<core::Board>& boards,
            std::string& out) {
    std::vector<std::vector<std::string>> grids;
    std::size_t width = 0;
    for (std::size_t k = 0; k < boards.size(); ++k) {
        grids.push_back(Lines(boards[k].ToString()));
        width = std::max(width, labels[k].size());
        for (const auto& l : grids.back()) width = std::max(width, l.size());
    }
    // The last column needs no gap, so one gap is added to the page width before dividing. Width
    // 10 gives 103 / 13 = 7 columns, 88 characters wide; an eighth would make 101. The minimum of
    // 1 keeps the loop advancing when a column is wider than the page.
    const std::size_t perRow = std::max<std::size_t>(1, (kPageWidth + kGap) / (width + kGap));
    for (std::size_t first = 0; first < boards.size(); first += perRow) {
        const std::size_t last = std::min(boards.size(), first + perRow);
        std::size_t height = 0;
        for (std::size_t k = first; k < last; ++k) height = std::max(height, grids[k].size());
        // Row 0 is the label, so grid row r prints at r + 1 and the loop includes height itself.
        for (std::size_t row = 0; row <= height; ++row) {
            std::string line;
            for (std::size_t k = first; k < last; ++k) {
                std::string cell = row == 0                    ? labels[k]
                                   : row - 1 < grids[k].size() ? grids[k][row - 1]
                                                               : std::string();
                // Width is the maximum over all labels and grid lines, so resize pads and never
                // cuts.
                if (k + 1 < last) cell.resize(width + kGap, ' ');
                line += cell;
            }
            out += line + "\n";
        }
        out += "\n";
    }
}

std::string Heading(std::size_t index, const LineSolver::Outcome& o) {
    std::string h = "level " + std::to_string(index) + ": ";
    if (o.Bad()) return h + "error: " + o.error;
    if (o.result.solution) {
        const std::int32_t moves = o.result.solution->MoveCount;
        h += std::to_string(moves) + (moves == 1 ? " move" : " moves");
    } else {
        h += "no solution";
    }
    h += ", " + std::to_string(o.result.states) + " boards reached";
    if (o.usec) {
        char buf[48];
        std::snprintf(buf, sizeof buf, ", %.1f usec median", *o.usec);
        h += buf;
    }
    return h;
}

}  // namespace

std::string SolveBoards::Text(std::size_t index, const LineSolver::Outcome& outcome) {
    std::string out = Heading(index, outcome) + "\n";
    if (outcome.Bad() || !outcome.result.solution) return out + "\n";
    const std::vector<core::Board>& boards = outcome.result.solution->Moves;
    std::vector<std::string> labels{"start"};
    // Starts at 1 because board 0 has the label "start" and no move before it.
    for (std::size_t k = 1; k < boards.size(); ++k) {
        labels.push_back(MoveName(k, boards[k - 1], boards[k]));
    }
    Layout(labels, boards, out);
    return out;
}

}  // namespace vexlo::tools
