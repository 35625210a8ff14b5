// The pack subcommand: read the pack and the line, check the line, write the pack.
#include "tools/PackCommand.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>

#include "files/AtomicFile.h"
#include "files/FileLock.h"
#include "levels/PackChecker.h"

namespace vexlo::tools {

namespace {

using files::AtomicFile;
using files::ReadResult;
using files::WriteResult;

constexpr const char* kName = "vexlo-tool pack add: ";
// A shipped pack is about 30 KB; anything near this is not a pack.
constexpr std::size_t kMaxPackBytes = 16 * 1024 * 1024;
// A level line is a few hundred bytes.
constexpr std::size_t kMaxInputBytes = 1024 * 1024;

bool Blank(const std::string& s) {
    return s.find_first_not_of(" \t\r") == std::string::npos;
}

// The one non-blank line of the input, without its line end; none (and why) otherwise. At most
// kMaxInputBytes are read, so an endless input (a device, a stream without a line end) ends.
std::optional<std::string> OneLine(std::istream& in, std::string& why) {
    std::string text;
    char buffer[1 << 14];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (text.size() > kMaxInputBytes) {
            why = "standard input holds more than " + std::to_string(kMaxInputBytes) +
                  " bytes; a level line is far shorter";
            return std::nullopt;
        }
    }
    std::istringstream lines(text);
    std::optional<std::string> found;
    for (std::string l; std::getline(lines, l);) {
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

// Why the pack may not be changed, or none. A file whose mode lets no one write it was made
// read-only on purpose: it is refused even where the folder would let it be replaced (and for
// root, whom the kernel lets write anything).
std::optional<std::string> ReadOnly(const std::string& file) {
    const std::filesystem::path target = AtomicFile::Target(file);
    struct stat st {};
    if (::stat(target.c_str(), &st) != 0) return std::nullopt;  // missing: it is made
    if ((st.st_mode & 0222) == 0) {
        char mode[8];
        std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(st.st_mode & 07777));
        return std::string("is read-only (mode ") + mode + ")";
    }
    if (::access(target.c_str(), W_OK) != 0) {
        return std::string("cannot be written by this user (") + std::strerror(errno) + ")";
    }
    return std::nullopt;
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
    // Held from the read to the rename, so a second run at the same time adds its line after
    // this one's instead of over it.
    std::string why;
    const std::optional<files::FileLock> lock = files::FileLock::Acquire(file_, why);
    if (!lock) {
        err << kName << why << "; " << file_ << " is unchanged\n";
        return 2;
    }
    const ReadResult read = AtomicFile::Read(file_, kMaxPackBytes);
    if (read.status != ReadResult::Status::Read && read.status != ReadResult::Status::Missing) {
        err << kName << "cannot read " << file_ << ": " << read.why << "\n";
        return 2;
    }
    if (const auto readOnly = ReadOnly(file_)) {
        err << kName << file_ << " " << *readOnly << "; it is unchanged\n";
        return 2;
    }
    const std::string& pack = read.text;
    const auto added = levels::PackChecker::CheckAddition(pack, line, file_);
    if (added.refusal) {
        err << kName << "refused, " << file_ << " is unchanged: " << *added.refusal << "\n";
        return 1;
    }
    AtomicFile::WriteOptions options;
    options.makeFolder = false;
    const WriteResult written =
        AtomicFile::Write(file_, levels::PackChecker::Appended(pack, line), options);
    if (!written.InPlace()) {
        err << kName << written.why << "; " << file_ << " is unchanged\n";
        return 2;
    }
    const std::string what = "added as line " + std::to_string(added.line) + " of " + file_ + " (" +
                             std::to_string(added.moves) + (added.moves == 1 ? " move" : " moves") +
                             ")";
    if (written.status == WriteResult::Status::Unsynced) {
        err << kName << what << ", but " << written.why << ": the change may not survive a crash\n";
        return 2;
    }
    out << what << "\n";
    return 0;
}

}  // namespace vexlo::tools
