#pragma once

// How many numbers a fair draw shares with a given set of as many numbers:
// the hypergeometric distribution, C(k, m) C(N - k, k - m) / C(N, k).

#include "pool.h"

#include <vector>

namespace statistics {

// P(a draw of the pool shares exactly `shared` numbers with a set of pool.size numbers).
double SharedProbability(const Pool& pool, std::int32_t shared);
// The same for every count 0..pool.size, in that order.
std::vector<double> SharedProbabilities(const Pool& pool);

} // namespace statistics
