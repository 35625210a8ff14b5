// An exclusive lock that serialises the writers of one file across processes, held from before
// they read the file until after they replace it (two `pack add` runs on one pack then add both
// lines). It is an advisory lock (flock) on the folder that holds the file's final target, so it
// needs no lock file beside it and covers every link to the file; it goes with the object.
// POSIX; standard library only.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

namespace vexlo::files {

class FileLock {
  public:
    // Takes the lock of `file`'s writers, waiting up to `wait` while another process holds it;
    // none with why when it cannot (the folder is missing or cannot be opened, or time is up).
    static std::optional<FileLock> Acquire(
        const std::filesystem::path& file, std::string& why,
        std::chrono::milliseconds wait = std::chrono::seconds(30));

    FileLock(FileLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock();

  private:
    explicit FileLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

}  // namespace vexlo::files
