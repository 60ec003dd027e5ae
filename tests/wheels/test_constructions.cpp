// The designs wheels are built from, checked for what makes them designs,
// and the wheels built from them certified, and refused once broken.
#include "certificate.h"
#include "constructions.h"
#include "golay.h"

#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <vector>

namespace {

using wheels::Guarantee;
using wheels::Mask;
using wheels::Wheel;

} // namespace

TEST(Golay, WeightsOfTheExtendedCode)
{
    const std::vector<std::uint32_t> words = wheels::GolayCodewords();
    ASSERT_EQ(words.size(), 4096u);
    std::map<int, int> weights;
    for (const std::uint32_t word : words)
        ++weights[std::popcount(word)];
    // The weight enumerator of the extended binary Golay code.
    EXPECT_EQ(weights, (std::map<int, int>{{0, 1}, {8, 759}, {12, 2576}, {16, 759}, {24, 1}}));
    // Linear: the sum of two words is a word.
    const std::vector<std::uint32_t> sorted = [&] {
        auto copy = words;
        std::sort(copy.begin(), copy.end());
        return copy;
    }();
    for (std::size_t i = 1; i < words.size(); i += 97)
        EXPECT_TRUE(std::binary_search(sorted.begin(), sorted.end(), words[i] ^ words[i / 2]));
}

TEST(Steiner, EveryTripleOfTwentyTwoInExactlyOneTicket)
{
    const Wheel steiner = wheels::SteinerS3622();
    ASSERT_EQ(steiner.tickets.size(), 77u);
    for (const Mask ticket : steiner.tickets) {
        EXPECT_EQ(std::popcount(ticket), 6);
        EXPECT_EQ(ticket >> 22, 0u);
    }
    for (int a = 0; a < 22; ++a)
        for (int b = a + 1; b < 22; ++b)
            for (int c = b + 1; c < 22; ++c) {
                const Mask triple = Mask(1) << a | Mask(1) << b | Mask(1) << c;
                int holding = 0;
                for (const Mask ticket : steiner.tickets)
                    holding += (ticket & triple) == triple;
                ASSERT_EQ(holding, 1) << a << " " << b << " " << c;
            }
}

struct Built {
    const char* name;
    Wheel wheel;
    Guarantee guarantee;
    std::size_t size;
    bool everyChangeBreaks; // a design where every number of every ticket is needed
};

// Certified as built; without any one ticket, never.
TEST(Constructions, CertifiedAndBrokenWithoutAnyTicket)
{
    const std::vector<Built> cases{
        {"S(3,6,22), 3 if 3", wheels::SteinerS3622(), {3, 3}, 77, true},
        {"pairs in parts, 2 if 6 on 59", *wheels::PairsInParts(59, 6), {2, 6}, 27, false},
        {"pairs in parts, 2 if 3 on 14", *wheels::PairsInParts(14, 3), {2, 3}, 4, false},
        {"pairs in parts, 2 if 2 on 14", *wheels::PairsInParts(14, 2), {2, 2}, 7, false},
        {"S(3,6,22) and 5 more, 3 if 4 on 27", *wheels::SteinerAndRest(27), {3, 4}, 98, false},
    };
    for (const Built& built : cases) {
        SCOPED_TRACE(built.name);
        EXPECT_EQ(built.wheel.tickets.size(), built.size);
        EXPECT_TRUE(wheels::Certify(built.wheel, built.guarantee).holds());
        for (std::size_t drop = 0; drop < built.wheel.tickets.size(); ++drop) {
            Wheel without = built.wheel;
            without.tickets.erase(without.tickets.begin() + static_cast<std::ptrdiff_t>(drop));
            const wheels::Certificate certificate = wheels::Certify(without, built.guarantee);
            ASSERT_FALSE(certificate.holds()) << "without ticket " << drop;
            // The draw it names is one that no ticket left meets in t numbers.
            EXPECT_LT(wheels::BestMatch(without, *certificate.firstUncovered).numbers, built.guarantee.t);
            EXPECT_LT(certificate.covered, certificate.checked);
        }
        if (!built.everyChangeBreaks)
            continue;
        for (std::size_t i = 0; i < built.wheel.tickets.size(); ++i) {
            Wheel altered = built.wheel;
            const Mask ticket = altered.tickets[i];
            const Mask lowestOut = ~ticket & (ticket + 1) & ((Mask(1) << built.wheel.numbers) - 1);
            const Mask highestIn = Mask(1) << (63 - std::countl_zero(ticket));
            altered.tickets[i] = (ticket & ~highestIn) | (lowestOut != 0 ? lowestOut : Mask(1) << std::countr_zero(~ticket));
            EXPECT_FALSE(wheels::Certify(altered, built.guarantee).holds()) << "ticket " << i << " changed";
        }
    }
}
