// `vexlo-tool solve [FILE|-] [--size N] [--time REPS] [--boards] [--budget N]`: solves every
// level line of FILE (or standard input) and prints one result per line. Empty and blank lines
// are skipped but still counted, so "index" is always the line number from 0. Exit status: 0,
// 1 when any line was bad, 2 when the input cannot be read. Depends on CLI11 and LineSolver.
#pragma once

#include <CLI/CLI.hpp>
#include <iosfwd>
#include <string>

#include "tools/LineSolver.h"

namespace vexlo::tools {

class SolveCommand {
  public:
    // Adds the subcommand and its options to the tool's parser.
    explicit SolveCommand(CLI::App& app);

    bool Chosen() const { return command_->parsed(); }
    // Runs on the parsed options; returns the exit status.
    int Run();
    // The line loop over any stream, for callers that already hold one.
    int Run(std::istream& in, std::ostream& out) const;

  private:
    CLI::App* command_ = nullptr;
    std::string file_ = "-";
    LineSolver::Options options_;
    bool boards_ = false;
};

}  // namespace vexlo::tools
