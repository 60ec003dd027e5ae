#include "number_set.h"

#include "combinatorics.h"

#include <array>

namespace wheels {

Mask MaskOf(std::span<const int> positions)
{
    Mask mask = 0;
    for (const int position : positions)
        mask |= Bit(position);
    return mask;
}

std::vector<int> PositionsOf(Mask mask)
{
    std::vector<int> positions;
    for (; mask != 0; mask &= mask - 1)
        positions.push_back(LowestOf(mask));
    return positions;
}

namespace {

using Table = std::array<std::array<std::uint64_t, kMostNumbers + 1>, kMostNumbers + 1>;

Table MakeTable()
{
    Table table{};
    for (int n = 0; n <= kMostNumbers; ++n)
        for (int r = 0; r <= n; ++r)
            table[n][r] = static_cast<std::uint64_t>(*exact::CheckedBinomial(n, r)); // below 2^61 for n <= 64
    return table;
}

} // namespace

std::uint64_t Choose(int n, int r)
{
    static const Table table = MakeTable();
    if (n < 0 || r < 0 || r > n)
        return 0;
    return table[n][r];
}

} // namespace wheels
