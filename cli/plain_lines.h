#pragma once

// The fast way through the lines most inputs consist of: a few short
// numbers, ascending, with separators between them, each line ending in
// '\n'. A scan either reads such a line whole or gives up on it, and then
// the line goes the general way, which also explains what is wrong with it;
// so the two must agree on every line a scan accepts. The scans look for
// no end of the buffer but the '\n' that ends each line, so the caller
// passes only whole lines; and they read a few bytes ahead, which at the last
// line may be past the buffer (kReadsPast).

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace plain {

// A byte's digit, or what else it is.
enum : std::uint8_t { kSeparator = 10, kNewline = 11, kOther = 12 };

inline constexpr std::array<std::uint8_t, 256> kBytes = [] {
    std::array<std::uint8_t, 256> bytes{};
    bytes.fill(kOther);
    for (int digit = 0; digit < 10; ++digit)
        bytes[static_cast<std::size_t>('0' + digit)] = static_cast<std::uint8_t>(digit);
    for (const char c : {' ', '\t', ',', ';', '-', '\r'})
        bytes[static_cast<unsigned char>(c)] = kSeparator;
    bytes['\n'] = kNewline;
    return bytes;
}();

inline unsigned ByteAt(const char* at)
{
    return kBytes[static_cast<unsigned char>(*at)];
}

// The whole lines at the start of a buffer: up to its last '\n'.
inline std::string_view WholeLines(std::string_view buffer)
{
    const std::size_t last = buffer.rfind('\n');
    return last == std::string_view::npos ? std::string_view() : buffer.substr(0, last + 1);
}

// How far past the end of their buffer the scans may read: ScanCombination
// two bytes from a number's first digit, ScanIndex nine.
inline constexpr std::size_t kReadsPast = 8;

// A combination of numbers within 1..balls, strictly ascending, at least
// one and at most `room` of them, each handed to take(place, number) as it
// is read. Returns past the '\n', or null (and then take may have seen some
// of the line).
template <class Take>
inline const char* ScanNumbers(const char* at, std::int32_t balls, std::size_t room, std::size_t& count, Take&& take)
{
    count = 0;
    std::uint64_t last = 0;
    unsigned byte = ByteAt(at);
    while (byte == kSeparator)
        byte = ByteAt(++at);
    while (true) {
        if (byte > 9)
            return byte == kNewline && count > 0 ? at + 1 : nullptr;
        // One or two digits, and the byte after them, without a branch on
        // which: random ball numbers would mispredict it half the time.
        // (Arithmetic, since a compiler turns a conditional back into a branch.)
        const unsigned second = ByteAt(at + 1);
        const unsigned third = ByteAt(at + 2);
        const unsigned twoDigits = second < 10 ? 1 : 0;
        std::uint64_t value = byte + twoDigits * (byte * 9 + second);
        unsigned after = second + twoDigits * (third - second);
        at += 1 + twoDigits;
        for (int more = 0; after < 10; after = ByteAt(++at)) {
            if (++more > 3) // no ball count has more than five digits
                return nullptr;
            value = value * 10 + after;
        }
        // last < value <= balls, in one comparison.
        if (after == kOther || value - last - 1 >= static_cast<std::uint64_t>(balls) - last || count == room)
            return nullptr;
        last = value;
        take(count++, static_cast<std::int32_t>(value));
        byte = after;
        while (byte == kSeparator)
            byte = ByteAt(++at);
    }
}

// The same into numbers.
inline const char* ScanCombination(const char* at, std::int32_t balls, std::int32_t* numbers, std::size_t room,
                                   std::size_t& count)
{
    return ScanNumbers(at, balls, room, count, [numbers](std::size_t place, std::int32_t number) { numbers[place] = number; });
}

// Eight bytes from at as one word, the first in the lowest byte, whatever
// the machine's byte order.
inline std::uint64_t LoadEight(const char* at)
{
    std::uint64_t word = 0;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&word, at, sizeof word);
    } else {
        for (int i = 7; i >= 0; --i)
            word = (word << 8) | static_cast<unsigned char>(at[i]);
    }
    return word;
}

inline constexpr std::uint64_t kEachByte = 0x0101010101010101;
inline constexpr std::uint64_t kHighBits = 0x8080808080808080;

// The high bit of each byte of the word that is not an ASCII digit: as
// digits 0..9 the bytes are below 10, and adding 118 to their low seven bits
// reaches 128 exactly for those from 10 up, with no carry into the next byte.
inline std::uint64_t NonDigits(std::uint64_t word)
{
    const std::uint64_t x = word ^ (kEachByte * '0');
    return (((x & ~kHighBits) + kEachByte * (0x80 - 10)) | x) & kHighBits;
}

// The value of the first `length` (1 to 8) bytes of the word, all digits:
// moved up so that the missing ones are leading zeros, then combined in
// pairs, fours and eights by three multiplications.
inline std::uint64_t EightDigitsValue(std::uint64_t word, unsigned length)
{
    std::uint64_t digits = (word - kEachByte * '0') << (8 * (8 - length));
    digits = digits * 10 + (digits >> 8);
    constexpr std::uint64_t kLowBytes = 0x000000FF000000FF;
    return (((digits & kLowBytes) * (100 + (1000000ULL << 32)))
            + (((digits >> 16) & kLowBytes) * (1 + (10000ULL << 32))))
           >> 32;
}

// One index of up to 19 digits, between separators. Returns past the '\n',
// or null. Reads the nine bytes from the index's first digit.
inline const char* ScanIndex(const char* at, std::uint64_t& index)
{
    unsigned byte = ByteAt(at);
    while (byte == kSeparator) {
        if (*at == '-') // an index has no sign
            return nullptr;
        byte = ByteAt(++at);
    }
    if (byte > 9)
        return nullptr;
    // Up to eight digits, the usual case, with no branch on how many: the
    // processor would guess wrong on the length of every few indexes. With
    // no byte but digits among the eight, countr_zero gives 64, so 8.
    const std::uint64_t word = LoadEight(at);
    const auto length = static_cast<unsigned>(std::countr_zero(NonDigits(word))) / 8;
    byte = ByteAt(at + length);
    if (byte > 9) {
        index = EightDigitsValue(word, length);
        at += length;
    } else {
        // Nine digits or more: from the first again.
        index = 0;
        byte = ByteAt(at);
        for (int digits = 0; byte < 10; byte = ByteAt(++at)) {
            if (++digits > 19)
                return nullptr;
            index = index * 10 + byte;
        }
    }
    while (byte == kSeparator) {
        if (*at == '-')
            return nullptr;
        byte = ByteAt(++at);
    }
    return byte == kNewline ? at + 1 : nullptr;
}

} // namespace plain
