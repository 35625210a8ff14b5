// Fuzz target: the preference file's text read value by value, and what a save writes read back
// to the very same values.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/os/Log.h"
#include "platform/os/PreferenceFile.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vexlo::platform::Log::SetQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using vexlo::platform::PreferenceFile;
    const PreferenceFile::Parsed parsed =
        PreferenceFile::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!parsed.usable) return 0;
    const PreferenceFile::Parsed again =
        PreferenceFile::Parse(PreferenceFile::Format(parsed.values));
    if (!again.usable || !again.dropped.empty() || again.values != parsed.values) std::abort();
    return 0;
}
