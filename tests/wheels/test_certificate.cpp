// The exact check of a wheel: against a brute-force count written here on
// its own, and on wheels broken on purpose.
#include "certificate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

using wheels::Guarantee;
using wheels::Mask;
using wheels::Wheel;

Mask TicketOf(std::initializer_list<int> positions)
{
    Mask mask = 0;
    for (const int position : positions)
        mask |= Mask(1) << position;
    return mask;
}

// The plainest reference: every mask of v bits with m of them set, every
// ticket against it, and the lexicographically first failure kept by
// comparing position lists.
struct Reference {
    std::uint64_t checked = 0;
    std::uint64_t covered = 0;
    std::optional<std::vector<int>> first;
    int leastBest = 1000; // the smallest best match over the m-subsets
};

std::vector<int> Positions(Mask mask)
{
    std::vector<int> positions;
    for (int i = 0; i < 64; ++i)
        if (mask >> i & 1)
            positions.push_back(i);
    return positions;
}

Reference BruteForce(const Wheel& wheel, Guarantee guarantee)
{
    Reference reference;
    for (Mask draw = 0; draw < (Mask(1) << wheel.numbers); ++draw) {
        if (std::popcount(draw) != guarantee.m)
            continue;
        ++reference.checked;
        int best = 0;
        for (const Mask ticket : wheel.tickets)
            best = std::max(best, std::popcount(draw & ticket));
        reference.leastBest = std::min(reference.leastBest, best);
        if (best >= guarantee.t) {
            ++reference.covered;
        } else if (!reference.first || Positions(draw) < *reference.first) {
            reference.first = Positions(draw);
        }
    }
    return reference;
}

// The lines {i, i+1, i+3} mod 7: every pair of 7 points lies on one.
Wheel FanoPlane()
{
    Wheel wheel{7, 3, {}};
    for (int i = 0; i < 7; ++i)
        wheel.tickets.push_back(TicketOf({i, (i + 1) % 7, (i + 3) % 7}));
    return wheel;
}

// 9 numbers in three groups of 3, a ticket for each two groups: every pair
// lies within two groups.
Wheel GroupPairs()
{
    return Wheel{9, 6, {TicketOf({0, 1, 2, 3, 4, 5}), TicketOf({0, 1, 2, 6, 7, 8}), TicketOf({3, 4, 5, 6, 7, 8})}};
}

// Every 4-subset of 7 numbers: 4 if 4 by definition.
Wheel AllFours()
{
    Wheel wheel{7, 4, {}};
    for (Mask ticket = 0; ticket < 128; ++ticket)
        if (std::popcount(ticket) == 4)
            wheel.tickets.push_back(ticket);
    return wheel;
}

// A small generator of its own, so that the cases do not depend on the
// library's.
struct Lcg {
    std::uint64_t state;
    int Below(int n)
    {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<int>((state >> 33) % static_cast<std::uint64_t>(n));
    }
};

Wheel RandomWheel(Lcg& random, int v, int k, int tickets)
{
    Wheel wheel{v, k, {}};
    for (int i = 0; i < tickets; ++i) {
        Mask ticket = 0;
        while (std::popcount(ticket) < k)
            ticket |= Mask(1) << random.Below(v);
        wheel.tickets.push_back(ticket);
    }
    return wheel;
}

void ExpectSameAsReference(const Wheel& wheel, Guarantee guarantee)
{
    const Reference reference = BruteForce(wheel, guarantee);
    for (const unsigned threads : {1u, 3u, 7u}) {
        SCOPED_TRACE("threads " + std::to_string(threads));
        const wheels::Certificate certificate = wheels::Certify(wheel, guarantee, {threads, false});
        EXPECT_EQ(certificate.checked, reference.checked);
        EXPECT_EQ(certificate.covered, reference.covered);
        ASSERT_EQ(certificate.firstUncovered.has_value(), reference.first.has_value());
        if (reference.first) {
            EXPECT_EQ(Positions(*certificate.firstUncovered), *reference.first);
        }
        const wheels::Certificate quick = wheels::Certify(wheel, guarantee, {threads, true});
        EXPECT_EQ(quick.holds(), !reference.first.has_value());
        if (reference.first) {
            EXPECT_EQ(Positions(*quick.firstUncovered), *reference.first);
        }
    }
}

} // namespace

TEST(Certificate, AgreesWithBruteForceOnRandomWheels)
{
    Lcg random{26};
    for (int round = 0; round < 300; ++round) {
        const int v = 2 + random.Below(13);
        const int k = 1 + random.Below(v);
        const int m = 1 + random.Below(v);
        const int t = random.Below(std::min(k, m) + 1);
        const Wheel wheel = RandomWheel(random, v, k, random.Below(12));
        SCOPED_TRACE("v " + std::to_string(v) + " k " + std::to_string(k) + " t " + std::to_string(t) + " m "
                     + std::to_string(m) + " tickets " + std::to_string(wheel.tickets.size()));
        ExpectSameAsReference(wheel, Guarantee{t, m});
    }
}

// Enough m-subsets that the check splits them into ranges on several
// threads; the brute force still walks all 2^20 masks.
TEST(Certificate, AgreesWithBruteForceAcrossThreads)
{
    Lcg random{49};
    for (const Guarantee guarantee : {Guarantee{2, 6}, Guarantee{3, 6}, Guarantee{3, 4}, Guarantee{4, 10}}) {
        const Wheel wheel = RandomWheel(random, 20, 6, 40);
        SCOPED_TRACE(std::to_string(guarantee.t) + " if " + std::to_string(guarantee.m));
        ExpectSameAsReference(wheel, guarantee);
    }
}

TEST(Certificate, TableAgreesWithBruteForce)
{
    Lcg random{3};
    for (int round = 0; round < 60; ++round) {
        const int v = 3 + random.Below(10);
        const int k = 1 + random.Below(v);
        const Wheel wheel = RandomWheel(random, v, k, 1 + random.Below(10));
        const std::vector<int> table = wheels::GuaranteeTable(wheel, 2);
        ASSERT_EQ(table.size(), static_cast<std::size_t>(k));
        for (int m = 1; m <= k; ++m)
            EXPECT_EQ(table[static_cast<std::size_t>(m - 1)], BruteForce(wheel, Guarantee{m, m}).leastBest)
                << "v " << v << " k " << k << " m " << m;
    }
}

struct Broken {
    const char* name;
    Wheel wheel;
    Guarantee guarantee;
};

// Each wheel holds its guarantee as it is; without any one of its tickets,
// or with any one number of a ticket changed to another, the check must
// find a draw it misses whenever the brute force does.
TEST(Certificate, BrokenWheelsAreNeverCertified)
{
    const std::vector<Broken> cases{
        {"Fano plane, 2 if 2 on 7", FanoPlane(), {2, 2}},
        {"three groups of three, 2 if 2 on 9", GroupPairs(), {2, 2}},
        {"every 4-subset, 4 if 4 on 7", AllFours(), {4, 4}},
    };
    for (const Broken& broken : cases) {
        SCOPED_TRACE(broken.name);
        ASSERT_TRUE(wheels::Certify(broken.wheel, broken.guarantee).holds());
        for (std::size_t drop = 0; drop < broken.wheel.tickets.size(); ++drop) {
            Wheel without = broken.wheel;
            without.tickets.erase(without.tickets.begin() + static_cast<std::ptrdiff_t>(drop));
            EXPECT_FALSE(wheels::Certify(without, broken.guarantee).holds()) << "without ticket " << drop;
        }
        int changed = 0, missed = 0;
        for (std::size_t i = 0; i < broken.wheel.tickets.size(); ++i)
            for (int out = 0; out < broken.wheel.numbers; ++out)
                for (int in = 0; in < broken.wheel.numbers; ++in) {
                    const Mask ticket = broken.wheel.tickets[i];
                    if (!(ticket >> out & 1) || (ticket >> in & 1))
                        continue;
                    Wheel altered = broken.wheel;
                    altered.tickets[i] = (ticket & ~(Mask(1) << out)) | Mask(1) << in;
                    const bool breaks = BruteForce(altered, broken.guarantee).first.has_value();
                    EXPECT_EQ(wheels::Certify(altered, broken.guarantee).holds(), !breaks)
                        << "ticket " << i << ": " << out << " for " << in;
                    ++changed;
                    missed += breaks;
                }
        // Not a case where every change happens to keep the guarantee.
        EXPECT_GT(missed, 0) << changed;
    }
}

TEST(Certificate, BestMatchOfTheFirstUncoveredDraw)
{
    Wheel wheel = FanoPlane();
    wheel.tickets.erase(wheel.tickets.begin()); // the line {0, 1, 3}
    const wheels::Certificate certificate = wheels::Certify(wheel, {2, 2});
    ASSERT_FALSE(certificate.holds());
    EXPECT_EQ(Positions(*certificate.firstUncovered), (std::vector<int>{0, 1}));
    EXPECT_EQ(certificate.checked, 21u);
    EXPECT_EQ(certificate.covered, 18u); // the pairs of {0, 1, 3}
    const wheels::Match match = wheels::BestMatch(wheel, *certificate.firstUncovered);
    EXPECT_EQ(match.numbers, 1);
    EXPECT_EQ(std::popcount(match.ticket & *certificate.firstUncovered), 1);
}
