#pragma once

// How tickets would have done against a history of draws: for each ticket,
// how many draws shared m of its main numbers and b of its bonus numbers,
// beside the count a fair history has on average, n·P(m)·P(b) with P the
// hypergeometric distribution of each pool.

#include "pool.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace statistics {

// A prize tier: main numbers and bonus numbers matched (bonus 0 in a game
// of one pool).
struct Tier {
    std::int32_t main;
    std::int32_t bonus;

    bool operator==(const Tier&) const = default;
};

// The tiers a ticket is counted in, best first: main from k down to least,
// and in each, bonus from j down to 0 (5+2, 5+1, 5+0, 4+2 ...).
std::vector<Tier> TiersOf(const Game& game, std::int32_t least);

// The least main matches counted unless told otherwise: half of k, rounded up.
std::int32_t DefaultLeast(const Game& game);

// "6", or "5+2" in a game of two pools.
std::string TierText(const Game& game, const Tier& tier);

// n·P(main)·P(bonus): the draws expected in the tier, out of `draws`.
double ExpectedInTier(const Game& game, std::uint64_t draws, const Tier& tier);

// The draws as sets of bits, one set per pool, for counting shared numbers
// with a population count.
class DrawSets {
public:
    explicit DrawSets(const Game& game);

    // The numbers of one draw, valid for the game.
    void Add(std::span<const std::int32_t> main, std::span<const std::int32_t> bonus);
    std::size_t draws() const { return draws_; }
    const Game& game() const { return game_; }

    struct Matches {
        // [main * (j + 1) + bonus]: the draws with that many numbers in common.
        std::vector<std::uint64_t> counts;
        // The draws, from 0 in the order added, that hold the whole ticket.
        std::vector<std::size_t> whole;

        std::uint64_t In(const Game& game, const Tier& tier) const;
    };
    Matches Match(std::span<const std::int32_t> main, std::span<const std::int32_t> bonus) const;

private:
    // A pool's sets, `words` 64-bit words a draw.
    struct PoolSets {
        std::size_t words = 0;
        std::vector<std::uint64_t> bits;
    };
    static void AddTo(PoolSets& sets, std::span<const std::int32_t> numbers);
    static std::vector<std::uint64_t> SetOf(const PoolSets& sets, std::span<const std::int32_t> numbers);

    Game game_;
    PoolSets main_;
    PoolSets bonus_;
    std::size_t draws_ = 0;
};

} // namespace statistics
