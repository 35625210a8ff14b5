// Level writing: piece list to BlockLevel to compact text.
#include "levels/LevelWriter.h"

#include "levels/BlockNode.h"

namespace vexlo::levels {

namespace {

nlohmann::ordered_json NodeOf(const Piece& p) {
    return BlockNode{p._x, p._y, p._w, p._h}.SaveToJSON();
}

}  // namespace

std::optional<BlockLevel> LevelWriter::Build(const std::vector<Piece>& pieces,
                                             std::size_t mainIndex, std::int32_t edge) {
    if (mainIndex >= pieces.size()) return std::nullopt;
    BlockLevel level;
    // The main block goes first whatever its place in the list, and the loop then skips it by
    // index: pieces 0, 1, 2 with mainIndex 1 become nodes 1, 0, 2.
    level.b.push_back(NodeOf(pieces[mainIndex]));
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i != mainIndex) level.b.push_back(NodeOf(pieces[i]));
    }
    // Cells run from 0 to edge - 1, so x = edge is the first column past the right side.
    level.e = ExitArea{edge, pieces[mainIndex]._y};
    level.w = edge;
    level.h = edge;
    return level;
}

std::string LevelWriter::ToLine(const BlockLevel& level) {
    return level.SaveToJSON().dump();
}

}  // namespace vexlo::levels
