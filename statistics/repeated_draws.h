#pragma once

// Whether whole draws come up again more often than chance has it: the
// pairs of equal draws (a draw seen r times makes C(r, 2) of them) against
// C(n, 2) / count, their expectation, with the Poisson upper tail.

#include "combinatorics.h"

#include <cstdint>
#include <optional>
#include <span>

namespace statistics {

struct RepeatedDrawsResult {
    std::uint64_t observed = 0; // pairs of equal draws
    double expected = 0;        // C(n, 2) / count
    double p = 1;               // P(Poisson(expected) >= observed)
};

// indexes: each draw's index among the count of the game's combinations,
// in any order. Nullopt with fewer than two draws: nothing can repeat.
std::optional<RepeatedDrawsResult> RepeatedDraws(std::span<const exact::Count> indexes, exact::Count count);

// P(X >= observed) for X Poisson with the given mean, above 0.
double PoissonUpperTail(std::uint64_t observed, double mean);

} // namespace statistics
