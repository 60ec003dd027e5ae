#pragma once

// Exact integer references for the combination arithmetic, shared by the
// tests and the fuzzers. Independent of the floating-point code under test.

#include <cstdint>
#include <vector>

namespace exact {

__extension__ typedef unsigned __int128 Wide; // GCC and Clang; not in ISO C++

// C(a, n) exactly, for 0 <= n and values below 2^96: each step
// C(a, j) = C(a, j - 1) * (a - j + 1) / j divides without remainder.
inline Wide Binomial(std::int64_t n, std::int64_t a)
{
    if (n < 0 || a < n)
        return 0;
    Wide value = 1;
    for (std::int64_t j = 1; j <= n; ++j)
        value = value * static_cast<Wide>(a - j + 1) / static_cast<Wide>(j);
    return value;
}

// The rank from 1 of an ascending combination of numbers from 1..N, counted
// the other way round from the program: 1 plus the combinations before it.
inline std::int64_t Rank(const std::vector<std::int32_t>& x, int N)
{
    const int k = static_cast<int>(x.size());
    Wide before = 0;
    int previous = 0;
    for (int i = 0; i < k; ++i) {
        // Smaller numbers v in place i, after the same first i numbers.
        for (int v = previous + 1; v < x[i]; ++v)
            before += Binomial(k - i - 1, N - v);
        previous = x[i];
    }
    return static_cast<std::int64_t>(before + 1);
}

// Steps to the next combination of numbers from 1..n in lexicographic order;
// false after the last one.
inline bool NextCombination(std::vector<std::int32_t>& c, std::int32_t n)
{
    const auto k = static_cast<std::int32_t>(c.size());
    std::int32_t i = k - 1;
    while (i >= 0 && c[i] == n - k + 1 + i)
        --i;
    if (i < 0)
        return false;
    ++c[i];
    for (std::int32_t j = i + 1; j < k; ++j)
        c[j] = c[j - 1] + 1;
    return true;
}

} // namespace exact
