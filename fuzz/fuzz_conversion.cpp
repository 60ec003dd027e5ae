// Feeds arbitrary text to the text-to-integer conversion and checks every
// result against a plain reading of the accepted syntax.
#include "conversions.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace {

int Digit(char16_t c, bool hexadecimal)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (!hexadecimal)
        return -1;
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

// Sign, optional prefix, digits; counts significant digits, then checks the
// range with 64-bit arithmetic.
std::optional<std::int32_t> Reference(const String& s)
{
    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-'))
        negative = s[i++] == u'-';
    bool hexadecimal = false;
    if (i < s.size() && (s[i] == u'$' || s[i] == u'x' || s[i] == u'X')) {
        hexadecimal = true;
        i += 1;
    } else if (i + 1 < s.size() && s[i] == u'0' && (s[i + 1] == u'x' || s[i + 1] == u'X')) {
        hexadecimal = true;
        i += 2;
    }
    if (i == s.size())
        return std::nullopt;

    std::int64_t value = 0;
    int significant = 0;
    for (; i < s.size(); ++i) {
        const int digit = Digit(s[i], hexadecimal);
        if (digit < 0)
            return std::nullopt;
        if (value != 0 || digit != 0)
            ++significant;
        if (significant > (hexadecimal ? 8 : 10))
            return std::nullopt;
        value = value * (hexadecimal ? 16 : 10) + digit;
    }
    if (hexadecimal) {
        const auto bits = static_cast<std::uint32_t>(value);
        return static_cast<std::int32_t>(negative ? 0u - bits : bits);
    }
    if (negative)
        value = -value;
    if (value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const String text = Utf8ToString(std::string_view(reinterpret_cast<const char*>(data), size));
    std::optional<std::int32_t> converted;
    try {
        converted = StrToInt(text);
    } catch (const EConvertError&) {
    }
    if (converted != Reference(text))
        std::abort();
    return 0;
}
