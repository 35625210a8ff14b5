// Test helper: runs a built program of the project (vexlo-tool, vexlo) through the shell with
// arguments and a standard input, and gives back its exit status, standard output (whole and as
// lines) and standard error. The streams go through files in a folder the caller owns (a
// TempDir); every path is quoted, arguments are passed to the shell as written (a redirection
// of standard input among them replaces `input`).
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace vexlo::test {

struct ToolResult {
    int status = -1;  // the exit status; -1 when the program did not exit normally
    std::string out;
    std::string err;
    std::vector<std::string> lines;  // of out
};

inline ToolResult RunTool(const std::filesystem::path& program, const std::string& args,
                          const std::filesystem::path& folder, const std::string& input = "") {
    namespace files = platform::test;
    const std::filesystem::path in = folder / "tool-stdin.txt";
    const std::filesystem::path out = folder / "tool-stdout.txt";
    const std::filesystem::path err = folder / "tool-stderr.txt";
    files::WriteFile(in, input);
    // Standard input first, so a redirection inside args still wins.
    const std::string command = "'" + program.string() + "' < '" + in.string() + "' " + args +
                                " > '" + out.string() + "' 2> '" + err.string() + "'";
    const int raw = std::system(command.c_str());
    ToolResult r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = files::ReadFile(out);
    r.err = files::ReadFile(err);
    std::istringstream lines(r.out);
    for (std::string l; std::getline(lines, l);) r.lines.push_back(l);
    return r;
}

}  // namespace vexlo::test
