// Whole-file writes that either land completely or leave the old file, and bounded reads: the
// one discipline every stored file of the game and the tools follows. A write goes to a
// temporary file of its own beside the target (<name>.tmp.<pid>.<n>.<random>, made with O_EXCL),
// is synced, takes the replaced file's permissions, replaces the target by a rename and then
// syncs the folder. A symbolic link is written through: its final target is replaced, the link
// stays. A read never blocks on a FIFO or a device and never takes more than its bound. POSIX;
// standard library only; no logging (callers word their own lines).
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vexlo::files {

// How a write ended.
struct WriteResult {
    enum class Status {
        Written,   // in place and durable
        Unsynced,  // in place, but the folder could not be synced: a crash may lose it
        Failed,    // not written; the old file (if any) is untouched
    };
    Status status = Status::Written;
    std::string why;  // for Unsynced and Failed

    // The new text is what the file holds now.
    bool InPlace() const { return status != Status::Failed; }
};

// How a read ended.
struct ReadResult {
    enum class Status {
        Read,        // text holds the whole file
        Missing,     // no such file (or a plain file where a folder of its path should be)
        Unreadable,  // it exists but cannot be read now (rights, a disk error, not a regular file)
        TooLarge,    // a regular file longer than the bound
    };
    Status status = Status::Missing;
    std::string text;
    std::string why;  // for Unreadable and TooLarge

    bool ok() const { return status == Status::Read; }
};

class AtomicFile {
  public:
    // Test seams of a write: what runs after the temporary file is written and synced, before
    // the rename (a test may end the process there), and the folder's sync after the rename.
    struct Hooks {
        std::function<void(const std::filesystem::path& tempFile)> beforeRename = {};
        std::function<bool(const std::filesystem::path& folder)> syncFolder = {};
    };

    struct WriteOptions {
        // Permissions of a file made new (less the umask); a replaced file keeps its own.
        unsigned newFileMode = 0644;
        // Creates the target's folder when it is missing.
        bool makeFolder = true;
        Hooks hooks;
    };

    // Replaces (or creates) file with text.
    static WriteResult Write(const std::filesystem::path& file, std::string_view text,
                             const WriteOptions& options);
    static WriteResult Write(const std::filesystem::path& file, std::string_view text) {
        return Write(file, text, WriteOptions{});
    }

    // The whole file when it is a regular file of at most maxBytes.
    static ReadResult Read(const std::filesystem::path& file, std::size_t maxBytes);

    // The file a write of `file` replaces: the end of its chain of symbolic links (relative
    // links resolved from their own folder); `file` itself when it is no link. A loop or a chain
    // longer than 40 links ends at the last link reached, whose write then fails.
    static std::filesystem::path Target(const std::filesystem::path& file);

    // Removes the temporary files that writes of `file` left behind (a crash before the rename:
    // the real file is intact). Only for a caller that knows no other writer is busy.
    static void RemoveTemporaries(const std::filesystem::path& file);

    // Moves a damaged file aside as <name>.corrupt, or <name>.corrupt.1, .2, ... when earlier
    // copies exist (never over one): the new path, or none with why it failed. Through a link,
    // its target goes aside and the link stays.
    static std::optional<std::filesystem::path> SetAside(const std::filesystem::path& file,
                                                         std::string& why);
    // The same name scheme for a copy of text, the file staying where it is.
    static std::optional<std::filesystem::path> KeepCopy(const std::filesystem::path& file,
                                                         std::string_view text, std::string& why);
};

}  // namespace vexlo::files
