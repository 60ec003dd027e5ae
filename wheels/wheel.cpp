#include "wheel.h"

#include <algorithm>

namespace wheels {

namespace {

// Lexicographic order of the positions: the first position where two
// tickets differ decides, the lower one coming first.
bool LexicallyBefore(Mask a, Mask b)
{
    const Mask differ = a ^ b;
    return differ != 0 && (a & differ & (~differ + 1)) != 0;
}

} // namespace

void Normalize(Wheel& wheel)
{
    std::sort(wheel.tickets.begin(), wheel.tickets.end(), LexicallyBefore);
    wheel.tickets.erase(std::unique(wheel.tickets.begin(), wheel.tickets.end()), wheel.tickets.end());
}

} // namespace wheels
