// The event-stream reader: fields, line ends, events split across reads, the size cap, and
// what a hostile stream may not do with it.
#include <gtest/gtest.h>

#include <vector>

#include "platform/net/SseParser.h"

namespace vexlo::platform::net {
namespace {

std::vector<SseEvent> Read(const std::vector<std::string>& chunks, std::size_t cap = 1024) {
    std::vector<SseEvent> out;
    SseParser p(cap, [&](const SseEvent& e) { out.push_back(e); });
    for (const auto& c : chunks) p.Feed(c);
    return out;
}

TEST(SseParserTest, ReadsNamedEventsWithJoinedDataAcrossChunks) {
    auto events = Read({"event: put\nda", "ta: {\"a\":\r\ndata: 1}\r\n", "\r\n: comment\n\n",
                        "event:keep-alive\ndata:null\n\n"});
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, "put");
    EXPECT_EQ(events[0].data, "{\"a\":\n1}");
    EXPECT_EQ(events[1].name, "keep-alive");
    EXPECT_EQ(events[1].data, "null");
}

TEST(SseParserTest, UnnamedEventIsAMessageAndBareCrEndsLines) {
    auto events = Read({"data: x\r\rdata: y\n\n"});
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, "message");
    EXPECT_EQ(events[1].data, "y");
}

TEST(SseParserTest, AnEventWithoutDataIsNotDispatched) {
    auto events = Read({"event: cancel\n\nevent: auth_revoked\nid: 3\n\nevent: put\ndata:\n\n"});
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "put");
    EXPECT_EQ(events[0].data, "");
}

TEST(SseParserTest, ALeadingByteOrderMarkIsSkippedEvenSplit) {
    for (const auto& chunks : std::vector<std::vector<std::string>>{{"\xEF\xBB\xBF"
                                                                     "event: put\ndata: 1\n\n"},
                                                                    {"\xEF", "\xBB",
                                                                     "\xBF"
                                                                     "event: put\ndata: 1\n\n"}}) {
        auto events = Read(chunks);
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].name, "put");
    }
    // Only at the start: later it is text like any other.
    auto later =
        Read({"data: 1\n\n\xEF\xBB\xBF"
              "event: put\ndata: 2\n\n"});
    ASSERT_EQ(later.size(), 2u);
    EXPECT_EQ(later[1].name, "message");
}

TEST(SseParserTest, OversizedEventIsReportedOnceAndTheNextIsRead) {
    auto events = Read({"event: put\ndata: " + std::string(200, 'x'), std::string(200, 'x') + "\n",
                        "data: more\n\nevent: put\ndata: ok\n\n"},
                       64);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_TRUE(events[0].oversized);
    EXPECT_EQ(events[0].name, "put");
    EXPECT_LE(events[0].data.size(), 64u);
    EXPECT_FALSE(events[1].oversized);
    EXPECT_EQ(events[1].data, "ok");
}

TEST(SseParserTest, CommentsCountTowardNoEvent) {
    // Servers pad streams with comments; however long, they take nothing of the next event's cap.
    auto events = Read({":" + std::string(500, 'c') + "\n", ": " + std::string(500, 'c') + "\n",
                        "event: put\ndata: " + std::string(40, 'd') + "\n\n"},
                       64);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_FALSE(events[0].oversized);
}

TEST(SseParserTest, ResetForgetsAPartialEvent) {
    std::vector<SseEvent> out;
    SseParser p(1024, [&](const SseEvent& e) { out.push_back(e); });
    p.Feed("event: put\ndata: half");
    p.Reset();
    p.Feed("\n\n");
    EXPECT_TRUE(out.empty());
}

}  // namespace
}  // namespace vexlo::platform::net
