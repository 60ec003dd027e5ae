#pragma once

// UTF-8, encoded and decoded by one set of rules for the whole program: the
// window's text at its edges, and the command line's input, messages and
// records. A byte that starts no well-formed sequence (an overlong form, a
// surrogate, a code point above U+10FFFF, a cut sequence) stands alone and
// becomes U+FFFD.

#include <cstddef>
#include <string>
#include <string_view>

namespace utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;
inline constexpr std::size_t kLongestSequence = 4;

// The length (1 to 4) of the well-formed sequence at the start of bytes, or
// 0 when its first byte starts none.
std::size_t SequenceLength(std::string_view bytes);
// The code point at pos, which moves past it: past one byte, for U+FFFD.
char32_t Decode(std::string_view bytes, std::size_t& pos);
// The code point's UTF-8 into at least kLongestSequence bytes; its length.
std::size_t Encode(char32_t point, char* into);
void Append(std::string& out, char32_t point);
// The bytes as valid UTF-8: each byte that starts no sequence as U+FFFD.
std::string Valid(std::string_view bytes);
bool IsValidBeyondAscii(std::string_view bytes);
// Inline for the common text, ASCII alone, which a record's file name and
// kept fields mostly are.
inline bool IsValid(std::string_view bytes)
{
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return IsValidBeyondAscii(bytes);
    return true;
}

} // namespace utf8
