#include "holm.h"

#include <algorithm>
#include <numeric>

namespace statistics {

std::vector<double> HolmAdjusted(std::span<const double> p)
{
    const std::size_t m = p.size();
    std::vector<std::size_t> order(m);
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::stable_sort(order.begin(), order.end(), [&p](std::size_t a, std::size_t b) { return p[a] < p[b]; });
    std::vector<double> adjusted(m);
    double floor = 0;
    for (std::size_t i = 0; i < m; ++i) {
        floor = std::max(floor, std::min(1.0, static_cast<double>(m - i) * p[order[i]]));
        adjusted[order[i]] = floor;
    }
    return adjusted;
}

} // namespace statistics
