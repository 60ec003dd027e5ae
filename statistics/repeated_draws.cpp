#include "repeated_draws.h"

#include <boost/math/distributions/poisson.hpp>

#include <algorithm>
#include <vector>

namespace statistics {

double PoissonUpperTail(std::uint64_t observed, double mean)
{
    if (observed == 0)
        return 1;
    // P(X > observed - 1).
    return boost::math::cdf(boost::math::complement(boost::math::poisson_distribution<double>(mean),
                                                    static_cast<double>(observed - 1)));
}

std::optional<RepeatedDrawsResult> RepeatedDraws(std::span<const exact::Count> indexes, exact::Count count)
{
    if (indexes.size() < 2)
        return std::nullopt;
    std::vector<exact::Count> sorted(indexes.begin(), indexes.end());
    std::sort(sorted.begin(), sorted.end());
    RepeatedDrawsResult result;
    // A run of r equal indexes adds r - 1 pairs at each step: 1 + 2 + ... + (r - 1).
    std::uint64_t run = 1;
    for (std::size_t i = 1; i < sorted.size(); ++i) {
        run = sorted[i] == sorted[i - 1] ? run + 1 : 1;
        result.observed += run - 1;
    }
    const auto n = static_cast<double>(indexes.size());
    result.expected = n * (n - 1) / 2 / static_cast<double>(count);
    result.p = PoissonUpperTail(result.observed, result.expected);
    return result;
}

} // namespace statistics
