// `vexlo-tool generate`: makes levels of one edge size within a band of optimal move counts
// (LevelGenerator) and prints their lines, sorted by move count, to standard output or -o FILE.
// A progress line goes to standard error. Exit status: 0, 1 when the band could not be filled
// within the limits (nothing is written then), 2 for bad options or unreadable files.
// Depends on CLI11 and levels/.
#pragma once

#include <CLI/CLI.hpp>
#include <string>
#include <vector>

#include "levels/LevelGenerator.h"

namespace vexlo::tools {

class GenerateCommand {
  public:
    explicit GenerateCommand(CLI::App& app);

    bool Chosen() const { return command_->parsed(); }
    int Run();

  private:
    // Adds the cluster of every level line in the --exclude files; false on a bad file.
    bool ReadExcludes(levels::LevelGenerator::Options& options) const;

    CLI::App* command_ = nullptr;
    levels::LevelGenerator::Options options_;
    std::vector<std::string> excludeFiles_;
    std::string output_;
    bool keepBlocks_ = false;
    bool quiet_ = false;
};

}  // namespace vexlo::tools
