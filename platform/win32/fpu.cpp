#include "fpu.h"

unsigned short X87ControlWord()
{
    unsigned short word = 0;
    __asm__ __volatile__("fnstcw %0" : "=m"(word));
    return word;
}

void SetX87ControlWord(unsigned short word)
{
    __asm__ __volatile__("fldcw %0" : : "m"(word));
}

void UseX87ExtendedPrecision()
{
    const unsigned short word = X87ControlWord();
    SetX87ControlWord(static_cast<unsigned short>(
        (word & ~(kX87PrecisionMask | kX87RoundingMask)) | kX87Precision64 | kX87RoundToNearest));
}
