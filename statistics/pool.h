#pragma once

// A pool of numbered balls from which each draw takes `size` without
// replacement, and a game of one or two such pools.

#include <cstdint>
#include <optional>

namespace statistics {

struct Pool {
    std::int32_t balls = 0; // numbered 1..balls
    std::int32_t size = 0;  // drawn each time, all different
};

struct Game {
    Pool main;
    std::optional<Pool> bonus;
};

} // namespace statistics
