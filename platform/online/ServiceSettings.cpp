// The settings file of the online services.
#include "platform/online/ServiceSettings.h"

#include <algorithm>
#include <iterator>
#include <nlohmann/json.hpp>
#include <utility>

#include "json/JsonParse.h"
#include "platform/os/AtomicFile.h"
#include "platform/os/Log.h"
#include "platform/os/LogText.h"
#include "platform/os/PlayerPrefs.h"

namespace vexlo::platform::online {

namespace {

constexpr std::size_t kMaxFileBytes = 64 * 1024;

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

std::filesystem::path ServiceSettings::FilePathFor(const std::filesystem::path& dataDir) {
    return PlayerPrefs::FilePathFor(dataDir).parent_path() / kFileName;
}

ServiceSettings ServiceSettings::Load(const std::filesystem::path& file) {
    ServiceSettings settings;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return settings;
    std::string why;
    const auto text = AtomicFile::Read(file, kMaxFileBytes, why);
    if (!text) {
        Log::Warning("Settings file " + file.string() + " is ignored: " + why);
        return settings;
    }
    const json::JsonParse::Result parsed = json::JsonParse::Parse(*text);
    if (!parsed || !parsed.value->is_object()) {
        Log::Warning("Settings file " + file.string() + " is ignored: it is not a JSON object");
        return settings;
    }
    for (const auto& [key, value] : parsed.value->items()) {
        const auto* field = std::find_if(std::begin(kFields), std::end(kFields),
                                         [&name = key](const auto& f) { return name == f.first; });
        if (field == std::end(kFields)) {
            Log::Warning("Setting \"" + LogText::Escape(key, 64) + "\" is unknown; ignored");
        } else if (!value.is_string()) {
            Log::Warning("Setting \"" + key + "\" is not text; the default is kept");
        } else {
            settings.*(field->second) = value.get<std::string>();
        }
    }
    return settings;
}

void ServiceSettings::OverrideWith(const ServiceSettings& over) {
    for (const auto& [name, member] : kFields) {
        if (!(over.*member).empty()) this->*member = over.*member;
    }
}

}  // namespace vexlo::platform::online
