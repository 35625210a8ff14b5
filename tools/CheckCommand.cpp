// The check subcommand: finds the assets folder, runs the pack checks, prints faults and table.
#include "tools/CheckCommand.h"

#include <chrono>
#include <cstdlib>
#include <iostream>

#include "levels/PackChecker.h"

namespace vexlo::tools {

// Looks up the assets folder, has PackChecker check it, and reports faults to standard error and
// the table to standard output. The constructor binds the folder argument to directory_, so Run
// must come after the command line is parsed; an empty directory_ means DefaultAssets decides.
CheckCommand::CheckCommand(CLI::App& app) {
    command_ = app.add_subcommand("check", "Check the seven level packs and print their table");
    command_->add_option("dir", directory_,
                         "Assets folder holding vexlo/0.txt .. vexlo/6.txt (default: the game's)");
}

std::filesystem::path CheckCommand::DefaultAssets() {
    // A variable that is set but empty counts as not set.
    if (const char* env = std::getenv("VEXLO_ASSETS"); env != nullptr && *env != '\0') return env;
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        for (std::filesystem::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
            if (std::filesystem::is_directory(dir / "assets" / "vexlo", ec)) return dir / "assets";
            // The root is its own parent, so the path never becomes empty and this test is what
            // ends the walk.
            if (dir == dir.parent_path()) break;
        }
    }
    return "assets";
}

int CheckCommand::Run() {
    const std::filesystem::path assets =
        directory_.empty() ? DefaultAssets() : std::filesystem::path(directory_);
    // The time covers reading and checking the packs, not printing.
    const auto start = std::chrono::steady_clock::now();
    const levels::PackChecker::Report report = levels::PackChecker::CheckDirectory(assets);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    for (const auto& fault : report.faults) {
        std::cerr << "vexlo-tool check: " << fault.Text() << "\n";
    }
    std::cout << "packs under " << assets.string() << "\n" << report.Table();
    if (report.Ok()) {
        std::cout << "all " << report.packs.size() << " packs pass (" << seconds << " s)\n";
        return 0;
    }
    std::cout << report.faults.size() << " faults (" << seconds << " s)\n";
    return 1;
}

}  // namespace vexlo::tools
