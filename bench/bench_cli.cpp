// The exact module in memory: the rank of 7 of 99 against the fastest way
// there is, a lookup in a precomputed 64-bit Pascal table; and unrank, one
// at a time and as a batch unranks.
// bench/compare_cli.py runs it and works out the ratio.
#include "combinatorics.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <vector>

namespace {

constexpr std::int32_t kBalls = 99;
constexpr std::int32_t kSize = 7;
using Seven = std::array<std::int32_t, kSize>;

// The same random combinations for every benchmark, more than a branch
// predictor can learn.
const std::vector<Seven>& Combinations()
{
    static const std::vector<Seven> combinations = [] {
        std::mt19937 random(99);
        std::vector<Seven> all(4096);
        std::vector<std::int32_t> pool(kBalls);
        for (std::int32_t i = 0; i < kBalls; ++i)
            pool[static_cast<std::size_t>(i)] = i + 1;
        for (Seven& combination : all) {
            std::shuffle(pool.begin(), pool.end(), random);
            std::copy(pool.begin(), pool.begin() + kSize, combination.begin());
            std::sort(combination.begin(), combination.end());
        }
        return all;
    }();
    return combinations;
}

// C(n, k) for n <= 99, k <= 7: all fit in 64 bits.
struct PascalTable {
    std::uint64_t entry[kBalls + 1][kSize + 1] = {};
    PascalTable()
    {
        for (int n = 0; n <= kBalls; ++n) {
            entry[n][0] = 1;
            for (int k = 1; k <= kSize && k <= n; ++k)
                entry[n][k] = entry[n - 1][k - 1] + (k < n ? entry[n - 1][k] : 0);
        }
    }
};

// The lexicographic rank from 1 as the precomputed table gives it:
// C(N, k) - sum of C(N - x_i, k - i).
std::uint64_t TableRank(const PascalTable& table, const Seven& x)
{
    std::uint64_t sum = 0;
    for (int i = 0; i < kSize; ++i)
        sum += table.entry[kBalls - x[static_cast<std::size_t>(i)]][kSize - i];
    return table.entry[kBalls][kSize] - sum;
}

void BM_TableLookupRank(benchmark::State& state)
{
    static const PascalTable table;
    const auto& combinations = Combinations();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(TableRank(table, combinations[i]));
        i = (i + 1) & (combinations.size() - 1);
    }
}
BENCHMARK(BM_TableLookupRank);

void BM_ExactRank(benchmark::State& state)
{
    const auto space = exact::CombinationSpace::Make(kBalls, kSize);
    const auto& combinations = Combinations();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(space->Index(combinations[i], {}));
        i = (i + 1) & (combinations.size() - 1);
    }
}
BENCHMARK(BM_ExactRank);

void BM_ExactUnrank(benchmark::State& state)
{
    const auto space = exact::CombinationSpace::Make(kBalls, kSize);
    std::vector<exact::Count> indexes;
    for (const Seven& combination : Combinations())
        indexes.push_back(space->Index(combination, {}));
    Seven combination{};
    std::size_t i = 0;
    for (auto _ : state) {
        space->FromIndex(indexes[i], {}, combination);
        benchmark::DoNotOptimize(combination);
        i = (i + 1) & (indexes.size() - 1);
    }
}
BENCHMARK(BM_ExactUnrank);

// Unranking as a batch does it: 6 of 49, a group of indexes at a time.
constexpr std::size_t kGroup = 32;

void BM_ExactUnrankMany(benchmark::State& state)
{
    const auto space = exact::CombinationSpace::Make(49, 6);
    std::mt19937_64 random(49);
    std::vector<exact::Count> ranks(4096);
    for (exact::Count& rank : ranks)
        rank = random() % static_cast<std::uint64_t>(space->count());
    std::vector<std::int32_t> combinations(kGroup * 6);
    std::size_t first = 0;
    for (auto _ : state) {
        space->UnrankMany(std::span<const exact::Count>(ranks.data() + first, kGroup), exact::Order::kLexicographic,
                          combinations);
        benchmark::DoNotOptimize(combinations.data());
        benchmark::ClobberMemory();
        first = (first + kGroup) & (ranks.size() - 1);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kGroup));
}
BENCHMARK(BM_ExactUnrankMany);

// Building the table for a space, which a batch does once per size.
void BM_MakeSpace(benchmark::State& state)
{
    const auto balls = static_cast<std::int32_t>(state.range(0));
    const auto size = static_cast<std::int32_t>(state.range(1));
    for (auto _ : state)
        benchmark::DoNotOptimize(exact::CombinationSpace::Make(balls, size));
}
BENCHMARK(BM_MakeSpace)->Args({49, 6})->Args({99, 7})->Args({1000, 18});

} // namespace

BENCHMARK_MAIN();
