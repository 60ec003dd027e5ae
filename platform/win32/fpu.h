#pragma once

// The x87 unit's control word. Binomial needs a 64-bit significand and
// rounding to nearest; a Windows C runtime, or a thread made by the system,
// may leave 53 bits.
unsigned short X87ControlWord();
void SetX87ControlWord(unsigned short word);

// Sets a 64-bit significand and rounding to nearest, keeping the exception masks.
void UseX87ExtendedPrecision();

constexpr unsigned short kX87PrecisionMask = 0x0300;
constexpr unsigned short kX87Precision64 = 0x0300;
constexpr unsigned short kX87Precision53 = 0x0200;
constexpr unsigned short kX87RoundingMask = 0x0C00;
constexpr unsigned short kX87RoundToNearest = 0x0000;
