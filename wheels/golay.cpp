#include "golay.h"

#include <bit>

namespace wheels {

namespace {

// The remainder of a polynomial over GF(2) (bit i: the coefficient of x^i)
// divided by another.
std::uint64_t Remainder(std::uint64_t dividend, std::uint64_t divisor)
{
    const int degree = 63 - std::countl_zero(divisor);
    for (int top = 63 - std::countl_zero(dividend); dividend != 0 && top >= degree;
         top = 63 - std::countl_zero(dividend))
        dividend ^= divisor << (top - degree);
    return dividend;
}

// The first factor of degree 11 of x^23 - 1 = x^23 + 1, by trying them all;
// x^23 + 1 = (x + 1) g(x) g*(x), with g and its reverse g* the two.
std::uint64_t Generator()
{
    const std::uint64_t x23 = (std::uint64_t(1) << 23) | 1;
    for (std::uint64_t middle = 0; middle < (1u << 10); ++middle) {
        const std::uint64_t candidate = (std::uint64_t(1) << 11) | (middle << 1) | 1;
        if (Remainder(x23, candidate) == 0)
            return candidate;
    }
    return 0; // never: x^23 + 1 has such factors
}

} // namespace

std::vector<std::uint32_t> GolayCodewords()
{
    const std::uint64_t generator = Generator();
    // The rows g(x) x^i, i = 0..11, span the cyclic code of dimension 12.
    std::vector<std::uint32_t> words;
    for (std::uint32_t combination = 0; combination < (1u << 12); ++combination) {
        std::uint32_t word = 0;
        for (int i = 0; i < 12; ++i)
            if (combination >> i & 1)
                word ^= static_cast<std::uint32_t>(generator << i);
        if (std::popcount(word) % 2 == 1)
            word |= std::uint32_t(1) << 23;
        words.push_back(word);
    }
    return words;
}

std::vector<std::uint32_t> GolayOctads()
{
    std::vector<std::uint32_t> octads;
    for (const std::uint32_t word : GolayCodewords())
        if (std::popcount(word) == 8)
            octads.push_back(word);
    return octads;
}

} // namespace wheels
