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

// The numbers a ticket's set shares with one draw's, `kWords` words each
// (0: `words`, known only when running).
// Inlined always, so that the copy in the function with the population
// count instruction uses it.
#define VEMTARO_INLINE [[gnu::always_inline]] inline

template <std::size_t kWords>
VEMTARO_INLINE unsigned Shared(const std::uint64_t* ticket, const std::uint64_t* draw, std::size_t words)
{
    const std::size_t width = kWords == 0 ? words : kWords;
    unsigned total = 0;
    for (std::size_t w = 0; w < width; ++w)
        total += static_cast<unsigned>(std::popcount(ticket[w] & draw[w]));
    return total;
}

struct Sets {
    const std::uint64_t* ticket;
    const std::uint64_t* draws;
    std::size_t words;
};

// One pass over the draws, counting each into its tier. A lottery's pool
// fits in one or two words; a wider one takes the general loop.
template <std::size_t kMainWords, std::size_t kBonusWords>
VEMTARO_INLINE void CountAll(const Sets& main, const Sets& bonus, std::size_t draws, unsigned k, unsigned j,
              DrawSets::Matches& matches)
{
    std::uint64_t* counts = matches.counts.data();
    for (std::size_t draw = 0; draw < draws; ++draw) {
        const unsigned m = Shared<kMainWords>(main.ticket, main.draws + draw * main.words, main.words);
        const unsigned b = bonus.words == 0 ? 0 : Shared<kBonusWords>(bonus.ticket, bonus.draws + draw * bonus.words, bonus.words);
        ++counts[m * (j + 1) + b];
        if (m == k && b == j) [[unlikely]]
            matches.whole.push_back(draw);
    }
}

template <std::size_t kMainWords>
VEMTARO_INLINE void CountWithBonus(const Sets& main, const Sets& bonus, std::size_t draws, unsigned k, unsigned j,
                    DrawSets::Matches& matches)
{
    if (bonus.words <= 1)
        CountAll<kMainWords, 1>(main, bonus, draws, k, j, matches);
    else
        CountAll<kMainWords, 0>(main, bonus, draws, k, j, matches);
}

void CountAny(const Sets& main, const Sets& bonus, std::size_t draws, unsigned k, unsigned j, DrawSets::Matches& matches)
{
    switch (main.words) {
    case 1: return CountWithBonus<1>(main, bonus, draws, k, j, matches);
    case 2: return CountWithBonus<2>(main, bonus, draws, k, j, matches);
    default: return CountWithBonus<0>(main, bonus, draws, k, j, matches);
    }
}

#if defined(__x86_64__) && defined(__GNUC__)
// The same with the processor's population count instruction, where it has
// one: the build itself targets processors that may lack it.
__attribute__((target("popcnt"))) void CountPopcnt(const Sets& main, const Sets& bonus, std::size_t draws, unsigned k,
                                                   unsigned j, DrawSets::Matches& matches)
{
    switch (main.words) {
    case 1: return CountWithBonus<1>(main, bonus, draws, k, j, matches);
    case 2: return CountWithBonus<2>(main, bonus, draws, k, j, matches);
    default: return CountWithBonus<0>(main, bonus, draws, k, j, matches);
    }
}

const bool kHasPopcnt = __builtin_cpu_supports("popcnt");
#endif

} // namespace

DrawSets::Matches DrawSets::Match(std::span<const std::int32_t> main, std::span<const std::int32_t> bonus) const
{
    const auto k = static_cast<unsigned>(game_.main.size);
    const auto j = static_cast<unsigned>(game_.bonus ? game_.bonus->size : 0);
    Matches matches{std::vector<std::uint64_t>(static_cast<std::size_t>(k + 1) * (j + 1), 0), {}};
    const std::vector<std::uint64_t> mainSet = SetOf(main_, main);
    const std::vector<std::uint64_t> bonusSet = game_.bonus ? SetOf(bonus_, bonus) : std::vector<std::uint64_t>();
    const Sets mainSets{mainSet.data(), main_.bits.data(), main_.words};
    const Sets bonusSets{bonusSet.data(), bonus_.bits.data(), game_.bonus ? bonus_.words : 0};
#if defined(__x86_64__) && defined(__GNUC__)
    if (kHasPopcnt) {
        CountPopcnt(mainSets, bonusSets, draws_, k, j, matches);
        return matches;
    }
#endif
    CountAny(mainSets, bonusSets, draws_, k, j, matches);
    return matches;
}

} // namespace statistics
