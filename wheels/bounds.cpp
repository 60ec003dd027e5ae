#include "bounds.h"

#include "combinatorics.h"

#include <array>

namespace wheels {

std::optional<std::uint64_t> SchoenheimBound(int v, int k, int t)
{
    // From the inside out: L(v-t+1, k-t+1, 1) first, each step
    // ceil((v-i) * inner / (k-i)).
    exact::Count bound = 1;
    for (int i = t - 1; i >= 0; --i) {
        const auto numerator = static_cast<exact::Count>(v - i);
        if (bound > exact::kCountMax / numerator)
            return std::nullopt;
        const auto denominator = static_cast<exact::Count>(k - i);
        bound = (bound * numerator + denominator - 1) / denominator;
    }
    if (bound > UINT64_MAX)
        return std::nullopt;
    return static_cast<std::uint64_t>(bound);
}

std::optional<std::uint64_t> CountingBound(int v, int k, Guarantee guarantee)
{
    const auto all = exact::CheckedBinomial(static_cast<std::uint64_t>(v), static_cast<std::uint64_t>(guarantee.m));
    exact::Count perTicket = 0;
    for (int i = guarantee.t; i <= std::min(k, guarantee.m); ++i) {
        const auto inside = exact::CheckedBinomial(static_cast<std::uint64_t>(k), static_cast<std::uint64_t>(i));
        const auto outside = exact::CheckedBinomial(static_cast<std::uint64_t>(v - k), static_cast<std::uint64_t>(guarantee.m - i));
        if (!all || !inside || !outside || (*outside != 0 && *inside > exact::kCountMax / *outside))
            return std::nullopt;
        perTicket += *inside * *outside;
    }
    if (!all || perTicket == 0)
        return std::nullopt;
    const exact::Count bound = (*all + perTicket - 1) / perTicket;
    if (bound > UINT64_MAX)
        return std::nullopt;
    return static_cast<std::uint64_t>(bound);
}

std::optional<LowerBound> LeastSize(int v, int k, Guarantee guarantee)
{
    if (guarantee.m == guarantee.t) {
        if (const auto bound = SchoenheimBound(v, k, guarantee.t))
            return LowerBound{*bound, BoundKind::kSchoenheim};
        return std::nullopt;
    }
    if (const auto bound = CountingBound(v, k, guarantee))
        return LowerBound{*bound, BoundKind::kCounting};
    return std::nullopt;
}

std::optional<BestKnown> BestKnownSize(int v, int k, Guarantee guarantee)
{
    struct Entry {
        int v, k, t, m;
        BestKnown best;
    };
    static constexpr std::array<Entry, 4> kTable{{
        {12, 6, 3, 3, {15, "proved optimal"}},
        {10, 6, 4, 4, {20, "best known"}},
        {49, 6, 3, 6, {163, "best known"}},
        {59, 6, 2, 6, {27, "proved optimal"}},
    }};
    for (const Entry& entry : kTable)
        if (entry.v == v && entry.k == k && entry.t == guarantee.t && entry.m == guarantee.m)
            return entry.best;
    return std::nullopt;
}

} // namespace wheels
