// The solve subcommand: options, input and the loop over lines.
#include "tools/SolveCommand.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "levels/LevelValidator.h"
#include "tools/SolveBoards.h"
#include "tools/SolveJson.h"

namespace vexlo::tools {

namespace {

// Reads level lines from a file or standard input, solves them one by one and prints each result
// before reading the next. The constructor ties the options to members, parsing fills them, and
// Run() picks the stream and hands it to the loop. A bad line is reported in its place and does
// not end the run; it only changes the exit status.
bool Blank(const std::string& line) {
    return line.find_first_not_of(" \t\r") == std::string::npos;
}

}  // namespace

SolveCommand::SolveCommand(CLI::App& app) {
    command_ = app.add_subcommand("solve", "Solve level lines; one JSON object per line");
    command_->add_option("file", file_,
                         "File of level lines, one JSON level a line; - or none "
                         "reads standard input (blank lines skipped, still counted)");
    // CLI11 keeps references to these members and writes to them during parsing, so this object
    // must stay in place until then.
    command_->add_option("--size", options_.size, "Treat levels whose edge is not N as errors")
        ->check(CLI::Range(levels::LevelValidator::kMinEdge, levels::LevelValidator::kMaxEdge));
    command_
        ->add_option("--time", options_.timeReps,
                     "Add \"usec\": median time of REPS solves of each board, in process")
        ->check(CLI::PositiveNumber);
    command_->add_flag("--boards", boards_, "Print each solution as boards instead of JSON");
    command_
        ->add_option("--budget", options_.budget,
                     "Give up (an error) once a search reaches N distinct boards")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
}

int SolveCommand::Run() {
    if (file_ == "-") return Run(std::cin, std::cout);
    std::error_code ec;
    // With the error code, a failed check returns false instead of throwing, and the open below
    // reports the problem.
    if (std::filesystem::is_directory(file_, ec)) {
        std::cerr << "vexlo-tool solve: " << file_ << " is a directory\n";
        return 2;
    }
    std::ifstream in(file_);
    if (!in) {
        std::cerr << "vexlo-tool solve: cannot open " << file_ << ": " << std::strerror(errno)
                  << "\n";
        return 2;
    }
    return Run(in, std::cout);
}

int SolveCommand::Run(std::istream& in, std::ostream& out) const {
    const LineSolver solver(options_);
    bool anyBad = false;
    std::size_t index = 0;
    // The increment also runs on continue: after one blank line, the first level has index 1.
    for (std::string line; std::getline(in, line); ++index) {
        if (Blank(line)) continue;
        const LineSolver::Outcome outcome = solver.Solve(line);
        anyBad = anyBad || outcome.Bad();
        if (boards_) {
            out << SolveBoards::Text(index, outcome);
        } else {
            out << SolveJson::Line(index, outcome) << '\n';
        }
        out.flush();  // one result at a time, for long runs piped into other tools
    }
    // End of input also stops the loop, but only a read error sets bad(). Status 2 then outranks
    // the 1 for bad lines.
    if (in.bad()) {
        std::cerr << "vexlo-tool solve: reading " << file_ << " failed after line " << index
                  << "\n";
        return 2;
    }
    return anyBad ? 1 : 0;
}

}  // namespace vexlo::tools
