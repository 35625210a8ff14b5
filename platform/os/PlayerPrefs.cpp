// Preference store: JSON object of int and string values, loaded once, written atomically.
#include "platform/os/PlayerPrefs.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/os/Log.h"

namespace vexlo::platform {

namespace fs = std::filesystem;
using files::AtomicFile;
using files::ReadResult;
using files::WriteResult;

namespace {

using Value = PreferenceFile::Value;

std::string Quoted(std::string_view key) {
    return "\"" + std::string(key) + "\"";
}

}  // namespace

fs::path PlayerPrefs::DefaultDataDirectory() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Relative XDG paths are invalid by the base-directory rules and are ignored.
    if (xdg && xdg[0] == '/') return fs::path(xdg) / "vexlo";
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0') return fs::path(home) / ".local" / "share" / "vexlo";
    std::error_code ec;  // no home at all: beside the working directory, never a throw
    return fs::current_path(ec) / ".vexlo";
}

fs::path PlayerPrefs::FilePathFor(const fs::path& dataDir) {
    return (dataDir.empty() ? DefaultDataDirectory() : dataDir) / kFileName;
}

PlayerPrefs::PlayerPrefs(fs::path file, PreferenceFile::Limits limits)
    : file_(std::move(file)), limits_(std::move(limits)) {
    Lock();
    Load();
}

PlayerPrefs::~PlayerPrefs() {
    if (dirty_) Flush();                 // the last chance: no wait
    if (lockFd_ >= 0) ::close(lockFd_);  // closing lets the lock go
}

fs::path PlayerPrefs::Directory() const {
    return file_.has_parent_path() ? file_.parent_path() : fs::path(".");
}

void PlayerPrefs::Lock() {
    const fs::path dir = Directory();
    std::error_code ec;
    fs::create_directories(dir, ec);
    const fs::path lock = dir / kLockFileName;
    // O_NONBLOCK: a FIFO at the lock's name must not hold the start up.
    lockFd_ = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
    // flock needs no write access: a lock file left by a run under another user still locks.
    if (lockFd_ < 0) lockFd_ = ::open(lock.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (lockFd_ < 0) {
        const int error = errno;
        // No lock file and none can be made (an unwritable folder): no other instance can save
        // there either, and our own writes report their failure when they happen.
        if (!fs::exists(fs::symlink_status(lock, ec))) return;
        // One that is there but cannot be opened proves nothing about another instance: saving
        // beside it could overwrite that one's progress, as a held lock would.
        folderTaken_ = true;
        StopSaving("the lock file " + lock.string() + " cannot be opened (" + std::strerror(error) +
                   ")");
        return;
    }
    while (::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error == EINTR) continue;
        if (error == EWOULDBLOCK) {
            folderTaken_ = true;
            StopSaving("another vexlo is using the data folder " + dir.string());
        } else {
            // A file system without locks: saving goes on, unguarded, as it must there.
            Log::Warning("The data folder " + dir.string() + " cannot be locked (" +
                         std::strerror(error) + "); a second vexlo on it would not be noticed");
        }
        ::close(lockFd_);
        lockFd_ = -1;
        return;
    }
}

void PlayerPrefs::StopSaving(const std::string& why) {
    if (!canSave_) return;
    canSave_ = false;
    Log::Warning("Preferences will not be saved: " + why + "; play goes on in memory");
}

void PlayerPrefs::Load() {
    // Writes that died before their rename left temporary files; while we hold the lock no
    // other writer is using one.
    if (canSave_) AtomicFile::RemoveTemporaries(file_);
    ReadResult read = AtomicFile::Read(file_, kMaxFileBytes);
    if (read.ok()) {
        Parse(read.text);
        return;
    }
    if (read.status == ReadResult::Status::Missing) return;  // no file yet: an empty store
    // Unreadable is not corrupt: the file may be fine once the disk or the rights are; leave it
    // where it is and never write over it.
    Log::Warning("Preference file " + file_.string() + " cannot be read (" + read.why +
                 "); playing on with defaults");
    StopSaving("the file that holds them cannot be read");
}

void PlayerPrefs::Parse(const std::string& text) {
    PreferenceFile::Parsed parsed = PreferenceFile::Parse(text, limits_);
    if (!parsed.usable) {
        MoveAside(parsed.why);
        return;
    }
    values_ = std::move(parsed.values);
    for (const std::string& line : parsed.dropped) Log::Warning(line);
    if (parsed.dropped.empty()) return;
    // Keep the original (with what we could not read) beside the file, and rewrite the rest soon.
    dirty_ = true;
    if (!canSave_) return;
    std::string why;
    if (const auto copy = AtomicFile::KeepCopy(file_, text, why)) {
        Log::Warning("Preference file " + file_.string() + " had values that cannot be read; " +
                     "the rest are kept, and the original is kept as " + copy->string());
    } else {
        Log::Error("Preference file " + file_.string() + " had values that cannot be read, " +
                   "and no copy of it could be kept (" + why + "); it is not rewritten");
        StopSaving("a copy of the damaged file could not be kept");
    }
}

void PlayerPrefs::MoveAside(std::string_view why) {
    if (!canSave_) {
        // Another instance owns the file: leave it to that one.
        Log::Warning("Preference file " + file_.string() + " is unusable because " +
                     std::string(why) + "; going on with defaults");
        return;
    }
    std::string failure;
    const auto aside = AtomicFile::SetAside(file_, failure);
    if (!aside) {
        Log::Error("Preference file " + file_.string() + " is unusable because " +
                   std::string(why) + ", and could not be moved aside: " + failure);
        StopSaving("the damaged file could not be moved aside");
        return;
    }
    Log::Warning("Preference file " + file_.string() + " is unusable because " + std::string(why) +
                 "; kept it as " + aside->string() + " and going on with defaults");
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (const int* v = std::get_if<int>(&it->second)) return *v;
    if (typeWarned_.insert(std::string(key)).second) {
        Log::Warning("Preference " + Quoted(key) + " holds a string, asked for an int; using " +
                     std::to_string(defaultValue));
    }
    return defaultValue;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(defaultValue);
    if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
    if (typeWarned_.insert(std::string(key)).second) {
        Log::Warning("Preference " + Quoted(key) + " holds an int, asked for a string; using " +
                     Quoted(defaultValue));
    }
    return std::string(defaultValue);
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    auto it = values_.find(key);
    if (it != values_.end() && it->second == Value(value)) return;
    values_.insert_or_assign(std::string(key), value);
    typeWarned_.erase(std::string(key));
    dirty_ = true;
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    auto it = values_.find(key);
    if (it != values_.end() && it->second == Value(std::string(value))) return;
    values_.insert_or_assign(std::string(key), std::string(value));
    typeWarned_.erase(std::string(key));
    dirty_ = true;
}

bool PlayerPrefs::HasKey(std::string_view key) const {
    return values_.contains(key);
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
}

void PlayerPrefs::DeleteAll() {
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
}

bool PlayerPrefs::FlushIfDirty(double now) {
    if (!dirty_) return true;
    if (!canSave_ || !retry_.Due(now)) return false;
    if (Flush()) {
        retry_.Succeeded();
        return true;
    }
    retry_.Failed(now);
    return false;
}

bool PlayerPrefs::Flush() {
    if (!canSave_) return false;
    if (!WriteAtomically(PreferenceFile::Format(values_))) return false;
    dirty_ = false;
    return true;
}

bool PlayerPrefs::WriteAtomically(const std::string& text) {
    files::AtomicFile::WriteOptions options;
    options.hooks = hooks_;
    const WriteResult written = AtomicFile::Write(file_, text, options);
    if (!written.InPlace()) {
        // One line per run of failures: the engine tries again after a growing wait.
        if (!lastFlushFailed_) Log::Error("Could not save preferences: " + written.why);
        lastFlushFailed_ = true;
        return false;
    }
    if (lastFlushFailed_) Log::Info("Preferences saved again after a failure");
    lastFlushFailed_ = false;
    // The new file is in place; only its durability over a crash is in doubt. Writing it again
    // would not help, so it counts as saved (said once a run).
    if (written.status == WriteResult::Status::Unsynced && !unsyncedSaid_) {
        unsyncedSaid_ = true;
        Log::Warning("Preferences saved, but " + written.why +
                     "; a crash may lose the last change");
    }
    return true;
}

}  // namespace vexlo::platform
