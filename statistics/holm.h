#pragma once

// Holm's adjustment of p-values for the number of tests made: with many
// tests, one small p-value is no surprise.

#include <span>
#include <vector>

namespace statistics {

// The adjusted p-values, in the order given: the i-th smallest p (from 1)
// times (m - i + 1), never below the one before it in that order, at most 1.
std::vector<double> HolmAdjusted(std::span<const double> p);

} // namespace statistics
