// `vexlo-tool pack add PACKFILE LINE|-`: appends one level line (given, or read from standard
// input with -) to a pack file after the checks of PackChecker::CheckAddition, which are those
// `vexlo-tool check` makes of a line: a sound level, solvable, the pack's edge, no level of the
// file equal to it or in its cluster. The file is rewritten atomically (files::AtomicFile: it
// keeps its permissions, and a link is written through to its target) and made when missing;
// runs on one pack at the same time take turns (files::FileLock), so none loses another's
// line. A refused line is named with its reason and leaves the file untouched. What is not a
// regular file (a FIFO, a device, a folder) is not read, a read-only pack is not rewritten, and
// what is read is bounded (16 MB of pack, 1 MB of standard input). Exit status: 0 added, 1
// refused, 2 unreadable input, an unwritable or read-only file, or a line written whose folder
// could not be synced (said so). Depends on CLI11, files/ and levels/.
#pragma once

#include <CLI/CLI.hpp>
#include <iosfwd>
#include <string>

namespace vexlo::tools {

class PackCommand {
  public:
    explicit PackCommand(CLI::App& app);

    bool Chosen() const { return command_->parsed(); }
    int Run();
    // The same with the line's source given (for standard input).
    int Run(std::istream& in, std::ostream& out, std::ostream& err) const;

  private:
    CLI::App* command_ = nullptr;
    CLI::App* add_ = nullptr;
    std::string file_;
    std::string line_;
};

}  // namespace vexlo::tools
