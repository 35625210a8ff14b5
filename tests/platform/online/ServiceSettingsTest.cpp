// The settings file: text fields read by name, anything else logged and left at its default,
// and every value bounded (the player's name to what its panel shows).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "platform/online/ServiceSettings.h"
#include "platform/os/Log.h"
#include "support/TempDir.h"

namespace vexlo::platform::online {
namespace {

struct NameCase {
    const char* name;
    std::string given;
    const char* why;  // empty: taken
};

class PlayerNameTest : public testing::TestWithParam<NameCase> {};

TEST_P(PlayerNameTest, IsTakenOnlyWhenItFitsItsPanel) {
    Log::Capture log;
    const std::string file = "{\"playerName\": \"" + GetParam().given + "\"}";
    const ServiceSettings s = ServiceSettings::Parse(file, "settings.json");
    if (std::string(GetParam().why).empty()) {
        if (!GetParam().given.empty()) {
            EXPECT_FALSE(ServiceSettings::PlayerNameProblem(GetParam().given));
        }
        EXPECT_EQ(s.playerName, GetParam().given);
        EXPECT_TRUE(log.Lines().empty()) << testing::PrintToString(log.Lines());
        return;
    }
    EXPECT_EQ(s.playerName, "");
    EXPECT_TRUE(log.Contains("Setting \"playerName\"")) << testing::PrintToString(log.Lines());
    EXPECT_TRUE(log.Contains(GetParam().why)) << testing::PrintToString(log.Lines());
    for (const std::string& line : log.Lines()) EXPECT_LT(line.size(), 400u);
}

INSTANTIATE_TEST_SUITE_P(
    Names, PlayerNameTest,
    testing::Values(NameCase{"Plain", "Ann", ""},
                    NameCase{"TwentyLetters", "Nguy\xE1\xBB\x85n Th\xE1\xBB\x8B Minh Khai", ""},
                    NameCase{"TwentyOneLetters", std::string(21, 'a'), "longer than 20 characters"},
                    NameCase{"Huge", std::string(10000, 'W'), "longer than 2048 bytes"},
                    NameCase{"ControlCharacter", "Ann\\u001b[2J", "control character"},
                    NameCase{"LineBreak", "Ann\\nBob", "control character"},
                    NameCase{"Blank", "   ", "blank"},
                    NameCase{"Empty", "", ""}),  // the default, as for every field
    [](const testing::TestParamInfo<NameCase>& p) { return p.param.name; });

// The JSON reader refuses such text before; a name from elsewhere gets the same check.
TEST(ServiceSettingsTest, APlayerNameMustBeValidUtf8) {
    for (const char* bad :
         {"Ann\xC3(", "\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80"}) {
        const auto why = ServiceSettings::PlayerNameProblem(bad);
        ASSERT_TRUE(why) << bad;
        EXPECT_EQ(*why, "it is not valid UTF-8");
    }
    EXPECT_EQ(ServiceSettings::PlayerNameProblem("\xC2\x85"), "it holds a control character");
}

TEST(ServiceSettingsTest, ReadsTextFieldsAndLogsTheRest) {
    Log::Capture log;
    const ServiceSettings s = ServiceSettings::Parse(
        R"({"databaseUrl": "https://db.invalid/v", "pushPath": 5, "odd\u001bkey": "x",
            "leaderboardId": ")" +
            std::string(3000, 'a') + R"("})",
        "settings.json");
    EXPECT_EQ(s.databaseUrl, "https://db.invalid/v");
    EXPECT_EQ(s.pushPath, "");
    EXPECT_EQ(s.leaderboardId, "");
    EXPECT_TRUE(log.Contains("Setting \"pushPath\" is not text"));
    EXPECT_TRUE(log.Contains("Setting \"odd\\x1Bkey\" is unknown"));
    EXPECT_TRUE(log.Contains("Setting \"leaderboardId\" is longer than 2048 bytes"));
    EXPECT_FALSE(log.Contains("Settings file settings.json is ignored"));
    ServiceSettings::Parse("[1]", "settings.json");
    EXPECT_TRUE(log.Contains("Settings file settings.json is ignored: it is not a JSON object"));
}

TEST(ServiceSettingsTest, AFileThatCannotBeReadIsIgnoredWithoutWaiting) {
    test::TempDir dir;
    Log::Capture log;
    EXPECT_EQ(ServiceSettings::Load(dir / "missing.json").databaseUrl, "");
    EXPECT_TRUE(log.Lines().empty());
    const auto fifo = dir / ServiceSettings::kFileName;
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(ServiceSettings::Load(fifo).databaseUrl, "");
    EXPECT_TRUE(log.Contains("is ignored: it is not a regular file"));
}

}  // namespace
}  // namespace vexlo::platform::online
