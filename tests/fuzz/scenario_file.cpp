// Fuzz target: a scenario file read into commands, and the printable form of its bad bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/ScenarioScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using vexlo::app::ScenarioScript;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const vexlo::app::ScenarioParse parsed = ScenarioScript::Parse(text);
    if (parsed.error && !parsed.commands.empty()) std::abort();
    if (ScenarioScript::FirstNonText(ScenarioScript::Printable(text))) std::abort();
    for (const auto& command : parsed.commands) {
        if (!ScenarioScript::IsKnownVerb(command.verb)) std::abort();
        for (const auto& arg : command.args) (void)ScenarioScript::ParseNumber(arg);
    }
    return 0;
}
