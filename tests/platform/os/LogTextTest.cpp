// Outside text for log lines: escapes and the cap.
#include "platform/os/LogText.h"

#include <gtest/gtest.h>

namespace vexlo::platform {
namespace {

// Feeds Escape control characters, valid and broken UTF-8 and overlong text, and compares the
// exact result.
TEST(LogTextTest, EscapesControlsAndBadBytesAndCaps) {
    EXPECT_EQ(LogText::Escape("a\nb\tc\x1b[31m\\", 100), "a\\nb\\tc\\x1B[31m\\\\");
    EXPECT_EQ(LogText::Escape("Ti\xE1\xBA\xBFng Vi\xE1\xBB\x87t", 100), "Ti\xE1\xBA\xBFng Vi\xE1\xBB\x87t");
    // C2 85 is well-formed UTF-8 but encodes a control character, so both bytes are escaped.
    EXPECT_EQ(LogText::Escape("\xFF\xC2\x85x", 100), "\\xFF\\xC2\\x85x");
    EXPECT_EQ(LogText::Escape("abcdef", 3), "abc...");
    EXPECT_EQ(LogText::Escape("abc", 3), "abc");
    // A cap inside a three-byte character keeps that character whole.
    EXPECT_EQ(LogText::Escape("\xE1\xBA\xBF\xE1\xBA\xBF", 1), "\xE1\xBA\xBF...");
}

}  // namespace
}  // namespace vexlo::platform
