// Whole-file writes that either land completely or leave the old file: a temporary file beside
// the target of this write's own (<name>.tmp.<pid>.<n>, so two writers never share one), fsync,
// rename over the target, fsync of the directory. Reads of small text files with a size cap.
// POSIX; no logging (callers word their own lines).
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace vexlo::platform {

struct AtomicFile {
    // Runs after the temporary file is written and synced, before the rename (tests use it).
    using BeforeRename = std::function<void(const std::filesystem::path& tempFile)>;

    // Removes the temporary files that writes of `file` left behind (a crash before the rename:
    // the real file is intact). Only for a caller that knows no other writer is busy.
    static void RemoveTemporaries(const std::filesystem::path& file);
    // Writes text to file atomically, creating its folder; none on success, else why it failed.
    static std::optional<std::string> Write(const std::filesystem::path& file,
                                            const std::string& text,
                                            const BeforeRename& beforeRename = {});
    // The whole file when it is a regular file of at most maxBytes; none otherwise (why in `why`).
    static std::optional<std::string> Read(const std::filesystem::path& file,
                                           std::size_t maxBytes, std::string& why);
};

}  // namespace vexlo::platform
