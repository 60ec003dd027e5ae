#pragma once

// Decimal text of 128-bit counts, which the standard library neither prints
// nor parses.

#include "combinatorics.h"

#include <optional>
#include <string>
#include <string_view>

namespace exact {

// The longest decimal a Count takes: 2^128 - 1 has 39 digits.
inline constexpr std::size_t kMaxCountDigits = 39;

// Writes the digits of value at out, which has room for kMaxCountDigits, and
// returns the end of what it wrote.
char* WriteDecimal(Count value, char* out);

std::string ToDecimal(Count value);

// The value of a string of decimal digits; nullopt when it is empty, holds
// anything else, or does not fit in 128 bits.
std::optional<Count> ParseDecimal(std::string_view digits);

} // namespace exact
