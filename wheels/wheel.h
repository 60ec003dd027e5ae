#pragma once

// A wheel: tickets of `ticketSize` numbers over the player's `numbers`
// numbers, and the guarantee it is meant to give.

#include "number_set.h"

#include <vector>

namespace wheels {

// "t if m": whenever m of the drawn numbers are among the player's, at
// least one ticket holds t of those m.
struct Guarantee {
    int t = 0;
    int m = 0;
};

struct Wheel {
    int numbers = 0;    // v: positions 0..v-1
    int ticketSize = 0; // k
    std::vector<Mask> tickets;
};

// The tickets sorted in lexicographic order of their positions, each once.
void Normalize(Wheel& wheel);

} // namespace wheels
