#pragma once

// A wheel's numbers as bits: the player's v numbers are positions 0..v-1,
// in ascending order of the numbers, and a ticket or a draw is the mask of
// its positions. Lexicographic order of the numbers is then lexicographic
// order of the positions.

#include <bit>
#include <cstdint>
#include <span>
#include <vector>

namespace wheels {

using Mask = std::uint64_t;

// A mask holds at most this many positions.
inline constexpr int kMostNumbers = 64;

inline int CountOf(Mask mask) { return std::popcount(mask); }
inline int LowestOf(Mask mask) { return std::countr_zero(mask); }
inline Mask Bit(int position) { return Mask(1) << position; }
// Positions low..high - 1; empty when high <= low.
inline Mask Span(int low, int high)
{
    if (high <= low)
        return 0;
    const Mask upTo = high >= kMostNumbers ? ~Mask(0) : Bit(high) - 1;
    return upTo & ~(Bit(low) - 1);
}

Mask MaskOf(std::span<const int> positions);
std::vector<int> PositionsOf(Mask mask);

// C(n, r) for n up to kMostNumbers, from the exact library; every one fits
// in 64 bits.
std::uint64_t Choose(int n, int r);

} // namespace wheels
