// Keeps a warning that repeats from flooding the log: the first of a run of warnings with the
// same key is written, the repeats are only counted, and one line with the count follows when
// the run ends (another key, a Flush, or five minutes after the run began, so a long outage
// still shows). Each source of warnings (a stream, the writer) has its own. Depends on Log.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace vexlo::platform::net {

class WarningFold {
  public:
    static constexpr std::chrono::minutes kWindow{5};

    ~WarningFold() { Flush(); }

    // Writes line as a warning unless the last one had the same key.
    void Warn(std::string_view key, const std::string& line);
    // Ends the run: writes how many repeats were folded, if any.
    void Flush();

  private:
    std::string key_;
    std::string line_;
    int repeats_ = 0;
    std::chrono::steady_clock::time_point since_;
};

}  // namespace vexlo::platform::net
