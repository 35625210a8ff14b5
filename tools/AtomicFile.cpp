// Temporary file, fsync, rename, fsync of the folder.
#include "tools/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vexlo::tools {

namespace fs = std::filesystem;

namespace {

// Write puts the text in a temporary file, syncs it, and renames it over the target, so a reader
// finds either the old content or the new. Each failure before the rename takes effect removes the
// temporary file and returns a message built here from errno, which must be read before another
// call changes it.
std::string Failed(const std::string& what, const fs::path& path) {
    return what + " " + path.string() + ": " + std::strerror(errno);
}

bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        // A signal may interrupt a write before any byte is taken, so it is repeated; a short
        // write moves done forward and the loop sends the rest.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

std::optional<std::string> AtomicFile::Write(const fs::path& path, const std::string& text) {
    const fs::path dir = path.has_parent_path() ? path.parent_path() : fs::path(".");
    // Being beside the target keeps the rename within one folder.
    const fs::path temp = path.string() + ".tmp" + std::to_string(::getpid());
    // A replaced file keeps its permissions; a new one gets the usual 0644 (less the umask).
    struct stat old {};
    const bool replacing = ::stat(path.c_str(), &old) == 0;
    const mode_t mode = replacing ? (old.st_mode & 07777) : 0644;
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0) return Failed("cannot create", temp);
    auto fail = [&](std::string why) {
        ::unlink(temp.c_str());
        return std::optional<std::string>(std::move(why));
    };
    if (!WriteAll(fd, text) || ::fsync(fd) != 0) {
        // The message is made before close, which could overwrite errno.
        const std::string why = Failed("cannot write", temp);
        ::close(fd);
        return fail(why);
    }
    // The umask may have cut the mode given to open, so it is set again.
    const bool modeKept = !replacing || ::fchmod(fd, mode) == 0;
    if (::close(fd) != 0 || !modeKept) return fail(Failed("cannot finish", temp));
    if (::rename(temp.c_str(), path.c_str()) != 0) return fail(Failed("cannot replace", path));
    const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);  // the new name is on disk once the folder is
        ::close(dirFd);
    }
    return std::nullopt;
}

}  // namespace vexlo::tools
