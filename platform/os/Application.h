// Application-level requests: open a link in the system browser and ask the frame loop to quit.
// Links must be http or https without control characters or spaces; they are started without a
// shell (posix_spawnp of xdg-open, the URL as one argv element). The launcher is injectable.
// Depends on Log; POSIX.
#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vexlo::platform {

class Application {
  public:
    // Starts argv[0] (searched in PATH) with exactly these arguments; false when it failed.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    Application();   // the real launcher (SpawnDetached)
    ~Application();  // reaps finished launcher children
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    void SetLauncher(Launcher launcher) { launcher_ = std::move(launcher); }

    // Opens url in the browser; false (and a log line) when refused or the start failed.
    bool OpenURL(std::string_view url);
    // Why url may not be opened, or none when it may.
    static std::optional<std::string> RejectReason(std::string_view url);

    void Quit();  // the frame loop ends after the current frame
    bool IsQuitRequested() const { return quitRequested_; }

    // posix_spawnp without a shell; the child's pid, or none. The caller reaps it.
    static std::optional<pid_t> SpawnDetached(const std::vector<std::string>& argv);

  private:
    void ReapChildren();

    Launcher launcher_;
    std::vector<pid_t> children_;
    bool quitRequested_ = false;
};

}  // namespace vexlo::platform
