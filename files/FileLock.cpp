// The writers' lock: flock on the target's folder, polled until it is free or time is up.
#include "files/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>
#include <utility>

#include "files/AtomicFile.h"

namespace vexlo::files {

namespace fs = std::filesystem;

std::optional<FileLock> FileLock::Acquire(const fs::path& file, std::string& why,
                                          std::chrono::milliseconds wait) {
    const fs::path target = AtomicFile::Target(file);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        why = "cannot open the folder " + folder.string() + ": " + std::strerror(errno);
        return std::nullopt;
    }
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return FileLock(fd);
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline) {
            why = errno == EWOULDBLOCK
                      ? "another writer of " + target.string() + " still holds its lock"
                      : "cannot lock the folder " + folder.string() + ": " + std::strerror(errno);
            ::close(fd);
            return std::nullopt;
        }
        // The other writer holds it for one read, check and write: moments, not a long wait.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

FileLock::~FileLock() {
    if (fd_ >= 0) ::close(fd_);  // closing lets the lock go
}

}  // namespace vexlo::files
