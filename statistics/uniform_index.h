#pragma once

// A uniform index below any 128-bit count, from a source of random 64-bit
// words: the fewest bits that can hold count - 1, drawn again whenever they
// reach the count, so that no index is more likely than another (a
// remainder would favour the low ones). Fewer than two draws on average.

#include "combinatorics.h"

#include <concepts>
#include <cstdint>

namespace statistics {

// A source of uniform random 64-bit words, such as std::mt19937_64.
template <class Source>
concept WordSource = requires(Source& source) {
    { source() } -> std::convertible_to<std::uint64_t>;
};

// The bits a number below `bound` needs: 0 for a bound of 1.
inline unsigned BitsBelow(exact::Count bound)
{
    const exact::Count largest = bound - 1;
    const auto high = static_cast<std::uint64_t>(largest >> 64);
    if (high != 0)
        return 128 - static_cast<unsigned>(__builtin_clzll(high));
    const auto low = static_cast<std::uint64_t>(largest);
    return low == 0 ? 0 : 64 - static_cast<unsigned>(__builtin_clzll(low));
}

// Uniform in 0..bound - 1, for a bound of at least 1. The low word is drawn
// first, then the high one where the bound needs it.
template <WordSource Source>
exact::Count UniformBelow(exact::Count bound, Source& source)
{
    const unsigned bits = BitsBelow(bound);
    if (bits == 0)
        return 0;
    const exact::Count mask = bits == 128 ? exact::kCountMax : (exact::Count(1) << bits) - 1;
    for (;;) {
        exact::Count value = static_cast<std::uint64_t>(source());
        if (bits > 64)
            value |= exact::Count(static_cast<std::uint64_t>(source())) << 64;
        value &= mask;
        if (value < bound)
            return value;
    }
}

} // namespace statistics
