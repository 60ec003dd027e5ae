#include "hypergeometric.h"

#include <boost/math/distributions/hypergeometric.hpp>

namespace statistics {

double SharedProbability(const Pool& pool, std::int32_t shared)
{
    if (shared < 0 || shared > pool.size || pool.size - shared > pool.balls - pool.size)
        return 0;
    const auto k = static_cast<unsigned>(pool.size);
    // Boost's order: the marked balls (the set), the sample (the draw), the population.
    const boost::math::hypergeometric_distribution<double> distribution(k, k, static_cast<unsigned>(pool.balls));
    return boost::math::pdf(distribution, static_cast<unsigned>(shared));
}

std::vector<double> SharedProbabilities(const Pool& pool)
{
    std::vector<double> probabilities;
    for (std::int32_t shared = 0; shared <= pool.size; ++shared)
        probabilities.push_back(SharedProbability(pool, shared));
    return probabilities;
}

} // namespace statistics
