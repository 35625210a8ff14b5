// Application: which links are opened, the exact argv handed to the launcher, no shell, quit.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include "platform/os/Application.h"
#include "platform/os/Log.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace vexlo::platform {
namespace {

class ApplicationTest : public testing::Test {
  protected:
    ApplicationTest() {
        Log::SetQuiet(true);
        app_.SetLauncher([this](const std::vector<std::string>& argv) {
            launches_.push_back(argv);
            return launcherWorks_;
        });
    }
    ~ApplicationTest() override { Log::SetQuiet(false); }

    Application app_;
    std::vector<std::vector<std::string>> launches_;
    bool launcherWorks_ = true;
};

struct LinkCase {
    const char* url;
    bool opened;
};

TEST_F(ApplicationTest, OnlyWellFormedHttpLinksAreOpened) {
    const LinkCase cases[] = {
        {"https://example.com/app?id=1&x=2#top", true},
        {"http://example.com", true},
        {"HTTPS://EXAMPLE.COM/", true},
        {"https://user@example.com:8443/a%20b", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com/file", false},
        {"market://details?id=x", false},
        {"mailto:someone@example.com", false},
        {"example.com", false},
        {"", false},
        {"https://", false},
        {"https:///etc/passwd", false},
        {"http:example.com", false},
        {"-https://example.com", false},
        {"https://exa mple.com", false},
        {"https://example.com/\n--help", false},
        {"https://example.com/\t", false},
        {"https://example.com/\x7f", false},
        {"https://example.com/\x1b[31m", false},
    };
    for (const auto& c : cases) {
        launches_.clear();
        EXPECT_EQ(app_.OpenURL(c.url), c.opened) << c.url;
        EXPECT_EQ(launches_.size(), c.opened ? 1u : 0u) << c.url;
        EXPECT_EQ(Application::RejectReason(c.url).has_value(), !c.opened) << c.url;
    }
    EXPECT_TRUE(app_.OpenURL(std::string(4096 - 8, 'a').insert(0, "https://")));
    EXPECT_FALSE(app_.OpenURL(std::string(4096, 'a').insert(0, "https://")));
}

TEST_F(ApplicationTest, ShellCharactersStayInsideOneArgument) {
    const std::string url = "https://example.com/?q=$(id);echo${IFS}`id`|a&&b'\"\\>out";
    ASSERT_TRUE(app_.OpenURL(url));
    ASSERT_EQ(launches_.size(), 1u);
    EXPECT_EQ(launches_[0], (std::vector<std::string>{"xdg-open", url}));
}

TEST_F(ApplicationTest, RefusalAndLaunchFailureAreLogged) {
    Log::Capture log;
    EXPECT_FALSE(app_.OpenURL("file:///etc/passwd"));
    EXPECT_TRUE(log.Contains("Refused to open link \"file:///etc/passwd\""));
    EXPECT_FALSE(app_.OpenURL("https://a.example/\x1b"));
    EXPECT_TRUE(log.Contains("\"https://a.example/\\x1b\""));  // escaped, not raw
    launcherWorks_ = false;
    EXPECT_FALSE(app_.OpenURL("https://example.com"));
    EXPECT_TRUE(log.Contains("Could not start the browser for https://example.com"));
}

TEST_F(ApplicationTest, QuitIsAFlagForTheFrameLoop) {
    EXPECT_FALSE(app_.IsQuitRequested());
    app_.Quit();
    EXPECT_TRUE(app_.IsQuitRequested());
}

// The real launcher, with a stand-in xdg-open first in PATH that records its arguments.
TEST(ApplicationSpawnTest, RealLauncherPassesTheLinkWithoutAShell) {
    Log::SetQuiet(true);
    test::TempDir dir;
    const auto out = dir / "argv.txt";
    const auto marker = dir / "pwned";
    test::WriteFile(dir / "xdg-open",
                    "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" + out.string() + "'\n");
    ::chmod((dir / "xdg-open").c_str(), 0755);
    test::ScopedEnv path("PATH", dir.Path().string() + ":/usr/bin:/bin");

    // Spaces are refused in links; a shell would turn ${IFS} into one.
    const std::string url = "https://example.com/?a=$(touch${IFS}" + marker.string() +
                            ");b=`touch${IFS}" + marker.string() + "`|c";
    {
        Application app;
        ASSERT_TRUE(app.OpenURL(url));
        int status = 0;
        ASSERT_GT(::waitpid(-1, &status, 0), 0);  // our only child
        ASSERT_TRUE(WIFEXITED(status));
    }
    EXPECT_EQ(test::ReadFile(out), "1\n" + url + "\n");
    EXPECT_FALSE(std::filesystem::exists(marker));

    EXPECT_EQ(Application::SpawnDetached({"vexlo-no-such-program"}), std::nullopt);
    Log::SetQuiet(false);
}

}  // namespace
}  // namespace vexlo::platform
