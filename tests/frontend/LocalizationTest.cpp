// The language text format, the localization service and TextLocalizer.
#include <gtest/gtest.h>

#include "frontend/LanguageText.h"
#include "frontend/Localization.h"
#include "frontend/TextLocalizer.h"
#include "platform/os/Log.h"
#include "platform/ui/Text.h"
#include "support/EngineTestSupport.h"
#include "support/TempDir.h"

namespace vexlo::frontend {
namespace {

using Table = LanguageText::Table;

TEST(LanguageText, FollowsTheFormatRules) {
    struct Case {
        const char* text;
        Table want;
    };
    // Only the first equals sign splits a line, so "a=b=c" gives a the text "b=c". The last case
    // trims both sides: " =text" is left without a key and is dropped, while "k= \t" keeps its key
    // with an empty text.
    const Case cases[] = {
        {"title = Level\\nComplete", {{"title", "Level\nComplete"}}},
        {"a=b=c\nno equals here\n\n# comment", {{"a", "b=c"}}},
        {"x=1\r\ny=2\r\n", {{"x", "1"}, {"y", "2"}}},
        {"x=1\ry=2", {{"x", "1\ry=2"}}},  // carriage returns alone do not split lines
        {"k=\\n\\n", {{"k", "\n\n"}}},   // every one replaced
        {" =text\nk= \t", {{"k", ""}}},
    };
    for (const Case& c : cases) EXPECT_EQ(LanguageText::Parse(c.text, "test"), c.want) << c.text;
}

TEST(LanguageText, LogsMalformedLinesAndKeepsTheFirstOfTwice) {
    platform::Log::Capture log;
    const Table t = LanguageText::Parse("a=1\nrubbish\n=x\na=2\n", "test");
    EXPECT_EQ(t, (Table{{"a", "1"}}));
    EXPECT_TRUE(log.Contains("Language test line 2 has no \"=\""));
    EXPECT_TRUE(log.Contains("Language test line 3 has no key"));
    EXPECT_TRUE(log.Contains("Language test line 4 defines \"a\" again"));
}

struct LocalizationRig {
    platform::testing::TestEngine engine;
    platform::test::TempDir assets;
    Localization* l = nullptr;

    LocalizationRig() {
        // The key only is left out of Two, so looking it up there takes the missing-text path.
        platform::test::WriteFile(assets / "lang/One.txt", "hello=Hello\nonly=Only one\n");
        platform::test::WriteFile(assets / "lang/Two.txt", "hello=Xin chao\n");
        engine->texts.SetAssetsDirectory(assets.Path());
        l = &engine->scenes.CreateGameObject("loc").AddComponent<Localization>();
        // No file is written for lang/Missing, which gives the tests an index that is in range but
        // has no readable text.
        l->languages = {"lang/One", "lang/Two", "lang/Missing"};
    }
};

TEST(Localization, LooksUpTheCurrentLanguageAndShowsMissingKeysOnceLogged) {
    LocalizationRig rig;
    platform::Log::Capture log;
    EXPECT_EQ(rig.l->GetString("hello"), "Hello");  // language 0 chosen on first need
    EXPECT_EQ(rig.l->CurrentIndex(), 0);
    rig.l->SetLanguage(1);
    EXPECT_EQ(rig.l->GetString("hello"), "Xin chao");
    EXPECT_EQ(rig.l->GetString("only"), "only");
    EXPECT_EQ(rig.l->GetString("only"), "only");
    EXPECT_EQ(log.Count("Language Two has no text for \"only\""), 1u);
    // Only languages 0 and 1 have been chosen so far, so the unreadable third one is reported
    // without ever being selected.
    EXPECT_TRUE(log.Contains("Language Missing could not be read"));
    // Index 2 is accepted although its file could not be read; the key is then shown in place of
    // its text.
    rig.l->SetLanguage(2);
    EXPECT_EQ(rig.l->GetString("hello"), "hello");
}

TEST(Localization, AnIndexOutsideTheListChangesNothingAndTellsNobody) {
    LocalizationRig rig;
    int told = 0;
    const auto id = rig.l->AddListener([&] { ++told; });
    rig.l->SetLanguage(1);
    // Three languages make 0 to 2 the valid indexes, so 3 is the first one past the end.
    rig.l->SetLanguage(3);
    rig.l->SetLanguage(-1);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(rig.l->CurrentIndex(), 1);
    rig.l->RemoveListener(id);
    // This is a valid change, so a count still at 1 shows that the listener is gone and not that
    // the index was refused.
    rig.l->SetLanguage(0);
    EXPECT_EQ(told, 1);
}

TEST(TextLocalizer, FollowsTheLanguageAndRemovesItselfWithoutAKey) {
    LocalizationRig rig;
    platform::GameObject& o = rig.engine->scenes.CreateGameObject("label");
    platform::Text& text = o.AddComponent<platform::Text>();
    text.text = "unchanged";
    platform::GameObject& keyless = rig.engine->scenes.CreateGameObject("keyless");
    platform::Text& other = keyless.AddComponent<platform::Text>();
    other.text = "mine";
    {
        // A key can only be set once AddComponent has returned, so both components are added
        // inside a batch. When it closes, the label shows its text without a frame having run.
        platform::Lifecycle::Batch batch(rig.engine->lifecycle());
        o.AddComponent<TextLocalizer>().key = "hello";
        keyless.AddComponent<TextLocalizer>();
    }
    EXPECT_EQ(text.text, "Hello");
    rig.l->SetLanguage(1);
    EXPECT_EQ(text.text, "Xin chao");
    rig.engine.Frames(1);
    EXPECT_EQ(other.text, "mine");
    EXPECT_EQ(keyless.GetComponent<TextLocalizer>(), nullptr);
    rig.engine->scenes.Destroy(&o);
    rig.engine.Frames(1);
    // The label's listener has to go with its object, or the next language change would call into
    // a destroyed component. Zero also shows that the keyless one left none behind.
    EXPECT_EQ(rig.l->ListenerCount(), 0u);
}

}  // namespace
}  // namespace vexlo::frontend
