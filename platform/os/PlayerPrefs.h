// Key-value preference store (integers and strings) bound to one JSON file, normally
// <data dir>/prefs.json. Writes are atomic (temporary file, fsync, rename, fsync of the directory);
// a corrupt file is kept aside as <name>.corrupt and play goes on with defaults. Depends on
// nlohmann-json and Log. One process per file; main thread only.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <variant>

namespace vexlo::platform {

class PlayerPrefs {
  public:
    static constexpr const char* kFileName = "prefs.json";

    // $XDG_DATA_HOME/vexlo when XDG_DATA_HOME is an absolute path, else $HOME/.local/share/vexlo.
    static std::filesystem::path DefaultDataDirectory();
    // <dataDir>/prefs.json; an empty dataDir means DefaultDataDirectory().
    static std::filesystem::path FilePathFor(const std::filesystem::path& dataDir = {});

    // Loads the file now (a missing file is an empty store). The directory is created on flush.
    explicit PlayerPrefs(std::filesystem::path file);
    ~PlayerPrefs();  // flushes unsaved changes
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
    // false only when a needed write failed.
    bool FlushIfDirty();
    // Writes the file now; false (and a log line) when it could not be written.
    bool Flush();
    bool IsDirty() const { return dirty_; }
    const std::filesystem::path& FilePath() const { return file_; }

    // Test hook: runs after the temporary file is written and synced, before the rename.
    void SetBeforeRenameHook(std::function<void(const std::filesystem::path& tempFile)> hook) {
        beforeRename_ = std::move(hook);
    }

  private:
    using Value = std::variant<int, std::string>;

    void Load();
    void MoveAside(std::string_view why);
    bool WriteAtomically(const std::string& text);

    std::filesystem::path file_;
    std::map<std::string, Value, std::less<>> values_;
    bool dirty_ = false;
    bool lastFlushFailed_ = false;
    mutable std::set<std::string, std::less<>> typeWarned_;
    std::function<void(const std::filesystem::path&)> beforeRename_;
};

}  // namespace vexlo::platform
