// The search: what it returns is a wheel, certified here; a seed and a
// number of moves give the same wheel on every platform.
#include "annealer.h"
#include "bounds.h"
#include "certificate.h"
#include "maker.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using wheels::Guarantee;

// FNV-1a over the tickets, to compare a whole wheel with a number.
std::uint64_t Fingerprint(const wheels::Wheel& wheel)
{
    std::uint64_t hash = 14695981039346656037ULL;
    for (const wheels::Mask ticket : wheel.tickets)
        for (int byte = 0; byte < 8; ++byte) {
            hash ^= ticket >> (8 * byte) & 0xff;
            hash *= 1099511628211ULL;
        }
    return hash;
}

wheels::SearchLimits Moves(std::uint64_t moves)
{
    wheels::SearchLimits limits;
    limits.moves = moves;
    return limits;
}

} // namespace

TEST(Search, FindsCertifiedWheels)
{
    struct Case {
        int v, k;
        Guarantee guarantee;
        std::uint64_t moves;
    };
    for (const Case& c : {Case{12, 6, {3, 3}, 200000}, Case{10, 6, {4, 4}, 200000}, Case{14, 5, {3, 4}, 100000},
                          Case{9, 3, {2, 2}, 50000}}) {
        SCOPED_TRACE(std::to_string(c.v) + "/" + std::to_string(c.k));
        const wheels::SearchResult result = wheels::Search(c.v, c.k, c.guarantee, 5, Moves(c.moves));
        ASSERT_TRUE(result.best);
        EXPECT_LE(result.moves, c.moves);
        EXPECT_TRUE(wheels::Certify(*result.best, c.guarantee).holds());
        EXPECT_GE(result.best->tickets.size(), wheels::LeastSize(c.v, c.k, c.guarantee)->size);
    }
}

// The moves alone decide: the same wheel twice, and the same wheel that was
// found when this test was written, on Linux and under Windows alike.
TEST(Search, SameSeedAndMovesSameWheel)
{
    const wheels::SearchResult first = wheels::Search(10, 6, {4, 4}, 26, Moves(30000));
    const wheels::SearchResult second = wheels::Search(10, 6, {4, 4}, 26, Moves(30000));
    ASSERT_TRUE(first.best && second.best);
    EXPECT_EQ(first.best->tickets, second.best->tickets);
    EXPECT_EQ(first.moves, 30000u);
    EXPECT_EQ(first.best->tickets.size(), 21u);
    EXPECT_EQ(Fingerprint(*first.best), 14111269345626143871ULL);
    const wheels::SearchResult other = wheels::Search(10, 6, {4, 4}, 27, Moves(30000));
    ASSERT_TRUE(other.best);
    EXPECT_NE(Fingerprint(*other.best), Fingerprint(*first.best));
}

TEST(Search, TooFewMovesLeavesTheClosest)
{
    wheels::SearchLimits limits = Moves(0);
    limits.deadline = std::chrono::steady_clock::now(); // already past: not even the greedy start
    const wheels::SearchResult result = wheels::Search(12, 6, {3, 3}, 1, limits);
    EXPECT_FALSE(result.best);
    EXPECT_TRUE(result.outOfTime);
    EXPECT_EQ(result.closestUncovered, 220u);
}

TEST(Maker, LargeWheelsFromConstructions)
{
    struct Case {
        int v;
        Guarantee guarantee;
        std::size_t most;
    };
    for (const Case& c : {Case{59, {2, 6}, 27}, Case{49, {3, 6}, 175}, Case{22, {3, 3}, 77}}) {
        SCOPED_TRACE(c.v);
        wheels::MakeRequest request;
        request.v = c.v;
        request.k = 6;
        request.guarantee = c.guarantee;
        request.limits = Moves(2000);
        const wheels::Made made = wheels::MakeWheel(request);
        ASSERT_TRUE(made.wheel);
        EXPECT_LE(made.wheel->tickets.size(), c.most);
        EXPECT_TRUE(made.certificate.holds());
        EXPECT_EQ(made.certificate.checked, made.certificate.covered);
        EXPECT_TRUE(wheels::Certify(*made.wheel, c.guarantee, {1, false}).holds());
    }
}
