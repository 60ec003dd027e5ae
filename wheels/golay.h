#pragma once

// The extended binary Golay code, made from its definition: the cyclic code
// of length 23 whose generator is a factor of degree 11 of x^23 - 1 over
// GF(2), each word extended by a parity bit to length 24.

#include <cstdint>
#include <vector>

namespace wheels {

// The 4096 words, bit i for coordinate i (0..23).
std::vector<std::uint32_t> GolayCodewords();

// Its words of weight 8, the octads: 759 of them.
std::vector<std::uint32_t> GolayOctads();

} // namespace wheels
