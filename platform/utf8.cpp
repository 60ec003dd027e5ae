#include "utf8.h"

namespace utf8 {

namespace {

bool IsContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

} // namespace

std::size_t SequenceLength(std::string_view bytes)
{
    if (bytes.empty())
        return 0;
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = at(0);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF; // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0; // no overlong forms
        if (lead == 0xED)
            high = 0x9F; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        if (lead == 0xF4)
            high = 0x8F; // nothing above U+10FFFF
    }
    if (length == 0 || bytes.size() < length || at(1) < low || at(1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (!IsContinuation(at(i)))
            return 0;
    return length;
}

char32_t Decode(std::string_view bytes, std::size_t& pos)
{
    const std::size_t length = SequenceLength(bytes.substr(pos));
    if (length == 0) {
        ++pos;
        return kReplacement;
    }
    const auto byte = [&](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(bytes[pos + i])); };
    static constexpr char32_t kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    char32_t point = byte(0) & kLeadBits[length];
    for (std::size_t i = 1; i < length; ++i)
        point = point << 6 | (byte(i) & 0x3F);
    pos += length;
    return point;
}

std::size_t Encode(char32_t point, char* into)
{
    const auto put = [](char32_t bits) { return static_cast<char>(bits); };
    if (point < 0x80) {
        into[0] = put(point);
        return 1;
    }
    if (point < 0x800) {
        into[0] = put(0xC0 | point >> 6);
        into[1] = put(0x80 | (point & 0x3F));
        return 2;
    }
    if (point < 0x10000) {
        into[0] = put(0xE0 | point >> 12);
        into[1] = put(0x80 | (point >> 6 & 0x3F));
        into[2] = put(0x80 | (point & 0x3F));
        return 3;
    }
    into[0] = put(0xF0 | point >> 18);
    into[1] = put(0x80 | (point >> 12 & 0x3F));
    into[2] = put(0x80 | (point >> 6 & 0x3F));
    into[3] = put(0x80 | (point & 0x3F));
    return 4;
}

void Append(std::string& out, char32_t point)
{
    char bytes[kLongestSequence];
    out.append(bytes, Encode(point, bytes));
}

bool IsValidBeyondAscii(std::string_view bytes)
{
    for (std::size_t pos = 0; pos < bytes.size();) {
        const std::size_t length = SequenceLength(bytes.substr(pos));
        if (length == 0)
            return false;
        pos += length;
    }
    return true;
}

std::string Valid(std::string_view bytes)
{
    if (IsValid(bytes))
        return std::string(bytes);
    std::string out;
    out.reserve(bytes.size() + 8);
    for (std::size_t pos = 0; pos < bytes.size();)
        Append(out, Decode(bytes, pos));
    return out;
}

} // namespace utf8
