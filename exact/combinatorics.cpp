#include "combinatorics.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <numeric>
#include <type_traits>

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
    : balls_(balls), size_(size), width_(balls - size + 1), stride_(static_cast<std::size_t>(width_) + 1), count_(count)
{
    const auto stride = static_cast<std::ptrdiff_t>(stride_);
    for (std::ptrdiff_t i = 0; i < size_; ++i) {
        // Row k - i, column N - x - k + i + 1; row i + 1, column x - i - 1.
        lexStart_.push_back((size_ - i) * stride + balls_ - size_ + i + 1);
        colexStart_.push_back((i + 1) * stride - i - 1);
    }
    if (count_ <= std::numeric_limits<std::uint64_t>::max()) {
        FillTable(narrow_);
        guide_ = ColumnGuide::Make(narrow_.data() + stride_, static_cast<std::size_t>(size_), stride_);
    } else {
        FillTable(wide_);
    }
}

template <typename Word>
void CombinationSpace::FillTable(std::vector<Word>& table) const
{
    const auto width = static_cast<std::size_t>(width_);
    table.assign(static_cast<std::size_t>(size_ + 1) * stride_, 0);
    for (std::size_t e = 1; e < width; ++e)
        table[e] = 1; // C(e - 1, 0)
    // Pascal's rule: C(b + e - 1, b) = C(b + e - 2, b) + C(b + e - 2, b - 1).
    for (std::size_t b = 1; b <= static_cast<std::size_t>(size_); ++b)
        for (std::size_t e = 1; e < width; ++e)
            table[b * stride_ + e] = table[b * stride_ + e - 1] + table[(b - 1) * stride_ + e];
    for (std::size_t b = 0; b <= static_cast<std::size_t>(size_); ++b)
        table[b * stride_ + width] = ~Word(0);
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

// The sums above taken apart greedily, largest term first: in row b, the
// last column whose entry still fits in what is left (the combinatorial
// number system). The columns never increase from one term to the next.
template <typename Word>
void CombinationSpace::UnrankWith(const std::vector<Word>& table, Count rank, Order order, std::span<std::int32_t> combination) const
{
    const std::int32_t k = size_;
    const std::size_t width = stride_;
    auto largestColumnWithin = [&](std::int32_t row, std::size_t lastColumn, Word left) {
        const Word* const begin = table.data() + static_cast<std::size_t>(row) * width;
        if constexpr (std::is_same_v<Word, std::uint64_t>) {
            if (guide_) {
                const auto rowIndex = static_cast<std::size_t>(row - 1);
                const ColumnGuide::View guide = guide_->view();
                switch (guide_->steps()) {
                case 0: return guide.LastColumnWithin<0>(begin, rowIndex, left);
                case 1: return guide.LastColumnWithin<1>(begin, rowIndex, left);
                default: return guide.LastColumnWithin<2>(begin, rowIndex, left);
                }
            }
        }
        // A binary search without branches: on random ranks a branch would
        // be mispredicted at every other step. Column 0 holds 0, always within.
        const Word* base = begin;
        for (std::size_t length = lastColumn + 1; length > 1;) {
            const std::size_t half = length / 2;
            base = base[half] <= left ? base + half : base;
            length -= half;
        }
        return static_cast<std::size_t>(base - begin);
    };
    std::size_t lastColumn = static_cast<std::size_t>(width_) - 1;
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

std::optional<CombinationSpace::RankTerms> CombinationSpace::NarrowTerms(Order order) const
{
    if (narrow_.empty())
        return std::nullopt;
    RankTerms terms;
    terms.entries_ = narrow_.data();
    terms.colex_ = order == Order::kColexicographic;
    terms.start_ = terms.colex_ ? colexStart_.data() : lexStart_.data();
    terms.last_ = static_cast<std::uint64_t>(count_ - 1);
    return terms;
}

void CombinationSpace::UnrankMany(std::span<const Count> ranks, Order order, std::span<std::int32_t> combinations) const
{
    const auto k = static_cast<std::size_t>(size_);
    if (!guide_) {
        for (std::size_t i = 0; i < ranks.size(); ++i)
            Unrank(ranks[i], order, combinations.subspan(i * k, k));
        return;
    }
    using Lanes = void (CombinationSpace::*)(std::span<const Count>, std::int32_t*) const;
    static constexpr Lanes kLex[] = {&CombinationSpace::UnrankGuided<false, 0>, &CombinationSpace::UnrankGuided<false, 1>,
                                     &CombinationSpace::UnrankGuided<false, 2>};
    static constexpr Lanes kColex[] = {&CombinationSpace::UnrankGuided<true, 0>, &CombinationSpace::UnrankGuided<true, 1>,
                                       &CombinationSpace::UnrankGuided<true, 2>};
    static_assert(std::size(kLex) == ColumnGuide::kMostSteps + 1);
    const Lanes lanes = (order == Order::kColexicographic ? kColex : kLex)[guide_->steps()];
    constexpr std::size_t kLanes = 8;
    for (std::size_t first = 0; first < ranks.size(); first += kLanes)
        (this->*lanes)(ranks.subspan(first, std::min(kLanes, ranks.size() - first)), combinations.data() + first * k);
}

// UnrankWith with the guide, for up to eight ranks side by side: each lane
// waits on its own loads while the others go on.
template <bool kColex, unsigned kSteps>
void CombinationSpace::UnrankGuided(std::span<const Count> ranks, std::int32_t* combinations) const
{
    const std::int32_t k = size_;
    const std::size_t lanes = ranks.size();
    const ColumnGuide::View guide = guide_->view();
    const std::uint64_t* const table = narrow_.data();
    const std::size_t stride = stride_;
    const std::int32_t lexOffset = balls_ - k + 1;
    std::uint64_t left[8];
    for (std::size_t lane = 0; lane < lanes; ++lane)
        left[lane] = static_cast<std::uint64_t>(kColex ? ranks[lane] : count_ - 1 - ranks[lane]);
    for (std::int32_t step = 0; step < k; ++step) {
        // Colexicographic: places from the last; lexicographic: from the first.
        const std::int32_t place = kColex ? k - 1 - step : step;
        const std::int32_t row = kColex ? place + 1 : k - place;
        const std::uint64_t* entries = table + static_cast<std::size_t>(row) * stride;
        std::int32_t* out = combinations + place;
        const std::int32_t base = kColex ? place + 1 : lexOffset + place;
        if (row == 1) {
            // Row 1 holds C(e, 1) = e: what is left is the column.
            for (std::size_t lane = 0; lane < lanes; ++lane) {
                const auto offset = static_cast<std::int32_t>(left[lane]);
                out[lane * static_cast<std::size_t>(k)] = kColex ? base + offset : base - offset;
            }
            continue;
        }
        for (std::size_t lane = 0; lane < lanes; ++lane) {
            const std::size_t column = guide.LastColumnWithin<kSteps>(entries, static_cast<std::size_t>(row - 1), left[lane]);
            left[lane] -= entries[column];
            const auto offset = static_cast<std::int32_t>(column);
            out[lane * static_cast<std::size_t>(k)] = kColex ? base + offset : base - offset;
        }
    }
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
