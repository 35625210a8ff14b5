// The pack subcommand: read the pack and the line, check the line, write the pack.
#include "tools/PackCommand.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

#include "levels/PackChecker.h"
#include "tools/AtomicFile.h"

namespace vexlo::tools {

namespace {

namespace fs = std::filesystem;

constexpr const char* kName = "vexlo-tool pack add: ";

bool Blank(const std::string& s) {
    return s.find_first_not_of(" \t\r") == std::string::npos;
}

// The one non-blank line of the input, without its line end; none (and why) otherwise.
std::optional<std::string> OneLine(std::istream& in, std::string& why) {
    std::optional<std::string> found;
    for (std::string l; std::getline(in, l);) {
        if (Blank(l)) continue;
        if (found) {
            why = "standard input holds more than one level line; add one at a time";
            return std::nullopt;
        }
        found = l;
    }
    if (!found) why = "standard input holds no level line";
    return found;
}

std::string Trimmed(std::string s) {
    while (!s.empty() && (s.back() == '\r' || s.back() == ' ' || s.back() == '\t')) s.pop_back();
    const auto start = s.find_first_not_of(" \t");
    return start == std::string::npos ? std::string() : s.substr(start);
}

}  // namespace

PackCommand::PackCommand(CLI::App& app) {
    command_ = app.add_subcommand("pack", "Change a level pack file");
    command_->require_subcommand(1);
    add_ = command_->add_subcommand(
        "add", "Append a level line to a pack file after the checks of vexlo-tool check");
    add_->add_option("packfile", file_, "Pack file, one level line a line (made when missing)")
        ->required();
    add_->add_option("line", line_, "The level line, or - to read it from standard input")
        ->required();
}

int PackCommand::Run() {
    return Run(std::cin, std::cout, std::cerr);
}

int PackCommand::Run(std::istream& in, std::ostream& out, std::ostream& err) const {
    std::string line = line_;
    if (line == "-") {
        std::string why;
        const std::optional<std::string> read = OneLine(in, why);
        if (!read) {
            err << kName << why << "\n";
            return 2;
        }
        line = *read;
    }
    line = Trimmed(line);
    std::error_code ec;
    if (fs::is_directory(file_, ec)) {
        err << kName << file_ << " is a folder\n";
        return 2;
    }
    std::string pack;
    if (fs::exists(file_, ec)) {
        std::ifstream file(file_, std::ios::binary);
        std::ostringstream text;
        if (!file || !(text << file.rdbuf())) {
            err << kName << "cannot read " << file_ << ": " << std::strerror(errno) << "\n";
            return 2;
        }
        pack = text.str();
    }
    const auto added = levels::PackChecker::CheckAddition(pack, line, file_);
    if (added.refusal) {
        err << kName << "refused, " << file_ << " is unchanged: " << *added.refusal << "\n";
        return 1;
    }
    if (auto problem = AtomicFile::Write(file_, levels::PackChecker::Appended(pack, line))) {
        err << kName << *problem << "; " << file_ << " is unchanged\n";
        return 2;
    }
    out << "added as line " << added.line << " of " << file_ << " (" << added.moves
        << (added.moves == 1 ? " move" : " moves") << ")\n";
    return 0;
}

}  // namespace vexlo::tools
