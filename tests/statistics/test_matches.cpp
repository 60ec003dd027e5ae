// Tickets against draws: the tiers, their counts and the draws that held a
// whole ticket, and the expected counts against scipy ("st" is scipy.stats).
#include "matches.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace statistics;

TEST(Matches, TiersAndTheirNames)
{
    const Game one{{49, 6}, std::nullopt};
    EXPECT_EQ(DefaultLeast(one), 3);
    EXPECT_EQ(DefaultLeast(Game{{50, 5}, std::nullopt}), 3);
    EXPECT_EQ(TiersOf(one, 3), (std::vector<Tier>{{6, 0}, {5, 0}, {4, 0}, {3, 0}}));
    EXPECT_EQ(TierText(one, {6, 0}), "6");
    const Game two{{50, 5}, Pool{12, 2}};
    EXPECT_EQ(TiersOf(two, 4), (std::vector<Tier>{{5, 2}, {5, 1}, {5, 0}, {4, 2}, {4, 1}, {4, 0}}));
    EXPECT_EQ(TierText(two, {5, 2}), "5+2");
    EXPECT_EQ(TierText(two, {4, 0}), "4+0");
}

TEST(Matches, ExpectedCounts)
{
    struct Case {
        const char* name;
        Game game;
        std::uint64_t draws;
        Tier tier;
        double expected;
    };
    const Game one{{49, 6}, std::nullopt};
    const Game two{{50, 5}, Pool{12, 2}};
    const std::vector<Case> cases = {
        // h = st.hypergeom(49,6,6); [3*h.pmf(m) for m in (6,5,4,3)]
        {"6 of 6", one, 3, {6, 0}, 2.1453371526055552e-07},
        {"5 of 6", one, 3, {5, 0}, 5.5349698537223326e-05},
        {"4 of 6", one, 3, {4, 0}, 0.002905859173204224},
        {"3 of 6", one, 3, {3, 0}, 0.052951211600610316},
        // a = st.hypergeom(50,5,5); b = st.hypergeom(12,2,2); 10*a.pmf(5)*b.pmf(2) ...
        {"5+2", two, 10, {5, 2}, 7.151123842018517e-08},
        {"4+1", two, 10, {4, 1}, 0.00032180057289083326},
        {"3+0", two, 10, {3, 0}, 0.031858256716192496},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(ExpectedInTier(c.game, c.draws, c.tier), c.expected, 1e-6 * c.expected);
    }
}

TEST(Matches, CountsPerTier)
{
    struct Case {
        const char* name;
        Game game;
        std::vector<std::vector<std::int32_t>> draws; // main numbers, then bonus numbers after a 0
        std::vector<std::int32_t> ticket;
        std::vector<std::int32_t> bonus;
        std::vector<std::pair<Tier, std::uint64_t>> counts;
        std::vector<std::size_t> whole;
    };
    const std::vector<Case> cases = {
        {"6 of 49", {{49, 6}, std::nullopt},
         {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 40, 41, 42}, {10, 20, 30, 40, 45, 49}, {1, 2, 3, 4, 5, 6}},
         {1, 2, 3, 4, 5, 6}, {},
         {{{6, 0}, 2}, {{5, 0}, 0}, {{3, 0}, 1}, {{0, 0}, 1}}, {0, 3}},
        // Ball 64 is the first of the second word, 128 of the third.
        {"5 of 200, across words", {{200, 5}, std::nullopt},
         {{63, 64, 127, 128, 200}, {1, 64, 65, 128, 129}, {2, 3, 4, 5, 6}},
         {63, 64, 127, 128, 200}, {},
         {{{5, 0}, 1}, {{2, 0}, 1}, {{0, 0}, 1}}, {0}},
        {"3 of 1000", {{1000, 3}, std::nullopt}, {{1, 500, 1000}, {500, 999, 1000}}, {1, 500, 1000}, {},
         {{{3, 0}, 1}, {{2, 0}, 1}}, {0}},
        {"5 of 50 + 2 of 12", {{50, 5}, Pool{12, 2}},
         {{1, 2, 3, 4, 5, 0, 1, 2}, {1, 2, 3, 4, 5, 0, 1, 3}, {1, 2, 3, 4, 6, 0, 7, 8}, {1, 2, 3, 4, 5, 0, 1, 2}},
         {1, 2, 3, 4, 5}, {1, 2},
         {{{5, 2}, 2}, {{5, 1}, 1}, {{4, 0}, 1}, {{5, 0}, 0}}, {0, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawSets sets(c.game);
        for (const auto& draw : c.draws) {
            const auto zero = std::find(draw.begin(), draw.end(), 0);
            sets.Add(std::vector<std::int32_t>(draw.begin(), zero),
                     zero == draw.end() ? std::vector<std::int32_t>() : std::vector<std::int32_t>(zero + 1, draw.end()));
        }
        const DrawSets::Matches matches = sets.Match(c.ticket, c.bonus);
        for (const auto& [tier, count] : c.counts)
            EXPECT_EQ(matches.In(c.game, tier), count) << TierText(c.game, tier);
        EXPECT_EQ(matches.whole, c.whole);
    }
}
