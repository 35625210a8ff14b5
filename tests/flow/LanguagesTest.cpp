// The shipped language texts: both define the same keys, every key the program asks for and
// every key placed on a TextLocalizer in the scenes; switching the language updates the texts.
#include <gtest/gtest.h>

#include <set>

#include "flow/FlowRig.h"
#include "frontend/LanguageText.h"
#include "frontend/Localization.h"
#include "frontend/TextLocalizer.h"
#include "platform/os/TextResources.h"

namespace vexlo::flow {
namespace {

using frontend::LanguageText;

LanguageText::Table Shipped(const char* name) {
    platform::TextResources texts(std::string(VEXLO_SOURCE_DIR) + "/assets");
    return LanguageText::Parse(texts.Load(std::string("lang/") + name).value_or(""), name);
}

std::set<std::string> Keys(const LanguageText::Table& t) {
    std::set<std::string> keys;
    for (const auto& [k, v] : t) keys.insert(k);
    return keys;
}

TEST(Languages, BothDefineTheSameKeysEachWithAText) {
    platform::Log::Capture log;
    const auto en = Shipped("English");
    const auto vi = Shipped("Vietnamese");
    EXPECT_EQ(Keys(en), Keys(vi));
    for (const auto* t : {&en, &vi}) {
        for (const auto& [k, v] : *t) EXPECT_FALSE(v.empty()) << k;
    }
    EXPECT_TRUE(log.Lines().empty());  // no malformed line, no key twice
    for (const char* key :
         {"Loading", "solving", "tipRemain", "buyTip", "levelComplete", "notiQuit", "lb_ins"}) {
        EXPECT_TRUE(en.contains(key)) << key;
    }
}

TEST(Languages, EveryKeyOnTheScreensIsDefinedAndSwitchingUpdatesThem) {
    testing::FlowRig rig;
    rig.OpenMenus();
    const auto en = Shipped("English");
    const auto texts = rig.engine->scenes.FindObjectsOfType<frontend::TextLocalizer>(true);
    ASSERT_GT(texts.size(), 20u);
    for (const frontend::TextLocalizer* t : texts) EXPECT_TRUE(en.contains(t->key)) << t->key;
    EXPECT_EQ(rig.TextOf("btnStart"), "Play");
    frontend::Localization::Instance()->SetLanguage(1);
    EXPECT_EQ(rig.TextOf("btnStart"), "Chơi");
    EXPECT_EQ(rig.TextOf("lb_choosePack"), "Chọn gói màn chơi");
    frontend::Localization::Instance()->SetLanguage(2);  // no such language: nothing changes
    EXPECT_EQ(rig.TextOf("btnStart"), "Chơi");
}

}  // namespace
}  // namespace vexlo::flow
