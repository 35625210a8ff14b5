// Identifier check shared by settings, remote values and the house ads.
#include "platform/ads/AdsService.h"

#include <algorithm>
#include <cctype>

namespace vexlo::platform::ads {

bool IsWellFormedAdIdentifier(const std::string& id) {
    if (id.empty() || id.size() > 128) return false;
    return std::all_of(id.begin(), id.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return std::isalnum(u) || c == '~' || c == '/' || c == '.' || c == '_' || c == ':' || c == '-';
    });
}

}  // namespace vexlo::platform::ads
