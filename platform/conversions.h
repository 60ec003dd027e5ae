#pragma once

#include "text.h"

#include <cstdint>
#include <stdexcept>

// Raised when a text is not an integer in the accepted syntax.
class EConvertError : public std::runtime_error {
public:
    explicit EConvertError(const String& text);
};

// Converts text to a signed 32-bit integer. Accepted: an optional "+" or "-",
// then either decimal digits whose value fits in 32 signed bits, or one of the
// prefixes "$", "x", "X", "0x", "0X" followed by hexadecimal digits whose value
// fits in 32 bits, taken in two's complement. Leading zeros are unlimited.
// Anything else raises EConvertError.
std::int32_t StrToInt(const String& text);

// Writes a signed 64-bit integer in plain decimal: a minus sign when negative,
// no grouping, no padding.
String IntToStr(std::int64_t value);
