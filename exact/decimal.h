#pragma once

// Decimal text of 128-bit counts, which the standard library neither prints
// nor parses.

#include "combinatorics.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace exact {

// The longest decimal a Count takes: 2^128 - 1 has 39 digits.
inline constexpr std::size_t kMaxCountDigits = 39;

namespace detail {

// "00" to "99".
inline constexpr std::array<char, 200> kPairs = [] {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
        pairs[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

// 0, then 10^d: the smallest value of d + 1 digits.
inline constexpr std::array<std::uint64_t, 20> kLeastWithMoreDigits = [] {
    std::array<std::uint64_t, 20> powers{};
    std::uint64_t power = 1;
    for (std::size_t d = 1; d < powers.size(); ++d)
        powers[d] = power *= 10;
    return powers;
}();

// Up to eight digits, the usual size of an index: four independent pairs
// rather than a chain of divisions, put together in a register and stored
// at once (pieced together in memory, they would stall the load that reads
// them back). Writes eight bytes whatever the digits: out must have room.
inline char* WriteEightDigits(std::uint32_t value, unsigned digits, char* out)
{
    const std::uint32_t high = value / 10000, low = value % 10000;
    const std::uint32_t pairs[4] = {high / 100, high % 100, low / 100, low % 100};
    if constexpr (std::endian::native == std::endian::little) {
        std::uint64_t text = 0;
        for (int i = 0; i < 4; ++i) {
            std::uint16_t pair;
            std::memcpy(&pair, kPairs.data() + 2 * pairs[i], 2);
            text |= std::uint64_t(pair) << (16 * i);
        }
        text >>= 8 * (8 - digits); // the first digit into the lowest byte
        std::memcpy(out, &text, 8);
    } else {
        char text[16] = {};
        for (int i = 0; i < 4; ++i)
            std::memcpy(text + 8 + 2 * i, kPairs.data() + 2 * pairs[i], 2);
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
        std::memcpy(at, detail::kPairs.data() + 2 * (value % 100), 2);
        value /= 100;
    }
    if (value >= 10) {
        at -= 2;
        std::memcpy(at, detail::kPairs.data() + 2 * value, 2);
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

// The value of a string of decimal digits; nullopt when it is empty, holds
// anything else, or does not fit in 128 bits.
std::optional<Count> ParseDecimal(std::string_view digits);

} // namespace exact
