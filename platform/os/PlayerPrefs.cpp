// Preference store: JSON object of int and string values, loaded once, written atomically.
#include "platform/os/PlayerPrefs.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>

#include "platform/os/AtomicFile.h"
#include "json/JsonParse.h"
#include "platform/os/Log.h"

namespace vexlo::platform {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

std::string Quoted(std::string_view key) {
    return "\"" + std::string(key) + "\"";
}

// The whole file, or why it could not be read; none with an empty reason when it is missing.
// A FIFO or device at the path is refused rather than waited on.
std::optional<std::string> ReadWhole(const fs::path& path, std::string& why) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        // No such file, or a file where a folder of its path should be: nothing to protect.
        if (errno != ENOENT && errno != ENOTDIR) why = std::strerror(errno);
        return std::nullopt;
    }
    struct stat st {};
    std::string text;
    if (::fstat(fd, &st) != 0) {
        why = std::strerror(errno);
    } else if (!S_ISREG(st.st_mode)) {
        why = "it is not a regular file";
    } else {
        char buffer[1 << 16];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) why = std::strerror(errno);
            if (n <= 0) break;
            text.append(buffer, static_cast<std::size_t>(n));
        }
    }
    ::close(fd);
    if (!why.empty()) return std::nullopt;
    return text;
}

// An int that fits our type, or none for anything else (floats, bools, out-of-range numbers).
std::optional<int> AsInt(const json& v) {
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u <= static_cast<std::uint64_t>(INT_MAX)) return static_cast<int>(u);
        return std::nullopt;
    }
    if (v.is_number_integer()) {
        const auto i = v.get<std::int64_t>();
        if (i >= INT_MIN && i <= INT_MAX) return static_cast<int>(i);
    }
    return std::nullopt;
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

PlayerPrefs::PlayerPrefs(fs::path file) : file_(std::move(file)) {
    Lock();
    Load();
}

PlayerPrefs::~PlayerPrefs() {
    FlushIfDirty();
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
    lockFd_ = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // No lock file (an unwritable folder): no other instance can save there either, and our
    // own writes report their failure when they happen.
    if (lockFd_ < 0) return;
    while (::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        if (errno == EWOULDBLOCK) {
            heldByAnother_ = true;
            StopSaving("another vexlo is using the data folder " + dir.string());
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
    std::string why;
    const std::optional<std::string> text = ReadWhole(file_, why);
    if (text) {
        Parse(*text);
        return;
    }
    if (why.empty()) return;  // no file yet: an empty store
    // Unreadable is not corrupt: the file may be fine once the disk or the rights are; leave it
    // where it is and never write over it.
    Log::Warning("Preference file " + file_.string() + " cannot be read (" + why +
                 "); playing on with defaults");
    StopSaving("the file that holds them cannot be read");
}

void PlayerPrefs::Parse(const std::string& text) {
    vexlo::json::JsonParse::Result parsed = vexlo::json::JsonParse::Parse(text);
    if (!parsed) {
        MoveAside("it is not valid JSON or is truncated (" + parsed.error + ")");
        return;
    }
    const json& doc = *parsed.value;
    if (!doc.is_object()) {
        MoveAside("its top level is not an object");
        return;
    }
    bool dropped = false;
    for (const auto& [key, value] : doc.items()) {
        if (value.is_string()) {
            values_.emplace(key, value.get<std::string>());
        } else if (auto i = AsInt(value)) {
            values_.emplace(key, *i);
        } else {
            Log::Warning("Preference " + Quoted(key) + " holds a " + value.type_name() +
                         ", not an int or a string; it reads as its default");
            dropped = true;
        }
    }
    if (dropped) {
        // Keep the original (with the values we cannot read) and rewrite the rest soon.
        MoveAside("some values have unsupported types");
        dirty_ = true;
    }
}

void PlayerPrefs::MoveAside(std::string_view why) {
    if (!canSave_) {
        // Another instance owns the file: leave it to that one.
        Log::Warning("Preference file " + file_.string() + " is unusable because " +
                     std::string(why) + "; going on with defaults");
        return;
    }
    std::error_code ec;
    fs::path aside = file_.string() + ".corrupt";
    for (int n = 1; fs::exists(aside, ec) && n < 1000; ++n) {
        aside = file_.string() + ".corrupt." + std::to_string(n);
    }
    fs::rename(file_, aside, ec);
    if (ec) {
        Log::Error("Preference file " + file_.string() + " is unusable because " +
                   std::string(why) + ", and could not be moved aside: " + ec.message());
        return;
    }
    Log::Warning("Preference file " + file_.string() + " is unusable because " + std::string(why) +
                 "; kept it as " + aside.string() + " and going on with defaults");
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

bool PlayerPrefs::FlushIfDirty() {
    return !dirty_ || Flush();
}

bool PlayerPrefs::Flush() {
    if (!canSave_) return false;
    json doc = json::object();
    for (const auto& [key, value] : values_) {
        std::visit([&doc, &key](const auto& v) { doc[key] = v; }, value);
    }
    // Invalid UTF-8 in a stored string is replaced rather than failing the whole write.
    const std::string text = doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
    if (!WriteAtomically(text)) return false;
    dirty_ = false;
    return true;
}

bool PlayerPrefs::WriteAtomically(const std::string& text) {
    if (auto why = AtomicFile::Write(file_, text, beforeRename_)) {
        // One line per run of failures: the engine retries every frame.
        if (!lastFlushFailed_) Log::Error("Could not save preferences: " + *why);
        lastFlushFailed_ = true;
        return false;
    }
    lastFlushFailed_ = false;
    return true;
}

}  // namespace vexlo::platform
