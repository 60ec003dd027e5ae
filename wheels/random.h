#pragma once

// The search's own generator, so that a seed gives the same moves with any
// compiler and standard library: xoshiro256** (Blackman and Vigna), its
// state filled from the seed by splitmix64. Integers only.

#include <cstdint>

namespace wheels {

class WheelRandom {
public:
    explicit WheelRandom(std::uint64_t seed)
    {
        for (std::uint64_t& word : state_) {
            seed += 0x9e3779b97f4a7c15ULL;
            std::uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
            z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
            word = z ^ (z >> 31);
        }
    }

    std::uint64_t Next()
    {
        const std::uint64_t result = Rotate(state_[1] * 5, 7) * 9;
        const std::uint64_t shifted = state_[1] << 17;
        state_[2] ^= state_[0];
        state_[3] ^= state_[1];
        state_[1] ^= state_[2];
        state_[0] ^= state_[3];
        state_[2] ^= shifted;
        state_[3] = Rotate(state_[3], 45);
        return result;
    }
    // 32 random bits, for comparing with a probability in 2^-32 steps.
    std::uint32_t Fraction() { return static_cast<std::uint32_t>(Next() >> 32); }
    // Below n, n from 1 to 2^32: the high half of a product, which is as
    // even as a search needs.
    std::uint32_t Below(std::uint64_t n) { return static_cast<std::uint32_t>((Next() >> 32) * n >> 32); }

private:
    static std::uint64_t Rotate(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    std::uint64_t state_[4];
};

} // namespace wheels
