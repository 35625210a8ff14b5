// Fuzz target: one level line as the game reads it (the lenient reader) and as the tools check
// it (the validator), and the board a sound line builds with its moves.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "levels/LevelReader.h"
#include "levels/LevelValidator.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vexlo;
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    const levels::LevelReader::Parsed parsed = levels::LevelReader::Parse(line);
    if (!parsed) return 0;
    (void)levels::LevelValidator::Check(*parsed.level, {.requireMainBlock = true});
    (void)levels::LevelReader::ReadHeader(*parsed.level);
    (void)levels::LevelReader::GetPuzzle(*parsed.level);
    // Only a sound level gets a board, as in the game and the par table.
    if (levels::LevelValidator::Check(*parsed.level)) return 0;
    const core::Board board = levels::LevelReader::GetBoardPuzzle(*parsed.level).board;
    for (const core::Board& next : board.GetLegalMoves()) (void)next.ToString();
    return 0;
}
