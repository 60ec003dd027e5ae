// Lower bounds on the size of a wheel, and the table of best known sizes.
#include "bounds.h"

#include <gtest/gtest.h>

namespace {

struct BoundRow {
    int v, k, t, m;
    std::uint64_t expected;
};

} // namespace

// Worked by hand from the formulas: Schönheim's nested ceilings, and C(v,m)
// over the m-subsets one ticket covers.
TEST(Bounds, SchoenheimAndCounting)
{
    const BoundRow schoenheim[] = {
        {12, 6, 3, 3, 14},  // ceil(12/6 ceil(11/5 ceil(10/4)=3)=7) = 14
        {10, 6, 4, 4, 19},  // ceil(10/6 ceil(9/5 ceil(8/4 ceil(7/3)=3)=6)=11) = 19
        {7, 3, 2, 2, 7},    // the Fano plane meets it
        {22, 6, 3, 3, 77},  // a Steiner system meets it
        {49, 6, 1, 1, 9},
    };
    for (const BoundRow& row : schoenheim) {
        EXPECT_EQ(wheels::SchoenheimBound(row.v, row.k, row.t), row.expected) << row.v << " " << row.k << " " << row.t;
        const auto least = wheels::LeastSize(row.v, row.k, {row.t, row.m});
        ASSERT_TRUE(least);
        EXPECT_EQ(least->kind, wheels::BoundKind::kSchoenheim);
    }
    const BoundRow counting[] = {
        {49, 6, 3, 6, 54}, // 13983816 / 260624 = 53.65
        {27, 6, 3, 4, 41}, // 17550 / (20*21 + 15) = 40.3
    };
    for (const BoundRow& row : counting) {
        const auto least = wheels::LeastSize(row.v, row.k, {row.t, row.m});
        ASSERT_TRUE(least);
        EXPECT_EQ(least->size, row.expected) << row.v << " " << row.t << " if " << row.m;
        EXPECT_EQ(least->kind, wheels::BoundKind::kCounting);
    }
}

TEST(Bounds, BestKnownSizes)
{
    EXPECT_EQ(wheels::BestKnownSize(12, 6, {3, 3})->size, 15u);
    EXPECT_EQ(wheels::BestKnownSize(59, 6, {2, 6})->status, "proved optimal");
    EXPECT_EQ(wheels::BestKnownSize(49, 6, {3, 6})->size, 163u);
    EXPECT_EQ(wheels::BestKnownSize(10, 6, {4, 4})->status, "best known");
    EXPECT_FALSE(wheels::BestKnownSize(49, 6, {3, 5}));
}
