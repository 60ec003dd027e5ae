#pragma once

// What one significance test gives.

#include <cstdint>

namespace statistics {

struct TestResult {
    double statistic = 0;
    double df = 0; // degrees of freedom, where the test has them
    double p = 1;  // the probability of a statistic at least this large under a fair draw
};

} // namespace statistics
