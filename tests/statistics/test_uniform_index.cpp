// Uniform indexes below a count: no remainder's bias, above 2^64 too, and a
// seeded generator whose words the C++ standard fixes.
#include "uniform_index.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

using namespace statistics;

namespace {

// Hands out the words given, in turn, and counts them.
struct ScriptedWords {
    std::vector<std::uint64_t> words;
    std::size_t next = 0;

    std::uint64_t operator()() { return words.at(next++); }
};

} // namespace

TEST(UniformIndex, BitsNeeded)
{
    EXPECT_EQ(BitsBelow(1), 0u);
    EXPECT_EQ(BitsBelow(2), 1u);
    EXPECT_EQ(BitsBelow(13983816), 24u);
    EXPECT_EQ(BitsBelow(exact::Count(1) << 64), 64u);
    EXPECT_EQ(BitsBelow((exact::Count(1) << 64) + 1), 65u);
    EXPECT_EQ(BitsBelow(exact::kCountMax), 128u);
}

TEST(UniformIndex, DrawsAgainAtOrAboveTheCount)
{
    // Below 10 takes 4 bits: 15 and 10 are drawn again, 9 is kept; the high
    // bits of a word do not count.
    ScriptedWords words{{15, 10, 0xF0 | 9}};
    EXPECT_EQ(UniformBelow(10, words), exact::Count(9));
    EXPECT_EQ(words.next, 3u);
    // Above 2^64: the low word, then the high one, masked to 65 bits.
    const exact::Count bound = (exact::Count(1) << 64) + 5;
    ScriptedWords wide{{7, 3, 4, 1}};
    EXPECT_EQ(UniformBelow(bound, wide), exact::Count(4) + (exact::Count(1) << 64));
    EXPECT_EQ(wide.next, 4u); // (3 << 64) | 7 masked is 2^64 + 7, above the bound
    ScriptedWords none{{}};
    EXPECT_EQ(UniformBelow(1, none), exact::Count(0));
}

TEST(UniformIndex, EveryIndexEquallyOften)
{
    // 3 of every 8 words are drawn again below 5; a remainder would make 0,
    // 1 and 2 twice as likely as 3 and 4. Every word value 0..7 once a round.
    ScriptedWords words;
    for (int round = 0; round < 100; ++round)
        for (std::uint64_t value = 0; value < 8; ++value)
            words.words.push_back(value);
    std::map<exact::Count, int> seen;
    for (int i = 0; i < 500; ++i)
        ++seen[UniformBelow(5, words)];
    for (exact::Count index = 0; index < 5; ++index)
        EXPECT_EQ(seen[index], 100);
}

TEST(UniformIndex, TheNamedGenerator)
{
    // The C++ standard fixes MT19937-64's output: its 10,000th word from the
    // default seed is 9981545732273789042, on every system.
    std::mt19937_64 generator;
    generator.discard(9999);
    EXPECT_EQ(generator(), 9981545732273789042u);
}
