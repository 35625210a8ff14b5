// JSON lines of vexlo-tool solve.
#include "tools/SolveJson.h"

#include <nlohmann/json.hpp>

namespace vexlo::tools {

// Builds one JSON object from a solver outcome, choosing among error, solved and unsolvable in
// that order. The ordered type keeps keys as inserted, so the order of the assignments is the
// order in the output.
std::string SolveJson::Line(std::size_t index, const LineSolver::Outcome& outcome) {
    nlohmann::ordered_json j;
    j["index"] = index;
    if (outcome.Bad()) {
        j["error"] = outcome.error;
    } else if (const auto& solution = outcome.result.solution) {
        j["moves"] = solution->MoveCount;
        j["states"] = outcome.result.states;
        nlohmann::ordered_json path = nlohmann::ordered_json::array();
        // Board 0 is the start and has no moved block, so three boards give two path entries.
        for (std::size_t k = 1; k < solution->Moves.size(); ++k) {
            const core::Board& board = solution->Moves[k];
            const auto moved = static_cast<std::size_t>(board.HighlightIndex());
            const core::Block& block = board.Blocks().at(moved);
            path.push_back({{"block", moved}, {"row", block.Row()}, {"col", block.Column()}});
        }
        j["path"] = std::move(path);
    } else {
        j["moves"] = nullptr;
        j["states"] = outcome.result.states;
    }
    // Added after the branches, so the time comes last whichever form was chosen.
    if (outcome.usec) j["usec"] = *outcome.usec;
    // Error texts may quote bytes of the line that are not UTF-8.
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace vexlo::tools
