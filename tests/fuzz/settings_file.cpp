// Fuzz target: the online services' settings file.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/online/ServiceSettings.h"
#include "platform/os/Log.h"

// With logging silenced, each input is parsed twice, the second result is laid over the first, and
// the same bytes are tried as a player name. Results are not compared, so only crashes, hangs or
// sanitizer reports show.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vexlo::platform::Log::SetQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using vexlo::platform::online::ServiceSettings;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ServiceSettings settings = ServiceSettings::Parse(text, "settings.json");
    settings.OverrideWith(ServiceSettings::Parse(text, "settings.json"));
    (void)ServiceSettings::PlayerNameProblem(text);
    return 0;
}
