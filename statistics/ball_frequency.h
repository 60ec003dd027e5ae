#pragma once

// Whether every ball of a pool comes up equally often. Each draw takes its
// balls without replacement, so the counts are not independent and the plain
// Pearson statistic is not chi-square distributed; multiplied by
// (N - 1) / (N - k) it is, on N - 1 degrees of freedom (Genest, Lockhart and
// Stephens, "chi-square and the lottery", The Statistician 51, 2002).

#include "pool.h"
#include "test_result.h"

#include <cstdint>
#include <optional>
#include <span>

namespace statistics {

// The count n·k/N that each ball has on average after `draws` draws.
double ExpectedBallCount(const Pool& pool, std::uint64_t draws);

// counts[b - 1]: the draws that held ball b. Nullopt when there is nothing
// to test: no draws, or a pool whose draws take every ball.
std::optional<TestResult> BallFrequency(const Pool& pool, std::span<const std::uint64_t> counts, std::uint64_t draws);

} // namespace statistics
