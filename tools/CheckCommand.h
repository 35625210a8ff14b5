// `vexlo-tool check [DIR]`: checks the seven level packs under an assets folder (PackChecker)
// and prints a table of them. Every fault goes to standard error as one line naming pack, line
// and problem. DIR defaults to VEXLO_ASSETS, else the first assets/ with packs found walking up
// from the executable, else ./assets. Exit status: 0 when every pack passes, 1 otherwise.
// Depends on CLI11 and levels/.
#pragma once

#include <CLI/CLI.hpp>
#include <filesystem>
#include <string>

namespace vexlo::tools {

class CheckCommand {
  public:
    explicit CheckCommand(CLI::App& app);

    bool Chosen() const { return command_->parsed(); }
    int Run();

    static std::filesystem::path DefaultAssets();

  private:
    CLI::App* command_ = nullptr;
    std::string directory_;
};

}  // namespace vexlo::tools
