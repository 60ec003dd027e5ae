#pragma once

// The combination spaces of one ball count, built on first use for each
// size, a few kept at a time: most files have one size, and a table is cheap
// to build again.

#include "combinatorics.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class SpaceCache {
public:
    static constexpr std::size_t kKept = 8;

    explicit SpaceCache(std::int32_t balls) : balls_(balls) {}

    // Null when the count of combinations does not fit in 128 bits.
    const exact::CombinationSpace* Get(std::int32_t size)
    {
        if (!spaces_.empty() && spaces_.back().size() == size)
            return &spaces_.back();
        return Find(size);
    }

private:
    const exact::CombinationSpace* Find(std::int32_t size);

    std::int32_t balls_;
    std::vector<exact::CombinationSpace> spaces_; // the newest last
};
