// Application requests: checked links handed to xdg-open without a shell, and the quit flag.
#include "platform/os/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/os/Log.h"

// Turns a link into a running browser process and holds the request to quit. OpenURL passes the
// link through RejectReason and then to launcher_, which by default reaps finished children,
// spawns xdg-open and records its pid in children_. Success means only that the process started:
// its exit status is collected by a later open or by the destructor, and is then discarded.
extern char** environ;

namespace vexlo::platform {

namespace {

constexpr std::size_t kMaxUrlLength = 4096;

// The link as it may appear in a log line: control bytes escaped, long ones cut.
std::string Printable(std::string_view url) {
    // The cut at 200 counts bytes of the link before escaping, so control bytes, which take four
    // characters each (0x0a becomes \x0a), can make the result longer.
    std::string out;
    for (char c : url.substr(0, 200)) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", u);
            out += buf;
        } else {
            out += c;
        }
    }
    if (url.size() > 200) out += "...";
    return out;
}

}  // namespace

Application::Application()
    : launcher_([this](const std::vector<std::string>& argv) {
          ReapChildren();
          const auto pid = SpawnDetached(argv);
          if (pid) children_.push_back(*pid);
          return pid.has_value();
      }) {}

Application::~Application() {
    ReapChildren();
}

std::optional<std::string> Application::RejectReason(std::string_view url) {
    if (url.empty()) return "the link is empty";
    if (url.size() > kMaxUrlLength) return "the link is too long";
    for (char c : url) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) return "the link holds a control character";
        if (c == ' ') return "the link holds a space";
    }
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos) return "the link has no scheme";
    std::string scheme(url.substr(0, colon));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (scheme != "http" && scheme != "https") return "only http and https links are opened";
    const std::string_view rest = url.substr(colon + 1);
    // The size test must stand before rest[2], which would read past the end of a bare "//". A
    // rest of "///a" is refused because the slash at index 2 leaves the host empty.
    if (!rest.starts_with("//") || rest.size() == 2 || rest[2] == '/' || rest[2] == '?' ||
        rest[2] == '#') {
        return "the link has no host";
    }
    return std::nullopt;
}

bool Application::OpenURL(std::string_view url) {
    if (auto reason = RejectReason(url)) {
        Log::Warning("Refused to open link \"" + Printable(url) + "\": " + *reason);
        return false;
    }
    Log::Info("Opening link " + std::string(url));
    if (!launcher_ || !launcher_({"xdg-open", std::string(url)})) {
        Log::Error("Could not start the browser for " + std::string(url));
        return false;
    }
    return true;
}

void Application::Quit() {
    quitRequested_ = true;
}

std::optional<pid_t> Application::SpawnDetached(const std::vector<std::string>& argv) {
    if (argv.empty()) return std::nullopt;
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    // The child gets an empty signal mask whatever the game has blocked.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attr, &none);
    // Without this flag the spawn ignores the mask set above and the child inherits the caller's.
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK);
    pid_t pid = 0;
    const int err = posix_spawnp(&pid, args[0], nullptr, &attr, args.data(), environ);
    posix_spawnattr_destroy(&attr);
    if (err != 0) {
        Log::Error("Could not start " + argv[0] + ": " + std::strerror(err));
        return std::nullopt;
    }
    return pid;
}

void Application::ReapChildren() {
    // WNOHANG makes waitpid return 0 for a child still running, which stays in the list, so
    // neither an open nor the destructor waits for it. ECHILD means there is nothing left to
    // collect, so that pid is dropped too.
    std::erase_if(children_, [](pid_t pid) {
        int status = 0;
        const pid_t r = ::waitpid(pid, &status, WNOHANG);
        return r == pid || (r < 0 && errno == ECHILD);
    });
}

}  // namespace vexlo::platform
