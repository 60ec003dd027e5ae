// The arithmetic against independent exact references, over whole ranges.
#include "uniVemtaro.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <algorithm>
#include <vector>

namespace {

using Exact = unsigned __int128;

// Pascal's triangle, exact: C(a, n) for 0 <= a <= 99 and 0 <= n <= 7.
class PascalTable {
public:
    PascalTable()
    {
        for (int a = 0; a <= kMaxSet; ++a) {
            table_[a][0] = 1;
            for (int n = 1; n <= kMaxSubset; ++n)
                table_[a][n] = a == 0 ? 0 : table_[a - 1][n - 1] + table_[a - 1][n];
        }
    }
    Exact operator()(int n, int a) const { return a < 0 ? 0 : table_[a][n]; }

    static constexpr int kMaxSet = 99;
    static constexpr int kMaxSubset = 7;

private:
    std::array<std::array<Exact, kMaxSubset + 1>, kMaxSet + 1> table_{};
};

const PascalTable& Pascal()
{
    static const PascalTable table;
    return table;
}

// The rank of a combination from 1, counted the other way round from the
// program: 1 plus the combinations that come before it.
std::int64_t ExactRank(const std::vector<std::int32_t>& x, int N)
{
    const int k = static_cast<int>(x.size());
    Exact before = 0;
    int previous = 0;
    for (int i = 0; i < k; ++i) {
        // Smaller numbers v in place i, after the same first i numbers.
        for (int v = previous + 1; v < x[i]; ++v)
            before += Pascal()(k - i - 1, N - v);
        previous = x[i];
    }
    return static_cast<std::int64_t>(before + 1);
}

bool NextCombination(std::vector<std::int32_t>& c, std::int32_t n)
{
    const auto k = static_cast<std::int32_t>(c.size());
    std::int32_t i = k - 1;
    while (i >= 0 && c[i] == n - k + 1 + i)
        --i;
    if (i < 0)
        return false;
    ++c[i];
    for (std::int32_t j = i + 1; j < k; ++j)
        c[j] = c[j - 1] + 1;
    return true;
}

} // namespace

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
        }
    }
}

TEST(CrossCheck, RandomCombinationsMatchTheExactRank)
{
    std::mt19937 random(20261215);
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

        if (CombinationIndex(x, balls) != ExactRank(x, balls)) {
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
            EXPECT_EQ(CombinationIndex(last, balls), static_cast<std::int64_t>(Pascal()(k, balls)))
                << "balls " << balls << ", k " << k;
        }
    }
}

TEST(CrossCheck, BinomialIsExactInTheRangeTheWindowUses)
{
    for (std::int32_t n = 0; n <= 7; ++n)
        for (std::int32_t a = 0; a <= 99; ++a)
            ASSERT_EQ(Binomial(n, a), static_cast<std::int64_t>(Pascal()(n, a))) << "C(" << a << ", " << n << ")";
}

namespace {

// C(a, n) exactly, or nullopt once it passes 2^96 (far beyond 64 bits; one
// more factor below 2^31 still fits in 128).
std::optional<Exact> ExactBinomial(std::int64_t n, std::int64_t a)
{
    constexpr Exact kCap = Exact(1) << 96;
    Exact value = 1;
    // C(a, j) = C(a, j - 1) * (a - j + 1) / j, exact at every step.
    for (std::int64_t j = 1; j <= n; ++j) {
        value = value * static_cast<Exact>(a - j + 1) / static_cast<Exact>(j);
        if (value > kCap)
            return std::nullopt;
    }
    return value;
}

} // namespace

TEST(CrossCheck, BinomialFailsExactlyWhereTheValueLeavesSixtyFourBits)
{
    constexpr Exact kInt64Max = std::numeric_limits<std::int64_t>::max();
    for (std::int32_t n = 3; n <= 66; ++n) {
        // The largest a whose C(a, n) still fits, found by bisection.
        std::int64_t low = n, high = std::numeric_limits<std::int32_t>::max();
        while (low < high) {
            const std::int64_t middle = low + (high - low + 1) / 2;
            const auto value = ExactBinomial(n, middle);
            if (value && *value <= kInt64Max)
                low = middle;
            else
                high = middle - 1;
        }
        for (std::int64_t a = std::max<std::int64_t>(n, low - 40); a <= low + 40; ++a) {
            if (a > std::numeric_limits<std::int32_t>::max())
                break;
            const std::int64_t result = Binomial(n, static_cast<std::int32_t>(a));
            const auto exact = ExactBinomial(n, a);
            const bool fits = exact && *exact <= kInt64Max;
            ASSERT_EQ(result == -1, !fits) << "C(" << a << ", " << n << ")";
            if (fits) {
                // Rounded products: near 2^63 within a few parts in 2^53.
                const long double relative = (static_cast<long double>(result) - static_cast<long double>(*exact))
                                             / static_cast<long double>(*exact);
                EXPECT_LT(relative < 0 ? -relative : relative, 1e-14L) << "C(" << a << ", " << n << ")";
            }
        }
    }
}
