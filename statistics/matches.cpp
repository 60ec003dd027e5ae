#include "matches.h"

#include "hypergeometric.h"

#include <bit>

namespace statistics {

std::vector<Tier> TiersOf(const Game& game, std::int32_t least)
{
    std::vector<Tier> tiers;
    const std::int32_t j = game.bonus ? game.bonus->size : 0;
    for (std::int32_t main = game.main.size; main >= std::max(least, 0); --main)
        for (std::int32_t bonus = j; bonus >= 0; --bonus)
            tiers.push_back({main, bonus});
    return tiers;
}

std::int32_t DefaultLeast(const Game& game)
{
    return (game.main.size + 1) / 2;
}

std::string TierText(const Game& game, const Tier& tier)
{
    std::string text = std::to_string(tier.main);
    if (game.bonus)
        text += "+" + std::to_string(tier.bonus);
    return text;
}

double ExpectedInTier(const Game& game, std::uint64_t draws, const Tier& tier)
{
    double probability = SharedProbability(game.main, tier.main);
    if (game.bonus)
        probability *= SharedProbability(*game.bonus, tier.bonus);
    return static_cast<double>(draws) * probability;
}

std::uint64_t DrawSets::Matches::In(const Game& game, const Tier& tier) const
{
    const std::int32_t j = game.bonus ? game.bonus->size : 0;
    return counts[static_cast<std::size_t>(tier.main * (j + 1) + tier.bonus)];
}

namespace {

std::size_t WordsFor(const Pool& pool)
{
    return static_cast<std::size_t>(pool.balls) / 64 + 1; // bit b for ball b, 1..balls
}

} // namespace

DrawSets::DrawSets(const Game& game) : game_(game)
{
    main_.words = WordsFor(game.main);
    if (game.bonus)
        bonus_.words = WordsFor(*game.bonus);
}

void DrawSets::AddTo(PoolSets& sets, std::span<const std::int32_t> numbers)
{
    const std::size_t first = sets.bits.size();
    sets.bits.resize(first + sets.words, 0);
    for (const std::int32_t number : numbers) {
        const auto bit = static_cast<std::size_t>(number);
        sets.bits[first + bit / 64] |= std::uint64_t(1) << (bit % 64);
    }
}

void DrawSets::Add(std::span<const std::int32_t> main, std::span<const std::int32_t> bonus)
{
    AddTo(main_, main);
    if (game_.bonus)
        AddTo(bonus_, bonus);
    ++draws_;
}

std::vector<std::uint64_t> DrawSets::SetOf(const PoolSets& sets, std::span<const std::int32_t> numbers)
{
    PoolSets one{sets.words, {}};
    AddTo(one, numbers);
    return one.bits;
}

namespace {

// The shared numbers of the ticket's set with each draw's, into shared[draw].
// A lottery's pool fits in one or two words; the loop over a wider one is
// the same with more words.
template <std::size_t kWords>
void CountShared(const std::uint64_t* ticket, const std::uint64_t* draws, std::size_t count, std::size_t words,
                 std::uint16_t* shared)
{
    const std::size_t width = kWords == 0 ? words : kWords;
    for (std::size_t draw = 0; draw < count; ++draw) {
        unsigned total = 0;
        for (std::size_t w = 0; w < width; ++w)
            total += static_cast<unsigned>(std::popcount(ticket[w] & draws[draw * width + w]));
        shared[draw] = static_cast<std::uint16_t>(total); // at most kMaxBalls
    }
}

void CountSharedAny(const std::uint64_t* ticket, const std::uint64_t* draws, std::size_t count, std::size_t words,
                    std::uint16_t* shared)
{
    switch (words) {
    case 1: return CountShared<1>(ticket, draws, count, words, shared);
    case 2: return CountShared<2>(ticket, draws, count, words, shared);
    default: return CountShared<0>(ticket, draws, count, words, shared);
    }
}

#if defined(__x86_64__) && defined(__GNUC__)
// The same with the processor's population count instruction, where it has
// one: the build targets processors that may not.
__attribute__((target("popcnt"))) void CountSharedPopcnt(const std::uint64_t* ticket, const std::uint64_t* draws,
                                                         std::size_t count, std::size_t words, std::uint16_t* shared)
{
    switch (words) {
    case 1: return CountShared<1>(ticket, draws, count, words, shared);
    case 2: return CountShared<2>(ticket, draws, count, words, shared);
    default: return CountShared<0>(ticket, draws, count, words, shared);
    }
}

const bool kHasPopcnt = __builtin_cpu_supports("popcnt");
#endif

void CountSharedFast(const std::uint64_t* ticket, const std::uint64_t* draws, std::size_t count, std::size_t words,
                     std::uint16_t* shared)
{
#if defined(__x86_64__) && defined(__GNUC__)
    if (kHasPopcnt)
        return CountSharedPopcnt(ticket, draws, count, words, shared);
#endif
    CountSharedAny(ticket, draws, count, words, shared);
}

} // namespace

DrawSets::Matches DrawSets::Match(std::span<const std::int32_t> main, std::span<const std::int32_t> bonus) const
{
    const std::int32_t k = game_.main.size;
    const std::int32_t j = game_.bonus ? game_.bonus->size : 0;
    Matches matches{std::vector<std::uint64_t>(static_cast<std::size_t>((k + 1) * (j + 1)), 0), {}};
    const std::vector<std::uint64_t> mainSet = SetOf(main_, main);
    std::vector<std::uint16_t> mainShared(draws_), bonusShared(draws_, 0);
    CountSharedFast(mainSet.data(), main_.bits.data(), draws_, main_.words, mainShared.data());
    if (game_.bonus) {
        const std::vector<std::uint64_t> bonusSet = SetOf(bonus_, bonus);
        CountSharedFast(bonusSet.data(), bonus_.bits.data(), draws_, bonus_.words, bonusShared.data());
    }
    for (std::size_t draw = 0; draw < draws_; ++draw) {
        ++matches.counts[static_cast<std::size_t>(mainShared[draw] * (j + 1) + bonusShared[draw])];
        if (mainShared[draw] == k && bonusShared[draw] == j)
            matches.whole.push_back(draw);
    }
    return matches;
}

} // namespace statistics
