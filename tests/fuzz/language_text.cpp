// Fuzz target: one language's text (key=text lines).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "frontend/LanguageText.h"
#include "platform/os/Log.h"

// Logging is silenced first, as malformed lines are reported and fuzz input is full of them. Each
// input is then parsed, and a returned key that is empty or contains a newline aborts.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vexlo::platform::Log::SetQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using vexlo::frontend::LanguageText;
    const LanguageText::Table table =
        LanguageText::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    for (const auto& [key, text] : table) {
        if (key.empty() || key.find('\n') != std::string::npos) std::abort();
    }
    return 0;
}
