// The arithmetic against the exact 128-bit module of the command line, over whole ranges.
#include "exact_reference.h"
#include "uniVemtaro.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <utility>
#include <optional>
#include <random>
#include <vector>

using exact::NextCombination;
using Exact = exact::Count;

TEST(CrossCheck, EveryCombinationUpToTwentyBallsMatchesEnumeration)
{
    for (std::int32_t balls = 2; balls <= 20; ++balls) {
        for (std::int32_t k = 2; k <= 7 && k <= balls; ++k) {
            std::vector<std::int32_t> combination(k);
            for (std::int32_t i = 0; i < k; ++i)
                combination[i] = i + 1;
            std::int64_t position = 0;
            do {
                ++position;
                if (CombinationIndex(combination, balls) != position) {
                    ADD_FAILURE() << "balls " << balls << ", k " << k << ", position " << position;
                    return;
                }
            } while (NextCombination(combination, balls));
            EXPECT_EQ(position, Binomial(k, balls)) << "balls " << balls << ", k " << k;
        }
    }
}

TEST(CrossCheck, RandomCombinationsMatchTheExactRank)
{
    std::mt19937 random(20261215);
    std::map<std::pair<int, int>, std::optional<exact::CombinationSpace>> spaces;
    for (int sample = 0; sample < 200000; ++sample) {
        const int k = 2 + sample % 6;
        const int balls = sample % 3 == 0 ? 49 : sample % 3 == 1 ? 99
                                                                 : std::uniform_int_distribution<int>(k, 99)(random);
        // k distinct numbers from 1..balls, ascending.
        std::vector<std::int32_t> pool(balls);
        for (int i = 0; i < balls; ++i)
            pool[i] = i + 1;
        std::shuffle(pool.begin(), pool.end(), random);
        std::vector<std::int32_t> x(pool.begin(), pool.begin() + k);
        std::sort(x.begin(), x.end());

        // One space for each ball count and size: making one builds its tables.
        auto& space = spaces[{balls, k}];
        if (!space)
            space = exact::CombinationSpace::Make(balls, k);
        if (CombinationIndex(x, balls) != static_cast<std::int64_t>(space->Index(x, {}))) {
            ADD_FAILURE() << "balls " << balls << ": " << ::testing::PrintToString(x);
            return;
        }
    }
}

TEST(CrossCheck, TheLastCombinationIsTheCount)
{
    for (std::int32_t balls = 7; balls <= 99; ++balls) {
        for (std::int32_t k = 2; k <= 7; ++k) {
            std::vector<std::int32_t> last(k);
            for (std::int32_t i = 0; i < k; ++i)
                last[i] = balls - k + 1 + i;
            EXPECT_EQ(CombinationIndex(last, balls), static_cast<std::int64_t>(*exact::CheckedBinomial(balls, k)))
                << "balls " << balls << ", k " << k;
        }
    }
}

TEST(CrossCheck, BinomialIsExactInTheRangeTheWindowUses)
{
    for (std::int32_t n = 0; n <= 7; ++n)
        for (std::int32_t a = 0; a <= 99; ++a)
            ASSERT_EQ(Binomial(n, a), static_cast<std::int64_t>(*exact::CheckedBinomial(a, n))) << "C(" << a << ", " << n << ")";
}

TEST(CrossCheck, BinomialFailsExactlyWhereTheValueLeavesSixtyFourBits)
{
    constexpr Exact kInt64Max = std::numeric_limits<std::int64_t>::max();
    for (std::int32_t n = 3; n <= 66; ++n) {
        // The largest a whose C(a, n) still fits, found by bisection.
        std::int64_t low = n, high = std::numeric_limits<std::int32_t>::max();
        while (low < high) {
            const std::int64_t middle = low + (high - low + 1) / 2;
            const auto value = exact::CheckedBinomial(middle, n);
            if (value && *value <= kInt64Max)
                low = middle;
            else
                high = middle - 1;
        }
        for (std::int64_t a = std::max<std::int64_t>(n, low - 40); a <= low + 40; ++a) {
            if (a > std::numeric_limits<std::int32_t>::max())
                break;
            const std::int64_t result = Binomial(n, static_cast<std::int32_t>(a));
            const auto reference = exact::CheckedBinomial(a, n);
            const bool fits = reference && *reference <= kInt64Max;
            ASSERT_EQ(result == -1, !fits) << "C(" << a << ", " << n << ")";
            if (fits) {
                // Rounded products: near 2^63 within a few parts in 2^53.
                const long double relative = (static_cast<long double>(result) - static_cast<long double>(*reference))
                                             / static_cast<long double>(*reference);
                EXPECT_LT(relative < 0 ? -relative : relative, 1e-14L) << "C(" << a << ", " << n << ")";
            }
        }
    }
}
