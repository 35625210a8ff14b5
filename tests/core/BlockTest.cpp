// Block overlap, equality and hashing.
#include <gtest/gtest.h>

#include "core/Block.h"

namespace vexlo::core {
namespace {

// Checks Block as a plain value: a table of pairs for Intersects, then equality, the hash and the
// text form. The arguments after the orientation are row, column and length, with the length
// running right for H and down for V.
constexpr auto H = BlockOrientation::Horizontal;
constexpr auto V = BlockOrientation::Vertical;

struct IntersectCase {
    Block a;
    Block b;
    bool expected;
};

TEST(Block, Intersects) {
    // V(1,3,3) fills rows 1 to 3 of column 3 and H(2,2,3) fills columns 2 to 4 of row 2, so they
    // share the cell at row 2, column 3.
    const IntersectCase cases[] = {
        {Block(H, 2, 0, 2), Block(H, 2, 2, 2), false},  // end to end
        {Block(H, 2, 0, 2), Block(H, 2, 1, 2), true},
        {Block(H, 2, 0, 3), Block(H, 3, 0, 3), false},  // side by side
        {Block(H, 2, 1, 2), Block(H, 2, 0, 3), true},   // contained
        {Block(V, 1, 3, 3), Block(H, 2, 2, 3), true},
        {Block(V, 1, 3, 3), Block(H, 4, 2, 3), false},
        {Block(H, 2, 2, 3), Block(V, 1, 3, 3), true},   // same pair, other order
        {Block(H, 4, 2, 3), Block(V, 1, 3, 3), false},
        {Block(V, 0, 1, 2), Block(V, 2, 1, 2), false},
        {Block(V, 0, 1, 3), Block(V, 2, 1, 2), true},
        {Block(V, 0, 1, 3), Block(V, 0, 2, 3), false},
        // Values from a hostile line must not overflow.
        {Block(H, 0, 2147483647, 2147483647), Block(H, 0, 0, 2), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.a.Intersects(c.b), c.expected) << c.a.ToString() << " vs " << c.b.ToString();
    }
}

TEST(Block, EqualityAndHash) {
    EXPECT_EQ(Block(H, 1, 2, 3), Block(H, 1, 2, 3));
    EXPECT_NE(Block(H, 1, 2, 3), Block(V, 1, 2, 3));
    // 1 ^ 2 ^ 3 is 0, so the hash comes down to the last term, 1.
    EXPECT_EQ(Block(V, 1, 2, 3).GetHashCode(), 1 ^ 2 ^ 3 ^ 1);
    EXPECT_EQ(Block(V, 2, 3, 2).ToString(), "V(2,3,2)");
}

}  // namespace
}  // namespace vexlo::core
