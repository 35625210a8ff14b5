// The preference file's reader keeps its log bounded however damaged the text: past a number of
// lines about dropped values, one more line counts the rest.
#include <gtest/gtest.h>

#include "platform/os/PreferenceFile.h"

namespace vexlo::platform {
namespace {

TEST(PreferenceFile, LinesAboutDroppedValuesAreBounded) {
    std::string text = R"({"kept": 1)";
    for (int i = 0; i < 500; ++i) text += ", \"broken" + std::to_string(i) + "\": 1x";
    text += "}";
    const PreferenceFile::Parsed parsed = PreferenceFile::Parse(text);
    ASSERT_TRUE(parsed.usable);
    EXPECT_EQ(parsed.values.size(), 1u);
    ASSERT_EQ(parsed.dropped.size(), PreferenceFile::kMaxDroppedLines + 1);
    EXPECT_EQ(parsed.dropped.back(), "And " +
                                         std::to_string(500 - PreferenceFile::kMaxDroppedLines) +
                                         " more preference values cannot be read");
}

}  // namespace
}  // namespace vexlo::platform
