#include "conversions.h"

namespace {

int DigitValue(QChar c, int base)
{
    const char16_t u = c.unicode();
    int value = -1;
    if (u >= u'0' && u <= u'9')
        value = u - u'0';
    else if (u >= u'a' && u <= u'f')
        value = u - u'a' + 10;
    else if (u >= u'A' && u <= u'F')
        value = u - u'A' + 10;
    return value < base ? value : -1;
}

// Length of the hexadecimal prefix at position pos, or 0 when there is none.
// A lone "0" is no prefix: it stays a decimal zero.
qsizetype HexPrefixLength(const QString& text, qsizetype pos)
{
    const qsizetype rest = text.size() - pos;
    if (rest >= 1 && (text[pos] == u'$' || text[pos] == u'x' || text[pos] == u'X'))
        return 1;
    if (rest >= 2 && text[pos] == u'0' && (text[pos + 1] == u'x' || text[pos + 1] == u'X'))
        return 2;
    return 0;
}

// Accumulates digits as a magnitude, failing once it passes the limit.
// The limit is at most 2^32, so 64 bits never overflow here.
bool ReadMagnitude(const QString& text, qsizetype pos, int base, std::uint64_t limit,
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

EConvertError::EConvertError(const QString& text)
    : std::runtime_error(QStringLiteral("'%1' is not a valid integer value").arg(text).toStdString())
{
}

std::int32_t StrToInt(const QString& text)
{
    qsizetype pos = 0;
    const bool negative = !text.isEmpty() && text[0] == u'-';
    if (!text.isEmpty() && (text[0] == u'-' || text[0] == u'+'))
        ++pos;

    std::uint64_t magnitude = 0;
    if (const qsizetype prefix = HexPrefixLength(text, pos)) {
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

QString IntToStr(std::int64_t value)
{
    return QString::number(static_cast<qlonglong>(value));
}
