#pragma once

// Decimal text of 128-bit counts, which the standard library does not print.

#include "combinatorics.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

namespace exact {

// The longest decimal a Count takes: 2^128 - 1 has 39 digits.
inline constexpr std::size_t kMaxCountDigits = 39;

// "00" to "99", for writing two digits at a time.
inline constexpr std::array<char, 200> kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
        pairs[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

namespace detail {

// 0, then 10^d: the smallest value of d + 1 digits.
inline constexpr std::array<std::uint64_t, 20> kLeastWithMoreDigits = [] {
    std::array<std::uint64_t, 20> powers{};
    std::uint64_t power = 1;
    for (std::size_t d = 1; d < powers.size(); ++d)
        powers[d] = power *= 10;
    return powers;
}();

// Up to eight digits, the usual size of an index, at once: split into two
// groups of four in the halves of a word, each into two pairs, each pair
// into its two digits, every split by a multiplication (a division by a
// constant), with the lanes far enough apart that no carry crosses them.
// Stored at once, the first digit in the lowest byte; writes eight bytes
// whatever the digits: out must have room.
inline char* WriteEightDigits(std::uint32_t value, unsigned digits, char* out)
{
    if constexpr (std::endian::native == std::endian::little) {
        const std::uint64_t fours = value / 10000 | std::uint64_t(value % 10000) << 32;
        const std::uint64_t hundreds = ((fours * 10486) >> 20) & 0x0000007F0000007F; // below 10000, / 100
        const std::uint64_t pairs = hundreds | (fours - hundreds * 100) << 16;
        const std::uint64_t tens = ((pairs * 103) >> 10) & 0x000F000F000F000F; // below 179, / 10
        std::uint64_t text = (tens | (pairs - tens * 10) << 8) + 0x3030303030303030;
        text >>= 8 * (8 - digits); // without the leading zeros
        std::memcpy(out, &text, 8);
    } else {
        const std::uint32_t high = value / 10000, low = value % 10000;
        const std::uint32_t pairs[4] = {high / 100, high % 100, low / 100, low % 100};
        char text[16] = {};
        for (int i = 0; i < 4; ++i)
            std::memcpy(text + 8 + 2 * i, kDigitPairs.data() + 2 * pairs[i], 2);
        std::memcpy(out, text + 16 - digits, digits);
    }
    return out + digits;
}

} // namespace detail

// Writes the digits of a 64-bit value at out, which has room for 20 bytes
// (it may use them all), and returns the end of the digits. Inline, and
// faster than std::to_chars: a batch writes one or more per line.
inline char* WriteDecimal64(std::uint64_t value, char* out)
{
    // The digit count from the bit length: log10(2) is about 1233 / 4096.
    const auto estimate = (static_cast<unsigned>(std::bit_width(value | 1)) * 1233) >> 12;
    const unsigned digits = estimate + (value >= detail::kLeastWithMoreDigits[estimate] ? 1 : 0);
    if (digits <= 8)
        return detail::WriteEightDigits(static_cast<std::uint32_t>(value), digits, out);
    char* end = out + digits;
    char* at = end;
    while (value >= 100) {
        at -= 2;
        std::memcpy(at, kDigitPairs.data() + 2 * (value % 100), 2);
        value /= 100;
    }
    if (value >= 10) {
        at -= 2;
        std::memcpy(at, kDigitPairs.data() + 2 * value, 2);
    } else {
        *--at = static_cast<char>('0' + value);
    }
    return end;
}

// WriteDecimal beyond 64 bits.
char* WriteWideDecimal(Count value, char* out);

// The same for a Count, with room for kMaxCountDigits bytes at out.
inline char* WriteDecimal(Count value, char* out)
{
    if (value <= ~std::uint64_t(0))
        return WriteDecimal64(static_cast<std::uint64_t>(value), out);
    return WriteWideDecimal(value, out);
}

std::string ToDecimal(Count value);

} // namespace exact
