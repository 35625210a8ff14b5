// Preference store: JSON object of int and string values, loaded once, written atomically.
#include "platform/os/PlayerPrefs.h"

#include <climits>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/os/AtomicFile.h"
#include "platform/os/Log.h"

namespace vexlo::platform {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

std::string Quoted(std::string_view key) {
    return "\"" + std::string(key) + "\"";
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
    Load();
}

PlayerPrefs::~PlayerPrefs() {
    FlushIfDirty();
}

void PlayerPrefs::Load() {
    std::error_code ec;
    // A temporary file left by a write that never reached its rename: the real file is intact.
    fs::remove(AtomicFile::TempPathFor(file_), ec);
    if (!fs::exists(file_, ec)) return;

    std::ifstream in(file_, std::ios::binary);
    std::stringstream text;
    if (in) text << in.rdbuf();
    if (!in || !fs::is_regular_file(file_, ec)) {
        MoveAside("it could not be read");
        return;
    }
    const json doc = json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) {
        MoveAside("it is not valid JSON or is truncated");
        return;
    }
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
