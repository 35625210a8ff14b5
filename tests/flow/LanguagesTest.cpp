// The shipped language texts: both define the same keys, every key the program asks for and
// every key placed on a TextLocalizer in the scenes, the pack names of the pack table;
// switching the language updates the texts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string_view>
#include <vector>

#include "editor/LevelEditor.h"
#include "editor/LiveSolver.h"
#include "flow/FlowRig.h"
#include "frontend/LanguageText.h"
#include "frontend/Localization.h"
#include "frontend/TextLocalizer.h"
#include "levels/PackBand.h"
#include "platform/os/TextResources.h"
#include "scenes/LevelEditorScene.h"
#include "scenes/ServiceObjects.h"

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
    // Every shipped pack's name, from the pack table.
    for (const levels::PackBand& pack : levels::kShippedPacks) {
        EXPECT_TRUE(en.contains(pack.nameKey)) << pack.nameKey;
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

// The keys the code asks for by name: every string literal inside the parentheses of a lookup
// (Localization::Get, TextResources::Word, the views' Word and WordWith, the editor's Notice),
// in every source file of the game.
std::set<std::string> KeysInTheCode() {
    static constexpr std::string_view kCalls[] = {"Get(", "Word(", "WordWith(", "Notice("};
    static constexpr const char* kFolders[] = {"app",   "editor", "flow",     "frontend",
                                               "play",  "scenes", "services", "platform",
                                               "state", "levels"};
    auto literals = [](std::string_view span, std::set<std::string>& out) {
        for (std::size_t at = span.find('"'); at != std::string_view::npos;) {
            const std::size_t end = span.find('"', at + 1);
            if (end == std::string_view::npos) break;
            const std::string_view word = span.substr(at + 1, end - at - 1);
            const bool key = !word.empty() && std::isalpha(static_cast<unsigned char>(word[0])) &&
                             word.find_first_not_of(
                                 "abcdefghijklmnopqrstuvwxyz"
                                 "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_") == std::string_view::npos;
            if (key) out.insert(std::string(word));
            at = span.find('"', end + 1);
        }
    };
    std::set<std::string> keys;
    for (const char* folder : kFolders) {
        const auto root = std::filesystem::path(VEXLO_SOURCE_DIR) / folder;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            const auto ext = entry.path().extension();
            if (ext != ".cpp" && ext != ".h") continue;
            std::ifstream in(entry.path());
            for (std::string line; std::getline(in, line);) {
                for (std::string_view call : kCalls) {
                    for (std::size_t at = line.find(call); at != std::string::npos;
                         at = line.find(call, at + 1)) {
                        // A whole name: GetInt( or Translate( are other calls.
                        if (at > 0 && (std::isalnum(static_cast<unsigned char>(line[at - 1])) ||
                                       line[at - 1] == '_'))
                            continue;
                        std::size_t end = at + call.size();
                        for (int depth = 1; end < line.size() && depth > 0; ++end) {
                            depth += line[end] == '(' ? 1 : line[end] == ')' ? -1 : 0;
                        }
                        literals(std::string_view(line).substr(at, end - at), keys);
                    }
                }
            }
        }
    }
    return keys;
}

// Every key the code asks for by name is defined in both languages, and so are the keys it
// makes or keeps in constants: the house ads' messages, the live solver's verdicts, what the
// editor's field says of a level it cannot write.
TEST(Languages, EveryKeyTheCodeAsksForIsDefinedInBoth) {
    std::set<std::string> keys = KeysInTheCode();
    ASSERT_GT(keys.size(), 40u);  // the scan found the lookups
    for (const char* made : {"adMessage0", "adMessage1", "adMessage2",
                             editor::LevelEditor::kEmptyKey, editor::LevelEditor::kNoMainKey})
        keys.insert(made);
    using Kind = editor::LiveSolver::Verdict::Kind;
    for (Kind kind :
         {Kind::Checking, Kind::Solvable, Kind::NoSolution, Kind::TooLarge, Kind::Failed}) {
        for (int moves : {1, 2}) {
            keys.insert(editor::LiveSolver::Verdict{.kind = kind, .moves = moves}.Key());
        }
    }
    const auto en = Shipped("English");
    const auto vi = Shipped("Vietnamese");
    for (const std::string& key : keys) {
        EXPECT_TRUE(en.contains(key)) << key << " is not in English";
        EXPECT_TRUE(vi.contains(key)) << key << " is not in Vietnamese";
    }
}

// The screens the menus do not build: the tips panel, and the editor with its test view.
TEST(Languages, TheServiceAndEditorScreensShowOnlyDefinedKeys) {
    testing::FlowRig rig;
    scenes::RegisterLevelEditorScene(*rig.engine);
    rig.engine->scenes.LoadScene(scenes::kLevelEditorSceneName);
    rig.engine.Frames(2);
    scenes::AddServiceObjects(*rig.engine, scenes::ResolveServiceSettings({}));
    rig.engine.Frames(1);
    const auto en = Shipped("English");
    const auto texts = rig.engine->scenes.FindObjectsOfType<frontend::TextLocalizer>(true);
    ASSERT_GT(texts.size(), 5u);
    for (const auto* t : texts) EXPECT_TRUE(en.contains(t->key)) << t->key;
}

}  // namespace
}  // namespace vexlo::flow
