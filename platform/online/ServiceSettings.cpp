// The settings file of the online services.
#include "platform/online/ServiceSettings.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <nlohmann/json.hpp>
#include <utility>

#include "files/AtomicFile.h"
#include "json/JsonParse.h"
#include "platform/os/Log.h"
#include "platform/os/LogText.h"
#include "platform/os/PlayerPrefs.h"

namespace vexlo::platform::online {

namespace {

// The fields by their names in the file.
constexpr std::pair<const char*, std::string ServiceSettings::*> kFields[] = {
    {"databaseUrl", &ServiceSettings::databaseUrl},
    {"pushPath", &ServiceSettings::pushPath},
    {"adsAppId", &ServiceSettings::adsAppId},
    {"adsBannerId", &ServiceSettings::adsBannerId},
    {"adsInterstitialId", &ServiceSettings::adsInterstitialId},
    {"adsRewardedId", &ServiceSettings::adsRewardedId},
    {"leaderboardId", &ServiceSettings::leaderboardId},
    {"playerName", &ServiceSettings::playerName},
    {"reviewLink", &ServiceSettings::reviewLink},
    {"moreGamesLink", &ServiceSettings::moreGamesLink},
};

}  // namespace

// Reads the settings as one flat JSON object, checks each entry by itself and lets a second set of
// settings be laid over the first. The table of names and member pointers drives both the reading
// and the overriding, so a new text setting needs a row there to take part in either. A bad entry
// costs only itself and leaves its default, while an unreadable file or one that is not an object
// gives all defaults. Each refusal is logged, and loading goes on.
std::filesystem::path ServiceSettings::FilePathFor(const std::filesystem::path& dataDir) {
    return PlayerPrefs::FilePathFor(dataDir).parent_path() / kFileName;
}

ServiceSettings ServiceSettings::Load(const std::filesystem::path& file) {
    const files::ReadResult read = files::AtomicFile::Read(file, kMaxFileBytes);
    // A missing file is a normal case and gives the defaults silently; any other failed read is
    // logged with its reason.
    if (read.status == files::ReadResult::Status::Missing) return {};
    if (!read.ok()) {
        Log::Warning("Settings file " + file.string() + " is ignored: " + read.why);
        return {};
    }
    return Parse(read.text, file.string());
}

ServiceSettings ServiceSettings::Parse(std::string_view text, const std::string& file) {
    ServiceSettings settings;
    const json::JsonParse::Result parsed = json::JsonParse::Parse(text);
    if (!parsed || !parsed.value->is_object()) {
        Log::Warning("Settings file " + file + " is ignored: it is not a JSON object");
        return settings;
    }
    for (const auto& item : parsed.value->items()) {
        const std::string& key = item.key();  // not a structured binding: a lambda reads it
        const nlohmann::json& value = item.value();
        const auto* field = std::find_if(std::begin(kFields), std::end(kFields),
                                         [&](const auto& f) { return key == f.first; });
        // The key comes from the file, so it is escaped and shortened before it goes into a log
        // line.
        const std::string name = "Setting \"" + LogText::Escape(key, 64) + "\"";
        if (field == std::end(kFields)) {
            Log::Warning(name + " is unknown; ignored");
        } else if (!value.is_string()) {
            Log::Warning(name + " is not text; the default is kept");
        } else if (value.get_ref<const std::string&>().size() > kMaxFieldBytes) {
            Log::Warning(name + " is longer than " + std::to_string(kMaxFieldBytes) +
                         " bytes; the default is kept");
        } else if (field->second == &ServiceSettings::playerName &&
                   !value.get_ref<const std::string&>().empty()) {
            // Only a name that is not empty gets here. An empty one takes the last branch and
            // stays empty, which means no name was given, instead of being refused as blank.
            const std::string& given = value.get_ref<const std::string&>();
            if (const auto why = PlayerNameProblem(given)) {
                Log::Warning(name + " \"" + LogText::Escape(given, 40) + "\" is refused (" + *why +
                             "); the default is kept");
            } else {
                settings.playerName = given;
            }
        } else {
            // The member pointer from the table picks the field to write. An empty string in the
            // file is stored as well and replaces a default.
            settings.*(field->second) = value.get<std::string>();
        }
    }
    return settings;
}

// Decodes the name one UTF-8 character at a time and returns the first problem found, or nothing
// when the name is usable. Bad bytes and control characters end the walk at once; length and
// blankness are judged after it, so they are reported only for well-formed text.
std::optional<std::string> ServiceSettings::PlayerNameProblem(std::string_view name) {
    std::size_t chars = 0;
    bool blank = true;
    for (std::size_t i = 0; i < name.size(); ++chars) {
        const auto lead = static_cast<unsigned char>(name[i]);
        // The lead byte gives the length of the sequence. Continuation bytes (0x80 to 0xBF), 0xC0,
        // 0xC1 and anything above 0xF4 cannot start a character and give 0.
        const std::size_t n = lead < 0x80                    ? 1
                              : lead >= 0xC2 && lead <= 0xDF ? 2
                              : lead >= 0xE0 && lead <= 0xEF ? 3
                              : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                             : 0;
        // The length test also keeps the inner loop within the text when the last character is cut
        // short.
        if (n == 0 || i + n > name.size()) return "it is not valid UTF-8";
        // The shift leaves the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three,
        // 0x07 for four.
        std::uint32_t code = n == 1 ? lead : lead & (0x7F >> n);
        for (std::size_t k = 1; k < n; ++k) {
            const auto next = static_cast<unsigned char>(name[i + k]);
            if ((next & 0xC0) != 0x80) return "it is not valid UTF-8";
            // Each continuation byte adds six bits. For C3 A9 the lead leaves 3, and 3 shifted by
            // six plus 0x29 gives 0xE9.
            code = code << 6 | (next & 0x3F);
        }
        // Two-byte sequences need no test here, since leads 0xC0 and 0xC1, the only ones that
        // could be overlong, were already turned away.
        const bool overlong = (n == 3 && code < 0x800) || (n == 4 && code < 0x10000);
        if (overlong || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return "it is not valid UTF-8";
        }
        if (code < 0x20 || (code >= 0x7F && code <= 0x9F)) return "it holds a control character";
        // Space, no-break space and ideographic space count as blank; one other character is
        // enough to make the name visible.
        if (code != ' ' && code != 0xA0 && code != 0x3000) blank = false;
        i += n;
    }
    // The limit counts code points, not bytes, so a name in a script with three-byte characters
    // may be as long as one in ASCII.
    if (chars > kMaxPlayerNameChars) {
        return "it is longer than " + std::to_string(kMaxPlayerNameChars) + " characters";
    }
    // An empty name also ends here, as the loop never ran and blank is still true.
    if (blank) return "it is blank";
    return std::nullopt;
}

// Lays the given settings over these ones. Empty means not given, so a field that is set here can
// be replaced but not cleared.
void ServiceSettings::OverrideWith(const ServiceSettings& over) {
    for (const auto& [name, member] : kFields) {
        if (!(over.*member).empty()) this->*member = over.*member;
    }
}

}  // namespace vexlo::platform::online
