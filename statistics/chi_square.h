#pragma once

// The chi-square distribution's upper tail, shared by the tests that use it.

namespace statistics {

// P(X >= statistic) for X chi-square on df > 0 degrees of freedom.
double ChiSquareUpperTail(double statistic, double df);

} // namespace statistics
