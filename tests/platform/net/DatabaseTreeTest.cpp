// put on a location's value in place with its size kept, and the reconnect wait.
#include <gtest/gtest.h>

#include <random>

#include "platform/net/Backoff.h"
#include "platform/net/DatabaseTree.h"

namespace vexlo::platform::net {
namespace {

using nlohmann::json;
using Result = DatabaseTree::Result;

// Exercises DatabaseTree, which applies puts to one JSON value while tracking its size, and
// Backoff, which turns a count of failures into a wait. In the tree tests each Put builds on the
// value left by the one before, so the order of the lines matters. Results are checked together
// with the value, because a refused or unchanged put must also leave the content alone. The
// Backoff tests pass in the random number and the uptime, so they need no clock.
TEST(DatabaseTreeTest, PutReplacesAtAPathAndNullDeletes) {
    DatabaseTree t;
    EXPECT_EQ(t.Put("/", json{{"a", 1}, {"b", {{"c", 2}}}}), Result::Changed);
    EXPECT_EQ(t.Put("/b/c", 3), Result::Changed);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(t.value(), (json{{"a", 1}, {"b", {{"c", 3}}}}));
    EXPECT_EQ(t.Put("/b/c", 3), Result::Unchanged);
    EXPECT_EQ(t.Put("/b/c", nullptr), Result::Changed);  // b is left empty, so it goes too
    EXPECT_EQ(t.value(), (json{{"a", 1}}));
    EXPECT_EQ(t.Put("/a/x", 5), Result::Changed);  // below a leaf: the leaf becomes an object
    EXPECT_EQ(t.value(), (json{{"a", {{"x", 5}}}}));
    EXPECT_EQ(t.Put("/z", nullptr), Result::Unchanged);
    // An empty object and a null both count as nothing, so this put empties the whole tree: a
    // change, as {"a": {"x": 5}} was there.
    EXPECT_EQ(t.Put("/", json{{"e", json::object()}, {"n", nullptr}}), Result::Changed);
    EXPECT_TRUE(t.value().is_null());
    EXPECT_EQ(t.bytes(), 0u);
}

TEST(DatabaseTreeTest, MalformedPathsChangeNothing) {
    DatabaseTree t;
    t.Put("/", json{{"a", 1}});
    // The paths lack a leading slash, have an empty segment, or hold one of the characters . $ [ ]
    // #.
    for (const char* bad : {"a", "", "/a//b", "/a.b", "/$x", "/a[0]", "/a#"}) {
        EXPECT_EQ(t.Put(bad, 2), Result::BadPath) << bad;
    }
    EXPECT_EQ(t.value(), (json{{"a", 1}}));
}

TEST(DatabaseTreeTest, PastTheBoundAChangeIsRefusedAndShrinkingIsNot) {
    DatabaseTree t(110);
    EXPECT_EQ(t.Put("/a", std::string(40, 'x')), Result::Changed);
    EXPECT_EQ(t.Put("/b", std::string(40, 'x')), Result::Changed);
    // The three texts alone come to 120 characters, past the bound of 110.
    EXPECT_EQ(t.Put("/c", std::string(40, 'x')), Result::TooLarge);
    EXPECT_FALSE(t.value().contains("c"));
    // Shrinking a from 40 characters to 1 makes the room that lets the same put of c succeed next.
    EXPECT_EQ(t.Put("/a", "y"), Result::Changed);
    EXPECT_EQ(t.Put("/c", std::string(40, 'x')), Result::Changed);
    EXPECT_LE(t.bytes(), 110u);
}

// The size kept change by change is the size of the value measured whole, after any changes.
TEST(DatabaseTreeTest, TheKeptSizeMatchesTheValue) {
    // The standard fixes this generator's output for a given seed, and plain % is used to pick, so
    // a failure repeats on any platform.
    std::mt19937 random(5);
    // The paths overlap, so puts land above, below and on earlier values, including below leaves
    // and through parents that do not exist yet.
    const std::vector<std::string> paths{"/", "/a", "/b", "/a/x", "/a/y", "/a/x/z", "/b/q/r"};
    const std::vector<json> values{nullptr,
                                   1,
                                   "text",
                                   json{{"k", 2}},
                                   json{{"x", {{"z", 1}}}},
                                   json::array({1, "two"}),
                                   json{{"e", json::object()}}};
    DatabaseTree t;
    for (int i = 0; i < 2000; ++i) {
        const std::string& path = paths[random() % paths.size()];
        t.Put(path, values[random() % values.size()]);
        // Stops at the first mismatch, because a wrong running size would carry into the later
        // steps.
        ASSERT_EQ(t.bytes(), DatabaseTree::Weight(t.value())) << "after " << i << " at " << path;
    }
}

TEST(BackoffTest, GrowsByTheFactorUpToTheMaximum) {
    Backoff b;
    b.initial = std::chrono::milliseconds(100);
    b.maximum = std::chrono::milliseconds(1000);
    // The index is the number of failures: none means no wait, the fourth gives 100 x 2^3 = 800,
    // and the fifth would be 1600 but is capped.
    const std::vector<long long> expected{0, 100, 200, 400, 800, 1000, 1000};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(b.Base(static_cast<int>(i)).count(), expected[i]) << "after " << i << " failures";
    }
    // Doubling 999 times overflows any integer type, so the cap has to hold without computing the
    // full product.
    EXPECT_EQ(b.Base(1000).count(), 1000);
}

TEST(BackoffTest, JitterSpreadsEachWaitOverItsUpperHalf) {
    Backoff b;
    b.initial = std::chrono::milliseconds(1000);
    EXPECT_EQ(b.Delay(1, 0.0).count(), 500);
    // 500 + 0.999999 x 500 is 999.9995, so the result is rounded rather than cut off.
    EXPECT_EQ(b.Delay(1, 0.999999).count(), 1000);
    // The third failure has a base of 4000: half of it is fixed and half of the rest is added,
    // 2000 + 1000.
    EXPECT_EQ(b.Delay(3, 0.5).count(), 3000);
}

TEST(BackoffTest, OnlyAConnectionThatStayedUpStartsTheCountAgain) {
    Backoff b;
    EXPECT_EQ(b.FailuresAfter(4, std::chrono::milliseconds(200)), 5);  // up, one keep-alive, down
    // Reaching stableAfter exactly is enough. The count becomes 1, not 0, because the drop that
    // just happened is itself a failure.
    EXPECT_EQ(b.FailuresAfter(4, b.stableAfter), 1);
}

}  // namespace
}  // namespace vexlo::platform::net
