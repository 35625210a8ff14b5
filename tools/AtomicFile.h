// Whole-file writes for the tools that never leave a half-written file: the text goes to a
// temporary file beside the target, is synced, keeps the permissions of the file it replaces,
// and takes its place by a rename (then the folder is synced). POSIX; no engine.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace vexlo::tools {

class AtomicFile {
  public:
    // Replaces (or creates) path with text; none on success, else why it failed. On failure
    // the file is as it was and no temporary file is left behind.
    static std::optional<std::string> Write(const std::filesystem::path& path,
                                            const std::string& text);
};

}  // namespace vexlo::tools
