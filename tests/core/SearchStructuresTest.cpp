// The packed search's own structures against plain ones: both seen sets against a map, through
// many growths; the frontier queue against a deque; the move codes and the grid word's lines
// of the domain round trip on many boards.
#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <random>
#include <unordered_map>

#include "core/FrontierQueue.h"
#include "core/IndexedKeySet.h"
#include "core/KeySet.h"
#include "core/PackedDomain.h"
#include "support/RandomBoards.h"

namespace vexlo::core {
namespace {

using Key1 = std::array<std::uint64_t, 1>;
using Key2 = std::array<std::uint64_t, 2>;
using Key4 = std::array<std::uint64_t, 4>;

std::uint64_t Mix(std::uint64_t x) {
    return x * 0x9E3779B97F4A7C15ull;
}

template <class Key>
std::uint64_t HashOf(const Key& key) {
    std::uint64_t h = 0;
    for (const std::uint64_t w : key) h = Mix(h ^ w ^ (h >> 29));
    return h;
}

template <class S, class K, class C>
struct SetCase {
    using Set = S;
    using Key = K;
    using Code = C;
};
template <class Case>
class SeenSetTest : public ::testing::Test {};
using Sets = ::testing::Types<SetCase<KeySet<Key1, std::uint8_t>, Key1, std::uint8_t>,
                              SetCase<KeySet<Key2, std::uint16_t>, Key2, std::uint16_t>,
                              SetCase<IndexedKeySet<Key4, std::uint16_t>, Key4, std::uint16_t>>;
TYPED_TEST_SUITE(SeenSetTest, Sets);

// Keys drawn from a small range come back often, as boards do in a search; the first code
// stored for a key stays.
TYPED_TEST(SeenSetTest, HoldsWhatAMapHolds) {
    using Key = typename TypeParam::Key;
    using Code = typename TypeParam::Code;
    typename TypeParam::Set set(16);
    std::unordered_map<std::uint64_t, Code> want;
    std::mt19937_64 rng(11);
    std::uniform_int_distribution<std::uint64_t> pick(0, 60'000);
    auto keyOf = [](std::uint64_t v) {
        Key key{};
        for (std::size_t w = 0; w < key.size(); ++w) key[w] = w == 0 ? v : (v * (w + 3)) ^ (v << 5);
        return key;
    };
    auto hashOf = [](const Key& k) { return HashOf(k); };
    for (int i = 0; i < 100'000; ++i) {
        const std::uint64_t v = pick(rng);
        const Key key = keyOf(v);
        const auto code = static_cast<Code>(v % 250);
        const bool fresh = want.emplace(v, code).second;
        ASSERT_EQ(set.Insert(key, HashOf(key), code, hashOf), fresh) << v;
    }
    EXPECT_EQ(set.size(), want.size());
    for (const auto& [v, code] : want) {
        const Key key = keyOf(v);
        const Code* got = set.Find(key, HashOf(key));
        ASSERT_NE(got, nullptr) << v;
        EXPECT_EQ(*got, code) << v;
    }
    EXPECT_EQ(set.Find(keyOf(70'000), HashOf(keyOf(70'000))), nullptr);
}

TEST(FrontierQueue, KeepsFirstInFirstOutThroughGrowth) {
    FrontierQueue<Key1, std::uint8_t> queue;
    std::deque<std::uint64_t> want;
    std::mt19937 rng(5);
    std::uint64_t next = 0;
    for (int round = 0; round < 40'000; ++round) {
        // More pushes than pops for a while, then more pops: the ring wraps and grows.
        const bool push = want.empty() || rng() % 100 < (round < 20'000 ? 70u : 30u);
        if (push) {
            const auto m = static_cast<std::uint8_t>(next);
            queue.Push({next}, m, static_cast<std::uint8_t>(m + 1),
                       static_cast<std::uint32_t>(next * 3), next * 7);
            want.push_back(next++);
            continue;
        }
        const auto node = queue.Pop();
        ASSERT_EQ(node.key[0], want.front());
        EXPECT_EQ(node.made, static_cast<std::uint8_t>(want.front()));
        EXPECT_EQ(node.prior, static_cast<std::uint8_t>(want.front() + 1));
        EXPECT_EQ(node.depth, want.front() * 3);
        EXPECT_EQ(node.grid, want.front() * 7);
        want.pop_front();
    }
    EXPECT_EQ(queue.Empty(), want.empty());
}

// Every block at every position: its move code gives back the block and the position, below
// MoveCodes(), which one byte holds on one-word boards up to 15x15.
TEST(PackedDomain, MoveCodesRoundTrip) {
    std::mt19937 rng(3);
    for (const std::int32_t edge : {4, 6, 7, 8, 12, 15}) {
        for (int i = 0; i < 50; ++i) {
            const Board b = testing::RandomBoard(rng, edge, edge == 15 ? 15 : 20);
            const auto domain = PackedDomain<1, 7>::Make(b, edge);
            if (!domain) continue;  // more blocks than one word holds
            EXPECT_LE(domain->MoveCodes(), 255u) << edge;
            for (std::size_t k = 0; k < domain->BlockCount(); ++k) {
                for (std::int32_t p = 0; p <= domain->PieceAt(k).farLimit; ++p) {
                    const std::size_t code = domain->MoveCode(k, p);
                    ASSERT_LT(code, domain->MoveCodes());
                    const auto move = domain->MoveOf(code);
                    EXPECT_EQ(move.block, k);
                    EXPECT_EQ(move.from, p);
                }
            }
            EXPECT_EQ(domain->MoveOf(domain->MoveCodes()).block, (PackedDomain<1, 7>::Move::kNone));
        }
    }
}

// The grid word of a board and of its successors (Moved), and each block's row or column
// read out of it (a column gathered by a multiply), against the cells walked one by one.
TEST(PackedDomain, GridWordAndLinesMatchTheCells) {
    std::mt19937 rng(8);
    for (std::int32_t edge = 3; edge <= 8; ++edge) {
        for (int i = 0; i < 60; ++i) {
            const Board b = testing::RandomBoard(rng, edge, edge + 6);
            const auto domain = PackedDomain<2, 1>::Make(b, edge);
            ASSERT_TRUE(domain) << b.ToString();
            auto check = [&](const PackedDomain<2, 1>::Key& key, std::uint64_t grid) {
                std::uint64_t cells = 0;
                for (std::size_t k = 0; k < domain->BlockCount(); ++k) {
                    const auto& p = domain->PieceAt(k);
                    for (std::int32_t c = 0; c < p.length; ++c) {
                        const std::int32_t along = domain->Position(key, k) + c;
                        if (along >= edge) continue;  // the main block's cell past the edge
                        cells |= std::uint64_t{1} << (p.cellBase + along * p.cellStride);
                    }
                }
                ASSERT_EQ(grid, cells);
                for (std::size_t k = 0; k < domain->BlockCount(); ++k) {
                    const auto& p = domain->PieceAt(k);
                    std::uint64_t line = 0;
                    for (std::int32_t j = 0; j < edge; ++j)
                        line |= ((grid >> (p.cellBase + j * p.cellStride)) & 1) << j;
                    EXPECT_EQ(domain->LineOf(grid, p), line) << edge << " block " << k;
                }
            };
            const auto start = domain->Encode(b);
            check(start, domain->GridOf(start));
            domain->ForEachSuccessor(start, [&](const auto& next, std::size_t k, std::int32_t q) {
                check(next, domain->Moved(domain->GridOf(start), k, domain->Position(start, k), q));
                return true;
            });
            if (HasFailure()) return;
        }
    }
}

}  // namespace
}  // namespace vexlo::core
