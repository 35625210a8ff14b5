// put and patch on a location's value, and the reconnect wait.
#include "platform/net/DatabaseTree.h"

#include <gtest/gtest.h>

#include "platform/net/Backoff.h"

namespace vexlo::platform::net {
namespace {

using nlohmann::json;

TEST(DatabaseTreeTest, PutReplacesAtAPathAndNullDeletes) {
    DatabaseTree t;
    EXPECT_TRUE(t.Put("/", json{{"a", 1}, {"b", {{"c", 2}}}}));
    EXPECT_TRUE(t.Put("/b/c", 3));
    EXPECT_EQ(t.value(), (json{{"a", 1}, {"b", {{"c", 3}}}}));
    EXPECT_TRUE(t.Put("/b/c", nullptr));  // b is left empty, so it goes too
    EXPECT_EQ(t.value(), (json{{"a", 1}}));
    EXPECT_TRUE(t.Put("/a/x", 5));  // below a leaf: the leaf becomes an object
    EXPECT_EQ(t.value(), (json{{"a", {{"x", 5}}}}));
    EXPECT_TRUE(t.Put("/", nullptr));
    EXPECT_TRUE(t.value().is_null());
}

TEST(DatabaseTreeTest, PatchMergesChildren) {
    DatabaseTree t;
    t.Reset(json{{"a", 1}, {"b", 2}});
    EXPECT_TRUE(t.Patch("/", json{{"b", nullptr}, {"c/d", 4}}));
    EXPECT_EQ(t.value(), (json{{"a", 1}, {"c", {{"d", 4}}}}));
}

TEST(DatabaseTreeTest, MalformedChangesChangeNothing) {
    DatabaseTree t;
    t.Reset(json{{"a", 1}});
    EXPECT_FALSE(t.Put("a", 2));      // not starting with "/"
    EXPECT_FALSE(t.Patch("/", 3));    // patch data must be an object
    EXPECT_EQ(t.value(), (json{{"a", 1}}));
}

TEST(BackoffTest, GrowsByTheFactorUpToTheMaximum) {
    Backoff b;
    b.initial = std::chrono::milliseconds(100);
    b.maximum = std::chrono::milliseconds(1000);
    const std::vector<long long> expected{0, 100, 200, 400, 800, 1000, 1000};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(b.Delay(static_cast<int>(i)).count(), expected[i]) << "after " << i << " failures";
    }
    EXPECT_EQ(b.Delay(1000).count(), 1000);
}

}  // namespace
}  // namespace vexlo::platform::net
