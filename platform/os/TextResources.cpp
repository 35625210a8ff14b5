// Text resources: name -> <assets>/<name>.txt, with the assets folder found once at start.
#include "platform/os/TextResources.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/os/Log.h"

namespace vexlo::platform {

namespace fs = std::filesystem;

namespace {

// The install's assets seen from its programs' folder ("../share/vexlo"), from the build's
// install layout.
constexpr const char* kInstalledAssets = VEXLO_ASSETS_FROM_PROGRAM;

// Splits the name at each '/' and checks every part: "vexlo/0" passes as "vexlo" and "0", while
// "a//b" fails on its empty middle part and "../x" on its first. Load, Exists and PathOf all
// depend on this check to keep a name from stepping out of the assets folder.
bool IsPlainRelativeName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.back() == '/') return false;
    std::size_t start = 0;
    // After the last part, start becomes size + 1, which ends the loop: for "ab", end is 2 and
    // start becomes 3.
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        const std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        for (char c : part) {
            // A NUL would cut the path short at the system call, and a backslash is a separator on
            // some systems.
            if (c == '\0' || c == '\\') return false;
        }
        start = end + 1;
    }
    return true;
}

fs::path AssetsAbove(fs::path dir) {
    std::error_code ec;
    for (; !dir.empty(); dir = dir.parent_path()) {
        if (fs::is_directory(dir / "assets", ec)) return dir / "assets";
        // The root is its own parent, so without this break an absolute path would loop forever; a
        // relative one ends by becoming empty.
        if (dir == dir.root_path()) break;
    }
    return {};
}

}  // namespace

TextResources::TextResources() : root_(FindAssetsDirectory()) {}

TextResources::TextResources(fs::path assetsDirectory) : root_(std::move(assetsDirectory)) {}

fs::path TextResources::FindAssetsDirectoryFrom(const fs::path& programFolder) {
    std::error_code ec;
    // Normalizing works on the text alone, so "/usr/bin" with "../share/vexlo" becomes
    // "/usr/share/vexlo" without following links.
    const fs::path installed = (programFolder / kInstalledAssets).lexically_normal();
    if (fs::is_directory(installed, ec)) return installed;
    return AssetsAbove(programFolder);
}

fs::path TextResources::FindAssetsDirectory() {
    // An empty value counts as unset. A set one is returned without testing that the folder
    // exists, so it wins over every later choice.
    if (const char* env = std::getenv("VEXLO_ASSETS"); env && env[0] != '\0') return env;
    std::error_code ec;
    // Where /proc is absent the call sets ec instead of throwing, and the search moves on to the
    // source tree.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        if (fs::path found = FindAssetsDirectoryFrom(exe.parent_path()); !found.empty()) {
            return found;
        }
    }
    // Runs from a build tree outside the checkout still find the sources' assets: this file is
    // <checkout>/platform/os/TextResources.cpp.
    const fs::path sourceRoot = fs::path(__FILE__).parent_path().parent_path().parent_path();
    if (fs::is_directory(sourceRoot / "assets", ec)) return sourceRoot / "assets";
    Log::Error("No assets folder found; set VEXLO_ASSETS to the folder holding the game's texts");
    return {};
}

std::optional<fs::path> TextResources::PathOf(std::string_view name) const {
    if (!IsPlainRelativeName(name)) return std::nullopt;
    // The extension is appended to the string rather than replaced, so a name with a dot keeps it:
    // "a.b" gives "a.b.txt".
    return root_ / (std::string(name) + kExtension);
}

std::string TextResources::Word(std::string_view key) const {
    // Calling an empty std::function would throw, hence the test.
    if (!words_) return std::string(key);
    return words_(key);
}

std::string TextResources::Word(std::string_view key, std::string_view n) const {
    return Fill(Word(key), n);
}

std::string TextResources::Fill(std::string text, std::string_view n) {
    // Only the first marker is filled: "{n} of {n}" with "2" becomes "2 of {n}". The 3 is the
    // marker's length.
    if (const auto at = text.find("{n}"); at != std::string::npos) text.replace(at, 3, n);
    return text;
}

bool TextResources::Exists(std::string_view name) const {
    std::error_code ec;
    const auto path = PathOf(name);
    return path && fs::is_regular_file(*path, ec);
}

std::optional<std::string> TextResources::Load(std::string_view name) const {
    const auto path = PathOf(name);
    if (!path) {
        Log::Warning("Text resource name \"" + std::string(name) +
                     "\" is not a plain relative name");
        return std::nullopt;
    }
    std::error_code ec;
    std::ifstream in(*path, std::ios::binary);
    // Opening a directory as a stream can succeed on POSIX, so the file type is checked as well.
    if (!in || !fs::is_regular_file(*path, ec)) {
        Log::Warning("Text resource \"" + std::string(name) + "\" not found at " + path->string());
        return std::nullopt;
    }
    std::stringstream text;
    // An empty file sets the fail bit on text, not on in, so it still loads as an empty string.
    text << in.rdbuf();
    std::string s = std::move(text).str();
    if (in.bad()) {
        Log::Warning("Text resource \"" + std::string(name) + "\" could not be read");
        return std::nullopt;
    }
    // Editors on some systems prepend a byte-order mark; it is not part of the text.
    if (s.starts_with("\xEF\xBB\xBF")) s.erase(0, 3);
    return s;
}

}  // namespace vexlo::platform
