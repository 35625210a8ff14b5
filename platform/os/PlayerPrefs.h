// Key-value preference store (integers and strings) bound to one JSON file, normally
// <data dir>/prefs.json, under the stored-file discipline of files/AtomicFile: atomic writes, a
// failed write tried again with a growing wait (files/WriteRetry), a damaged file moved aside
// as a numbered <name>.corrupt copy. A file of which only some values read keeps those (the
// others are logged, and the original is kept as such a copy before it is rewritten); one in
// which nothing reads is moved aside and play goes on with defaults. The store holds an advisory
// lock (flock on <data dir>/vexlo.lock) while it lives: a second store on the same folder, one
// whose lock file exists but cannot be opened, or one whose file exists but cannot be read,
// keeps its values in memory only and never writes or moves the file. Depends on files/,
// PreferenceFile and Log. Main thread only.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "files/AtomicFile.h"
#include "files/WriteRetry.h"
#include "platform/os/PreferenceFile.h"

namespace vexlo::platform {

class PlayerPrefs {
  public:
    static constexpr const char* kFileName = "prefs.json";
    static constexpr const char* kLockFileName = "vexlo.lock";
    // Far beyond what the game stores; a larger file is not ours and is left alone.
    static constexpr std::size_t kMaxFileBytes = 64 * 1024 * 1024;

    // $XDG_DATA_HOME/vexlo when XDG_DATA_HOME is an absolute path, else $HOME/.local/share/vexlo.
    static std::filesystem::path DefaultDataDirectory();
    // <dataDir>/prefs.json; an empty dataDir means DefaultDataDirectory().
    static std::filesystem::path FilePathFor(const std::filesystem::path& dataDir = {});

    // Creates the directory, takes its lock and loads the file (a missing file is an empty
    // store), keeping what `limits` allow (see PreferenceFile).
    explicit PlayerPrefs(std::filesystem::path file, PreferenceFile::Limits limits = {});
    ~PlayerPrefs();  // flushes unsaved changes, then lets the lock go
    PlayerPrefs(const PlayerPrefs&) = delete;
    PlayerPrefs& operator=(const PlayerPrefs&) = delete;

    // A missing key, or one holding the other type, reads as the default (the latter logs once).
    int GetInt(std::string_view key, int defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetInt(std::string_view key, int value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the file when something changed since the last successful write (every frame's
    // end, `now` the frame's real time in seconds); after a failed write the next try waits
    // (0.5 s, doubling up to a minute). False when a needed write failed, waits, or saving is off.
    bool FlushIfDirty(double now);
    // Writes the file now; false when it could not be written (one log line per run of
    // failures) or saving is off (said once, when it was turned off).
    bool Flush();
    bool IsDirty() const { return dirty_; }
    // False when another store holds the data folder's lock or the file could not be read:
    // changes then live in memory only.
    bool CanSave() const { return canSave_; }
    // True when another store (this process or another) holds the data folder's lock, or when
    // its lock file cannot be opened, so another may: the other files of the folder (the
    // leaderboard) are not this store's to write.
    bool FolderTakenByAnother() const { return folderTaken_; }
    const std::filesystem::path& FilePath() const { return file_; }

    // Test seams of every write (see files::AtomicFile::Hooks).
    void SetWriteHooks(files::AtomicFile::Hooks hooks) { hooks_ = std::move(hooks); }

  private:
    std::filesystem::path Directory() const;
    void Lock();
    void Load();
    void Parse(const std::string& text);
    void MoveAside(std::string_view why);
    void StopSaving(const std::string& why);
    bool WriteAtomically(const std::string& text);

    std::filesystem::path file_;
    PreferenceFile::Limits limits_;
    int lockFd_ = -1;
    bool canSave_ = true;
    bool folderTaken_ = false;
    PreferenceFile::Values values_;
    bool dirty_ = false;
    bool lastFlushFailed_ = false;
    bool unsyncedSaid_ = false;
    files::WriteRetry retry_;
    mutable std::set<std::string, std::less<>> typeWarned_;
    files::AtomicFile::Hooks hooks_;
};

}  // namespace vexlo::platform
