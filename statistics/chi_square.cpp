#include "chi_square.h"

#include <boost/math/distributions/chi_squared.hpp>

namespace statistics {

double ChiSquareUpperTail(double statistic, double df)
{
    if (statistic <= 0)
        return 1;
    return boost::math::cdf(boost::math::complement(boost::math::chi_squared_distribution<double>(df), statistic));
}

} // namespace statistics
