#include "decimal.h"

#include <cstdint>
#include <cstring>
#include <limits>

namespace exact {

namespace {

constexpr std::uint64_t kTenToNineteen = 10000000000000000000ULL;

// Exactly 19 digits, with leading zeros.
char* WriteNineteenDigits(std::uint64_t value, char* out)
{
    for (int i = 18; i >= 0; --i) {
        out[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    return out + 19;
}

} // namespace

char* WriteWideDecimal(Count value, char* out)
{
    // Up to three groups of 19 digits from 64-bit words.
    const auto lowest = static_cast<std::uint64_t>(value % kTenToNineteen);
    value /= kTenToNineteen;
    if (value <= std::numeric_limits<std::uint64_t>::max()) {
        out = WriteDecimal64(static_cast<std::uint64_t>(value), out);
    } else {
        const auto middle = static_cast<std::uint64_t>(value % kTenToNineteen);
        out = WriteDecimal64(static_cast<std::uint64_t>(value / kTenToNineteen), out);
        out = WriteNineteenDigits(middle, out);
    }
    return WriteNineteenDigits(lowest, out);
}

std::string ToDecimal(Count value)
{
    char digits[kMaxCountDigits];
    return std::string(digits, WriteDecimal(value, digits));
}

} // namespace exact
