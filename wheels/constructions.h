#pragma once

// Wheels built from designs rather than searched for.

#include "wheel.h"

#include <optional>

namespace wheels {

// The Steiner system S(3,6,22) on positions 0..21: the octads of the
// extended Golay code through its last two coordinates, those two removed.
// Every 3 of the 22 numbers lie in exactly one of its 77 tickets.
Wheel SteinerS3622();

// "2 if m" with tickets of 6, for v up to 14 (m - 1): the numbers split into
// m - 1 parts, so that a draw of m has two numbers in one part, and each
// part's pairs covered by its own tickets: 7 for up to 14 numbers (the
// lines of the Fano plane, each point two numbers), or with the part in
// groups of three, one ticket for each two groups (1 for up to 6 numbers, 3
// for 9, 6 for 12). Parts of sizes that need the fewest tickets in all.
std::optional<Wheel> PairsInParts(int v, int m);

// "3 if 4" with tickets of 6 on 23 to 27 numbers: S(3,6,22) on the first
// 22 numbers covers every draw with 3 among them; a draw with 2 among the
// rest R (at most 5) and 2 among the 22 meets R and one of 21 of the 22,
// so the tickets R plus each of those 21 finish it. 98 tickets on 27.
std::optional<Wheel> SteinerAndRest(int v);

// The tickets of `part` over positions 0..part.numbers-1 moved to start at
// `offset`, in a wheel of v numbers.
Wheel Shifted(const Wheel& part, int offset, int v);

// The tickets of both, over the same numbers.
Wheel Joined(const Wheel& first, const Wheel& second);

} // namespace wheels
