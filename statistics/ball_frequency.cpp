#include "ball_frequency.h"

#include "chi_square.h"

namespace statistics {

double ExpectedBallCount(const Pool& pool, std::uint64_t draws)
{
    return static_cast<double>(draws) * pool.size / pool.balls;
}

std::optional<TestResult> BallFrequency(const Pool& pool, std::span<const std::uint64_t> counts, std::uint64_t draws)
{
    if (draws == 0 || pool.size >= pool.balls || counts.size() != static_cast<std::size_t>(pool.balls))
        return std::nullopt;
    const double expected = ExpectedBallCount(pool, draws);
    double pearson = 0;
    for (const std::uint64_t count : counts) {
        const double difference = static_cast<double>(count) - expected;
        pearson += difference * difference / expected;
    }
    const double corrected = pearson * (pool.balls - 1) / (pool.balls - pool.size);
    const double df = pool.balls - 1;
    return TestResult{corrected, df, ChiSquareUpperTail(corrected, df)};
}

} // namespace statistics
