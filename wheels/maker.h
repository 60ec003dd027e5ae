#pragma once

// Makes a small wheel for given sizes and guarantee: from a construction
// where one fits, improved by the search where the search can hold the
// m-subsets, or by the search alone; and certifies it before handing it on.

#include "annealer.h"
#include "certificate.h"
#include "wheel.h"

#include <cstdint>
#include <optional>
#include <string>

namespace wheels {

struct MakeRequest {
    int v = 0;
    int k = 0;
    Guarantee guarantee;
    std::uint64_t seed = 1;
    SearchLimits limits; // `enough` is set here from the bounds
    unsigned threads = 0; // for the certificate
};

struct Made {
    // Certified: every m-subset checked. Empty when nothing was found, or
    // (which would be a fault) when what was found failed its check.
    std::optional<Wheel> wheel;
    Certificate certificate;  // of the wheel
    std::string method;       // how it was made, for people
    bool searched = false;    // whether the search ran, and then:
    SearchResult search;
    bool failedCheck = false; // a wheel was made and the check refused it
};

// Needs 1 <= t <= m <= v <= kMostNumbers and t <= k <= v.
Made MakeWheel(const MakeRequest& request);

} // namespace wheels
