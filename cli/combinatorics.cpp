#include "combinatorics.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace exact {

std::optional<Count> CheckedBinomial(std::uint64_t n, std::uint64_t k)
{
    if (k > n)
        return Count(0);
    k = std::min(k, n - k);
    // C(n - k + j, j) for j = 1..k: every step is itself a binomial no larger
    // than the result, so a step overflows only when the result would. The
    // common factor comes out first so that the product never exceeds it.
    Count value = 1;
    for (std::uint64_t j = 1; j <= k; ++j) {
        const std::uint64_t factor = n - k + j;
        const std::uint64_t common = std::gcd(j, static_cast<std::uint64_t>(value % j));
        const Count reduced = value / common;
        const std::uint64_t multiplier = factor / (j / common); // exact: j / common divides factor
        if (reduced > kCountMax / multiplier)
            return std::nullopt;
        value = reduced * multiplier;
    }
    return value;
}

std::optional<CombinationSpace> CombinationSpace::Make(std::int32_t balls, std::int32_t size)
{
    if (balls < 1 || balls > kMaxBalls || size < 1 || size > balls)
        return std::nullopt;
    const auto count = CheckedBinomial(static_cast<std::uint64_t>(balls), static_cast<std::uint64_t>(size));
    if (!count)
        return std::nullopt;
    return CombinationSpace(balls, size, *count);
}

CombinationSpace::CombinationSpace(std::int32_t balls, std::int32_t size, Count count)
    : balls_(balls), size_(size), width_(balls - size + 1), count_(count)
{
    if (count_ <= std::numeric_limits<std::uint64_t>::max())
        FillTable(narrow_);
    else
        FillTable(wide_);
}

template <typename Word>
void CombinationSpace::FillTable(std::vector<Word>& table) const
{
    const auto width = static_cast<std::size_t>(width_);
    table.assign(static_cast<std::size_t>(size_ + 1) * width, 0);
    for (std::size_t e = 1; e < width; ++e)
        table[e] = 1; // C(e - 1, 0)
    // Pascal's rule: C(b + e - 1, b) = C(b + e - 2, b) + C(b + e - 2, b - 1).
    for (std::size_t b = 1; b <= static_cast<std::size_t>(size_); ++b)
        for (std::size_t e = 1; e < width; ++e)
            table[b * width + e] = table[b * width + e - 1] + table[(b - 1) * width + e];
}

bool CombinationSpace::Contains(std::span<const std::int32_t> numbers) const
{
    if (numbers.size() != static_cast<std::size_t>(size_) || numbers.front() < 1 || numbers.back() > balls_)
        return false;
    for (std::size_t i = 1; i < numbers.size(); ++i)
        if (numbers[i - 1] >= numbers[i])
            return false;
    return true;
}

// With x the numbers from 1 and i their places from 0:
//   colexicographic rank = sum of C(x_i - 1, i + 1),
//   lexicographic rank = C(N, k) - 1 - sum of C(N - x_i, k - i),
// the second being the first for the mirrored combination N + 1 - x.
template <typename Word>
Count CombinationSpace::RankWith(const std::vector<Word>& table, std::span<const std::int32_t> combination, Order order) const
{
    const std::int32_t k = size_;
    const std::size_t width = static_cast<std::size_t>(width_);
    Word sum = 0;
    if (order == Order::kColexicographic) {
        for (std::int32_t i = 0; i < k; ++i)
            sum += table[static_cast<std::size_t>(i + 1) * width + static_cast<std::size_t>(combination[i] - i - 1)];
        return sum;
    }
    for (std::int32_t i = 0; i < k; ++i)
        sum += table[static_cast<std::size_t>(k - i) * width + static_cast<std::size_t>(balls_ - combination[i] - k + i + 1)];
    return count_ - 1 - sum;
}

Count CombinationSpace::Rank(std::span<const std::int32_t> combination, Order order) const
{
    return narrow_.empty() ? RankWith(wide_, combination, order) : RankWith(narrow_, combination, order);
}

// The sums above taken apart greedily, largest term first: in row b, the
// last column whose entry still fits in what is left (the combinatorial
// number system). The columns never increase from one term to the next.
template <typename Word>
void CombinationSpace::UnrankWith(const std::vector<Word>& table, Count rank, Order order, std::span<std::int32_t> combination) const
{
    const std::int32_t k = size_;
    const std::size_t width = static_cast<std::size_t>(width_);
    auto largestColumnWithin = [&](std::int32_t row, std::size_t lastColumn, Word left) {
        const Word* begin = table.data() + static_cast<std::size_t>(row) * width;
        return static_cast<std::size_t>(std::upper_bound(begin, begin + lastColumn + 1, left) - begin - 1);
    };
    std::size_t lastColumn = width - 1;
    if (order == Order::kColexicographic) {
        Word left = static_cast<Word>(rank);
        for (std::int32_t i = k - 1; i >= 0; --i) {
            lastColumn = largestColumnWithin(i + 1, lastColumn, left);
            left -= table[static_cast<std::size_t>(i + 1) * width + lastColumn];
            combination[i] = static_cast<std::int32_t>(lastColumn) + i + 1;
        }
        return;
    }
    Word left = static_cast<Word>(count_ - 1 - rank);
    for (std::int32_t i = 0; i < k; ++i) {
        lastColumn = largestColumnWithin(k - i, lastColumn, left);
        left -= table[static_cast<std::size_t>(k - i) * width + lastColumn];
        combination[i] = balls_ - k + i + 1 - static_cast<std::int32_t>(lastColumn);
    }
}

void CombinationSpace::Unrank(Count rank, Order order, std::span<std::int32_t> combination) const
{
    if (narrow_.empty())
        UnrankWith(wide_, rank, order, combination);
    else
        UnrankWith(narrow_, rank, order, combination);
}

Count CombinationSpace::Index(std::span<const std::int32_t> combination, Convention convention) const
{
    return Rank(combination, convention.order) + (convention.zeroBased ? 0 : 1);
}

bool CombinationSpace::FromIndex(Count index, Convention convention, std::span<std::int32_t> combination) const
{
    if (!convention.zeroBased) {
        if (index == 0)
            return false;
        --index;
    }
    if (index >= count_ || combination.size() != static_cast<std::size_t>(size_))
        return false;
    Unrank(index, convention.order, combination);
    return true;
}

std::optional<Count> IndexOf(std::span<const std::int32_t> numbers, std::int32_t balls, Convention convention)
{
    if (numbers.empty() || numbers.size() > static_cast<std::size_t>(kMaxBalls))
        return std::nullopt;
    const auto space = CombinationSpace::Make(balls, static_cast<std::int32_t>(numbers.size()));
    if (!space || !space->Contains(numbers))
        return std::nullopt;
    return space->Index(numbers, convention);
}

bool NextCombination(std::vector<std::int32_t>& combination, std::int32_t n)
{
    const auto k = static_cast<std::int32_t>(combination.size());
    std::int32_t i = k - 1;
    while (i >= 0 && combination[i] == n - k + 1 + i)
        --i;
    if (i < 0)
        return false;
    ++combination[i];
    for (std::int32_t j = i + 1; j < k; ++j)
        combination[j] = combination[j - 1] + 1;
    return true;
}

} // namespace exact
