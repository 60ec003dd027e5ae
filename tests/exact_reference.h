#pragma once

// What only the tests ask of the exact arithmetic: whether numbers are a
// combination of a space, the index of numbers in one call, every
// combination in turn, and a count read back from its decimal text.

#include "combinatorics.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace exact {

// `size` numbers, strictly ascending, within 1..balls.
inline bool IsCombination(const CombinationSpace& space, std::span<const std::int32_t> numbers)
{
    if (numbers.size() != static_cast<std::size_t>(space.size()) || numbers.front() < 1 || numbers.back() > space.balls())
        return false;
    for (std::size_t i = 1; i < numbers.size(); ++i)
        if (numbers[i - 1] >= numbers[i])
            return false;
    return true;
}

// The index of numbers among the combinations of as many numbers from
// 1..balls; nullopt when they are not such a combination or their count does
// not fit in 128 bits. Builds a CombinationSpace for the one call.
inline std::optional<Count> IndexOf(std::span<const std::int32_t> numbers, std::int32_t balls, Convention convention = {})
{
    if (numbers.empty() || numbers.size() > static_cast<std::size_t>(kMaxBalls))
        return std::nullopt;
    const auto space = CombinationSpace::Make(balls, static_cast<std::int32_t>(numbers.size()));
    if (!space || !IsCombination(*space, numbers))
        return std::nullopt;
    return space->Index(numbers, convention);
}

// Steps to the next combination of numbers from 1..n in lexicographic order,
// by plain enumeration; false after the last one.
inline bool NextCombination(std::vector<std::int32_t>& combination, std::int32_t n)
{
    const auto k = static_cast<std::int32_t>(combination.size());
    std::int32_t i = k - 1;
    while (i >= 0 && combination[static_cast<std::size_t>(i)] == n - k + 1 + i)
        --i;
    if (i < 0)
        return false;
    ++combination[static_cast<std::size_t>(i)];
    for (std::int32_t j = i + 1; j < k; ++j)
        combination[static_cast<std::size_t>(j)] = combination[static_cast<std::size_t>(j - 1)] + 1;
    return true;
}

// The value of a string of decimal digits; nullopt when it is empty, holds
// anything else, or does not fit in 128 bits.
inline std::optional<Count> ParseDecimal(std::string_view digits)
{
    if (digits.empty())
        return std::nullopt;
    Count value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        const auto digit = static_cast<unsigned>(c - '0');
        if (value > (kCountMax - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

} // namespace exact
