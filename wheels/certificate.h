#pragma once

// The exact check of a wheel's guarantee: every m-subset of the numbers,
// in lexicographic order, against every ticket.

#include "wheel.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace wheels {

struct CheckOptions {
    // 0: as many as the machine has. The result does not depend on it.
    unsigned threads = 0;
    // Stop at the first m-subset not covered: then only `holds` and
    // `firstUncovered` mean anything.
    bool stopAtFirst = false;
};

struct Certificate {
    std::uint64_t checked = 0; // C(v, m)
    std::uint64_t covered = 0; // those with a ticket that holds t of them
    // The first m-subset, in lexicographic order, that no ticket meets in
    // t numbers.
    std::optional<Mask> firstUncovered;

    bool holds() const { return !firstUncovered.has_value(); }
};

// Needs 1 <= m <= v <= kMostNumbers and 0 <= t <= m.
Certificate Certify(const Wheel& wheel, Guarantee guarantee, const CheckOptions& options = {});

// The most numbers of `draw` that one ticket holds, and the first ticket
// that holds them (0 for a wheel without tickets).
struct Match {
    int numbers = 0;
    Mask ticket = 0;
};
Match BestMatch(const Wheel& wheel, Mask draw);

// For each m from 1 to min(k, v), at index m - 1: the largest t such that
// the wheel guarantees "t if m".
std::vector<int> GuaranteeTable(const Wheel& wheel, unsigned threads = 0);

} // namespace wheels
