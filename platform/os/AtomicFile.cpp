// Atomic whole-file writes and capped reads.
#include "platform/os/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace vexlo::platform {

namespace fs = std::filesystem;

namespace {

// Replaces a file's content through a synced temporary, and reads small files back whole. Write
// creates the folder, has OpenTemporary claim a name, fills and syncs that file, renames it over
// the target and syncs the folder; when a step fails, the local fail removes the temporary and
// passes the message on. The messages come from errno, so they must be built before another call
// can change it.
std::string ErrnoText(std::string_view what, const fs::path& path) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

// Writes all of text to fd, retrying short writes and interruptions.
bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        // A write may take only part of the text: if 4 of 10 bytes go out, done becomes 4 and the
        // next call offers the remaining 6. A result of 0 counts as failure, so the loop cannot
        // spin without progress.
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool SyncDirectory(const fs::path& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Must stay the beginning of the names OpenTemporary builds, or RemoveTemporaries no longer finds
// them.
std::string TempPrefixFor(const fs::path& file) {
    return file.filename().string() + ".tmp";
}

// Creates a temporary file beside `file` that no other writer uses; -1 on failure. The process
// id and a counter make the name this writer's own; O_EXCL proves it.
int OpenTemporary(const fs::path& file, fs::path& temp) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = file.string() + ".tmp." + std::to_string(::getpid()) + "." +
               std::to_string(counter.fetch_add(1));
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        // Only a name already taken, such as one left by an earlier process with the same pid, is
        // worth another number. Other errors return at once with errno intact for the caller's
        // message.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

}  // namespace

void AtomicFile::RemoveTemporaries(const fs::path& file) {
    const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
    const std::string prefix = TempPrefixFor(file);
    std::error_code ec;
    // A folder that is missing or unreadable sets ec and ends the walk quietly. Removal uses its
    // own error code, so one file that cannot be deleted does not stop the rest.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().filename().string().rfind(prefix, 0) != 0) continue;
        std::error_code ignored;
        fs::remove(it->path(), ignored);
    }
}

std::optional<std::string> AtomicFile::Write(const fs::path& file, const std::string& text,
                                             const BeforeRename& beforeRename) {
    const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
    fs::path temp;
    auto fail = [&](std::string message) {
        std::error_code ignored;
        if (!temp.empty()) fs::remove(temp, ignored);
        return std::optional<std::string>(std::move(message));
    };
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) return fail("cannot create " + dir.string() + ": " + ec.message());

    const int fd = OpenTemporary(file, temp);
    if (fd < 0) {
        const std::string why = ErrnoText("cannot open", temp);
        temp.clear();  // not ours to remove
        return fail(why);
    }
    // The sync must come before the rename; otherwise a crash could leave the target's name on
    // content that never reached the disk.
    const bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
    // Taken before close, which may overwrite errno.
    const std::string writeError = written ? "" : ErrnoText("cannot write", temp);
    if (::close(fd) != 0 && written) return fail(ErrnoText("cannot close", temp));
    if (!written) return fail(writeError);

    if (beforeRename) beforeRename(temp);
    if (::rename(temp.c_str(), file.c_str()) != 0) return fail(ErrnoText("cannot replace", file));
    // The rename is durable only once the directory entry is on disk.
    if (!SyncDirectory(dir)) return fail(ErrnoText("cannot sync", dir));
    return std::nullopt;
}

std::optional<std::string> AtomicFile::Read(const fs::path& file, std::size_t maxBytes,
                                            std::string& why) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        why = "it is not a regular file";
        return std::nullopt;
    }
    const auto size = fs::file_size(file, ec);
    if (ec || size > maxBytes) {
        why = ec ? "its size cannot be read" : "it is larger than " + std::to_string(maxBytes) + " bytes";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    if (in) text << in.rdbuf();
    // An empty file passes and yields an empty string: inserting nothing marks only the text
    // stream as failed, and that one is not tested.
    if (!in) {
        why = "it could not be read";
        return std::nullopt;
    }
    return text.str();
}

}  // namespace vexlo::platform
