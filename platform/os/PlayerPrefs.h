// Key-value preference store (integers and strings) bound to one JSON file, normally
// <data dir>/prefs.json. Writes are atomic (AtomicFile: a temporary file of this writer's own,
// fsync, rename, fsync of the directory); a corrupt file is kept aside as <name>.corrupt and
// play goes on with defaults. The store holds an advisory lock (flock on <data dir>/vexlo.lock) while it lives:
// a second store on the same folder, or one whose file exists but cannot be read, keeps its
// values in memory only and never writes or moves the file. Depends on nlohmann-json, JsonParse,
// AtomicFile and Log. Main thread only.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>

namespace vexlo::platform {

class PlayerPrefs {
  public:
    static constexpr const char* kFileName = "prefs.json";
    static constexpr const char* kLockFileName = "vexlo.lock";

    // $XDG_DATA_HOME/vexlo when XDG_DATA_HOME is an absolute path, else $HOME/.local/share/vexlo.
    static std::filesystem::path DefaultDataDirectory();
    // <dataDir>/prefs.json; an empty dataDir means DefaultDataDirectory().
    static std::filesystem::path FilePathFor(const std::filesystem::path& dataDir = {});

    // Creates the directory, takes its lock and loads the file (a missing file is an empty
    // store).
    explicit PlayerPrefs(std::filesystem::path file);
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

    // Writes the file when something changed since the last successful write (every frame's end);
    // false only when a needed write failed or saving is off.
    bool FlushIfDirty();
    // Writes the file now; false when it could not be written (one log line per run of
    // failures) or saving is off (said once, when it was turned off).
    bool Flush();
    bool IsDirty() const { return dirty_; }
    // False when another store holds the data folder's lock or the file could not be read:
    // changes then live in memory only.
    bool CanSave() const { return canSave_; }
    // The reason is another store (a second vexlo) holding the data folder's lock.
    bool HeldByAnother() const { return heldByAnother_; }
    const std::filesystem::path& FilePath() const { return file_; }

    // Test hook: runs after the temporary file is written and synced, before the rename.
    void SetBeforeRenameHook(std::function<void(const std::filesystem::path& tempFile)> hook) {
        beforeRename_ = std::move(hook);
    }

  private:
    using Value = std::variant<int, std::string>;

    std::filesystem::path Directory() const;
    void Lock();
    void Load();
    void Parse(const std::string& text);
    void MoveAside(std::string_view why);
    void StopSaving(const std::string& why);
    bool WriteAtomically(const std::string& text);

    std::filesystem::path file_;
    int lockFd_ = -1;
    bool canSave_ = true;
    bool heldByAnother_ = false;
    std::map<std::string, Value, std::less<>> values_;
    bool dirty_ = false;
    bool lastFlushFailed_ = false;
    mutable std::set<std::string, std::less<>> typeWarned_;
    std::function<void(const std::filesystem::path&)> beforeRename_;
};

}  // namespace vexlo::platform
