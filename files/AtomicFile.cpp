// Atomic whole-file writes, bounded reads and the set-aside copies of damaged files.
#include "files/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <random>

namespace vexlo::files {

namespace fs = std::filesystem;

namespace {

constexpr int kMaxLinks = 40;  // as the kernel's own limit on a path's links
constexpr int kMaxAsideCopies = 1000;

std::string ErrnoText(std::string_view what, const fs::path& path, int error) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(error);
}

// Closes the descriptor it holds when it goes.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    // Closes now; false (errno set) when the close reports an error.
    bool Close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

  private:
    int fd_;
};

fs::path FolderOf(const fs::path& file) {
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

// Writes all of text to fd, retrying short writes and interruptions.
bool WriteAll(int fd, std::string_view text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool SyncFolder(const fs::path& folder) {
    const Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return fd.get() >= 0 && ::fsync(fd.get()) == 0;
}

std::string TempPrefixFor(const fs::path& file) {
    return file.filename().string() + ".tmp.";
}

// A word no other process of this name will pick: the process id alone repeats after a crash
// and a reuse of the id, so a random part and a counter follow it.
std::string UniqueSuffix() {
    static const unsigned long long kRandom = std::random_device{}();
    static std::atomic<unsigned> counter{0};
    return std::to_string(::getpid()) + "." + std::to_string(counter.fetch_add(1)) + "." +
           std::to_string(kRandom % 1000000007ull);
}

// Creates a temporary file beside `target` that no other writer uses; -1 (errno set) when it
// cannot. O_EXCL proves the name is new.
int OpenTemporary(const fs::path& target, unsigned mode, fs::path& temp) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = FolderOf(target) / (TempPrefixFor(target) + UniqueSuffix());
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                              static_cast<mode_t>(mode));
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// The first free name of <file>.corrupt, <file>.corrupt.1, ...; none when all are taken.
std::optional<fs::path> FreeAsideName(const fs::path& file) {
    std::error_code ec;
    for (int n = 0; n < kMaxAsideCopies; ++n) {
        fs::path aside = file.string() + ".corrupt" + (n == 0 ? "" : "." + std::to_string(n));
        if (!fs::exists(fs::symlink_status(aside, ec))) return aside;
    }
    return std::nullopt;
}

}  // namespace

fs::path AtomicFile::Target(const fs::path& file) {
    fs::path at = file;
    std::error_code ec;
    for (int hops = 0; hops < kMaxLinks && fs::is_symlink(fs::symlink_status(at, ec)); ++hops) {
        const fs::path next = fs::read_symlink(at, ec);
        if (ec) break;
        at = next.is_absolute() ? next : FolderOf(at) / next;
    }
    return at;
}

WriteResult AtomicFile::Write(const fs::path& file, std::string_view text,
                              const WriteOptions& options) {
    const fs::path target = Target(file);
    const fs::path folder = FolderOf(target);
    auto failed = [](std::string why) {
        return WriteResult{WriteResult::Status::Failed, std::move(why)};
    };
    std::error_code ec;
    if (fs::is_symlink(fs::symlink_status(target, ec))) {
        return failed(ErrnoText("cannot follow the links of", file, ELOOP));
    }
    if (options.makeFolder) {
        fs::create_directories(folder, ec);
        if (ec) return failed("cannot create " + folder.string() + ": " + ec.message());
    }
    // A replaced file keeps its permissions; a new one gets newFileMode less the umask.
    struct stat old {};
    const bool replacing = ::stat(target.c_str(), &old) == 0;
    const unsigned mode = replacing ? (old.st_mode & 07777) : options.newFileMode;

    fs::path temp;
    Descriptor fd(OpenTemporary(target, replacing ? 0600 : mode, temp));
    if (fd.get() < 0)
        return failed(ErrnoText("cannot create a temporary file beside", target, errno));
    auto discard = [&](std::string why) {
        ::unlink(temp.c_str());
        return failed(std::move(why));
    };
    if (!WriteAll(fd.get(), text) || ::fsync(fd.get()) != 0) {
        return discard(ErrnoText("cannot write", temp, errno));
    }
    if (replacing && ::fchmod(fd.get(), static_cast<mode_t>(mode)) != 0) {
        return discard(ErrnoText("cannot give the permissions of the old file to", temp, errno));
    }
    if (!fd.Close()) return discard(ErrnoText("cannot finish", temp, errno));

    if (options.hooks.beforeRename) options.hooks.beforeRename(temp);
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        return discard(ErrnoText("cannot replace", target, errno));
    }
    // The rename is durable only once the folder's entry is on disk; the text is in place anyway.
    const bool synced =
        options.hooks.syncFolder ? options.hooks.syncFolder(folder) : SyncFolder(folder);
    if (!synced) {
        return {WriteResult::Status::Unsynced, ErrnoText("cannot sync the folder", folder, errno)};
    }
    return {};
}

ReadResult AtomicFile::Read(const fs::path& file, std::size_t maxBytes) {
    ReadResult out;
    // O_NONBLOCK: a FIFO at the path must not hold the reader up; it is refused below.
    const Descriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (fd.get() < 0) {
        // No such file, or a file where a folder of its path should be: nothing to protect.
        if (errno == ENOENT || errno == ENOTDIR) return out;
        out.status = ReadResult::Status::Unreadable;
        out.why = std::strerror(errno);
        return out;
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        out.status = ReadResult::Status::Unreadable;
        out.why = S_ISDIR(st.st_mode) ? "it is a folder" : "it is not a regular file";
        return out;
    }
    // The size the file claims is only a hint: a file may grow while it is read.
    const auto claimed = static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 0);
    out.text.reserve(std::min(claimed, maxBytes) + 1);
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            out.status = ReadResult::Status::Unreadable;
            out.why = std::strerror(errno);
            out.text.clear();
            return out;
        }
        if (n == 0) break;
        if (out.text.size() + static_cast<std::size_t>(n) > maxBytes) {
            out.status = ReadResult::Status::TooLarge;
            out.why = "it is larger than " + std::to_string(maxBytes) + " bytes";
            out.text.clear();
            return out;
        }
        out.text.append(buffer, static_cast<std::size_t>(n));
    }
    out.status = ReadResult::Status::Read;
    return out;
}

void AtomicFile::RemoveTemporaries(const fs::path& file) {
    const fs::path target = Target(file);
    const std::string prefix = TempPrefixFor(target);
    std::error_code ec;
    for (fs::directory_iterator it(FolderOf(target), ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().filename().string().rfind(prefix, 0) != 0) continue;
        std::error_code ignored;
        fs::remove(it->path(), ignored);
    }
}

std::optional<fs::path> AtomicFile::SetAside(const fs::path& link, std::string& why) {
    const fs::path file = Target(link);  // a link stays; what it points at goes aside
    const std::optional<fs::path> aside = FreeAsideName(file);
    if (!aside) {
        why = "every name up to .corrupt." + std::to_string(kMaxAsideCopies - 1) + " is taken";
        return std::nullopt;
    }
    // link() refuses a name that appeared meanwhile, where a rename would replace it and lose an
    // earlier copy.
    if (::link(file.c_str(), aside->c_str()) == 0) {
        if (::unlink(file.c_str()) == 0) return aside;
        why = ErrnoText("cannot remove", file, errno);
        ::unlink(aside->c_str());
        return std::nullopt;
    }
    if (errno != EPERM && errno != EOPNOTSUPP && errno != EXDEV) {
        why = ErrnoText("cannot move aside", file, errno);
        return std::nullopt;
    }
    std::error_code ec;  // a file system without hard links
    fs::rename(file, *aside, ec);
    if (ec) {
        why = "cannot move aside " + file.string() + ": " + ec.message();
        return std::nullopt;
    }
    return aside;
}

std::optional<fs::path> AtomicFile::KeepCopy(const fs::path& link, std::string_view text,
                                             std::string& why) {
    const std::optional<fs::path> aside = FreeAsideName(Target(link));
    if (!aside) {
        why = "every name up to .corrupt." + std::to_string(kMaxAsideCopies - 1) + " is taken";
        return std::nullopt;
    }
    WriteOptions options;
    options.makeFolder = false;
    const WriteResult written = Write(*aside, text, options);
    if (!written.InPlace()) {
        why = written.why;
        return std::nullopt;
    }
    return aside;
}

}  // namespace vexlo::files
