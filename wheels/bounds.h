#pragma once

// What is known of the least size of a wheel: lower bounds any wheel must
// meet, and the best sizes found so far for a few well-studied cases.

#include "wheel.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace wheels {

enum class BoundKind {
    kSchoenheim, // m = t: L(v,k,t) = ceil(v/k ceil((v-1)/(k-1) ... ceil((v-t+1)/(k-t+1))))
    kCounting,   // m > t: the m-subsets over the most that one ticket can cover
};

struct LowerBound {
    std::uint64_t size;
    BoundKind kind;
};

// Nullopt when it would not fit in 64 bits. Needs 1 <= t <= m <= v <= kMostNumbers, t <= k <= v.
std::optional<LowerBound> LeastSize(int v, int k, Guarantee guarantee);

// Schönheim's bound on covering every t-subset of v numbers by k-subsets.
std::optional<std::uint64_t> SchoenheimBound(int v, int k, int t);
// A ticket meets sum over i >= t of C(k,i) C(v-k, m-i) of the m-subsets in
// t or more numbers, and every m-subset needs one: at least C(v,m) over that.
std::optional<std::uint64_t> CountingBound(int v, int k, Guarantee guarantee);

struct BestKnown {
    std::uint64_t size;
    std::string_view status; // "proved optimal" or "best known"
};
std::optional<BestKnown> BestKnownSize(int v, int k, Guarantee guarantee);

} // namespace wheels
