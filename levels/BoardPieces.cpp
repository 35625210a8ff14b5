// Board to pieces to level line.
#include "levels/BoardPieces.h"

#include "levels/LevelWriter.h"

namespace vexlo::levels {

std::vector<Piece> BoardPieces::Of(const core::Board& board) {
    const std::int32_t n = board.Width;
    std::vector<Piece> pieces;
    pieces.reserve(board.Blocks().size());
    for (const core::Block& b : board.Blocks()) {
        if (b.IsHorizontal()) {
            pieces.push_back(Piece{b.Column(), n - 1 - b.Row(), b.Length(), 1});
        } else {
            // Row() is the top cell but a piece's y is its lowest, so the length comes off too:
            // width 6, row 1, length 3 gives y = 2.
            pieces.push_back(Piece{b.Column(), n - b.Length() - b.Row(), 1, b.Length()});
        }
    }
    return pieces;
}

std::string BoardPieces::Line(const core::Board& board) {
    const auto level = LevelWriter::Build(Of(board), 0, board.Width);
    // An empty string tells the caller that Build made no level.
    return level ? LevelWriter::ToLine(*level) : std::string();
}

}  // namespace vexlo::levels
