// The options of a headless run of the game on pack 0's first level with a scenario written into
// a test folder (run.scenario, its data folder beside it).
#pragma once

#include <string>

#include "app/CommandLine.h"
#include "support/TempDir.h"

namespace vexlo::app::test {

inline AppOptions HeadlessOnFirstLevel(const platform::test::TempDir& dir,
                                       const std::string& scenario) {
    platform::test::WriteFile(dir / "run.scenario", scenario);
    AppOptions o;
    o.headless = true;
    o.script = dir / "run.scenario";
    o.dataDir = dir / "data";
    o.play = PlayLevel{0, 0};
    return o;
}

}  // namespace vexlo::app::test
