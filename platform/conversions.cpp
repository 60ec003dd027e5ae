#include "conversions.h"

namespace {

int DigitValue(char16_t c, int base)
{
    int value = -1;
    if (c >= u'0' && c <= u'9')
        value = c - u'0';
    else if (c >= u'a' && c <= u'f')
        value = c - u'a' + 10;
    else if (c >= u'A' && c <= u'F')
        value = c - u'A' + 10;
    return value < base ? value : -1;
}

// Length of the hexadecimal prefix at position pos, or 0 when there is none.
// A lone "0" is no prefix: it stays a decimal zero.
std::size_t HexPrefixLength(const String& text, std::size_t pos)
{
    const std::size_t rest = text.size() - pos;
    if (rest >= 1 && (text[pos] == u'$' || text[pos] == u'x' || text[pos] == u'X'))
        return 1;
    if (rest >= 2 && text[pos] == u'0' && (text[pos + 1] == u'x' || text[pos + 1] == u'X'))
        return 2;
    return 0;
}

// Accumulates digits as a magnitude, failing once it passes the limit.
// The limit is at most 2^32, so 64 bits never overflow here.
bool ReadMagnitude(const String& text, std::size_t pos, int base, std::uint64_t limit,
                   std::uint64_t& magnitude)
{
    if (pos >= text.size())
        return false;
    magnitude = 0;
    for (; pos < text.size(); ++pos) {
        const int digit = DigitValue(text[pos], base);
        if (digit < 0)
            return false;
        magnitude = magnitude * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
        if (magnitude > limit)
            return false;
    }
    return true;
}

} // namespace

EConvertError::EConvertError(const String& text)
    : std::runtime_error("'" + StringToUtf8(text) + "' is not a valid integer value")
{
}

std::int32_t StrToInt(const String& text)
{
    std::size_t pos = 0;
    const bool negative = !text.empty() && text[0] == u'-';
    if (!text.empty() && (text[0] == u'-' || text[0] == u'+'))
        ++pos;

    std::uint64_t magnitude = 0;
    if (const std::size_t prefix = HexPrefixLength(text, pos)) {
        if (!ReadMagnitude(text, pos + prefix, 16, 0xFFFFFFFFu, magnitude))
            throw EConvertError(text);
        // Hexadecimal is a 32-bit pattern; a sign negates it with wrap-around.
        std::uint32_t bits = static_cast<std::uint32_t>(magnitude);
        if (negative)
            bits = 0u - bits;
        return static_cast<std::int32_t>(bits);
    }

    const std::uint64_t limit = negative ? 0x80000000u : 0x7FFFFFFFu;
    if (!ReadMagnitude(text, pos, 10, limit, magnitude))
        throw EConvertError(text);
    const std::int64_t value = negative ? -static_cast<std::int64_t>(magnitude)
                                        : static_cast<std::int64_t>(magnitude);
    return static_cast<std::int32_t>(value);
}

String IntToStr(std::int64_t value)
{
    // Built from the magnitude as unsigned, so the smallest value needs no care.
    std::uint64_t magnitude = value < 0 ? 0u - static_cast<std::uint64_t>(value)
                                        : static_cast<std::uint64_t>(value);
    String digits;
    do {
        digits.insert(digits.begin(), static_cast<char16_t>(u'0' + magnitude % 10));
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0)
        digits.insert(digits.begin(), u'-');
    return digits;
}
