#include "constructions.h"

#include "golay.h"

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

namespace wheels {

namespace {

constexpr int kPairTicketSize = 6;

// Fills a ticket up to `size` with the lowest positions it lacks: a number
// more never lowers a match.
Mask Filled(Mask ticket, int size, int v)
{
    for (int position = 0; position < v && CountOf(ticket) < size; ++position)
        ticket |= Bit(position);
    return ticket;
}

// The lines {i, i+1, i+3} mod 7 of the Fano plane: every two of its seven
// points lie on one line.
constexpr std::array<std::array<int, 3>, 7> FanoLines()
{
    std::array<std::array<int, 3>, 7> lines{};
    for (int i = 0; i < 7; ++i)
        lines[static_cast<std::size_t>(i)] = {i, (i + 1) % 7, (i + 3) % 7};
    return lines;
}

int GroupsOf(int size) { return (size + 2) / 3; }

// Tickets that cover every pair of a part of `size` numbers (at most 14 for
// the Fano plane); Fano is false for groups of three.
int PairTickets(int size, bool fano)
{
    if (size <= 1)
        return 0;
    if (fano)
        return size <= 14 ? 7 : std::numeric_limits<int>::max() / 4;
    const int groups = GroupsOf(size);
    return groups == 1 ? 1 : groups * (groups - 1) / 2;
}

int CheapestPairTickets(int size) { return std::min(PairTickets(size, true), PairTickets(size, false)); }

void AddPartTickets(Wheel& wheel, int offset, int size)
{
    const int v = wheel.numbers;
    auto number = [&](int i) { return i < size ? Bit(offset + i) : Mask(0); };
    if (size <= 1)
        return;
    if (PairTickets(size, true) < PairTickets(size, false)) {
        // Point p is the part's numbers 2p and 2p + 1.
        for (const auto& line : FanoLines()) {
            Mask ticket = 0;
            for (const int point : line)
                ticket |= number(2 * point) | number(2 * point + 1);
            wheel.tickets.push_back(Filled(ticket, kPairTicketSize, v));
        }
        return;
    }
    const int groups = GroupsOf(size);
    auto group = [&](int g) { return number(3 * g) | number(3 * g + 1) | number(3 * g + 2); };
    if (groups == 1)
        wheel.tickets.push_back(Filled(group(0), kPairTicketSize, v));
    for (int a = 0; a < groups; ++a)
        for (int b = a + 1; b < groups; ++b)
            wheel.tickets.push_back(Filled(group(a) | group(b), kPairTicketSize, v));
}

} // namespace

Wheel SteinerS3622()
{
    constexpr std::uint32_t kFixed = (std::uint32_t(1) << 22) | (std::uint32_t(1) << 23);
    Wheel wheel{22, 6, {}};
    for (const std::uint32_t octad : GolayOctads())
        if ((octad & kFixed) == kFixed)
            wheel.tickets.push_back(octad & ~kFixed);
    Normalize(wheel);
    return wheel;
}

std::optional<Wheel> PairsInParts(int v, int m)
{
    const int parts = m - 1;
    if (m < 2 || v < kPairTicketSize || v > kMostNumbers)
        return std::nullopt;
    // fewest[p][n]: the fewest tickets for n numbers in p parts, and the
    // size of the last part that gives it.
    constexpr int kNone = std::numeric_limits<int>::max() / 2;
    std::vector<std::vector<int>> fewest(static_cast<std::size_t>(parts + 1), std::vector<int>(static_cast<std::size_t>(v + 1), kNone));
    auto last = fewest;
    fewest[0][0] = 0;
    for (int p = 1; p <= parts; ++p)
        for (int n = 0; n <= v; ++n)
            for (int size = 0; size <= n; ++size) {
                const int before = fewest[static_cast<std::size_t>(p - 1)][static_cast<std::size_t>(n - size)];
                if (before == kNone)
                    continue;
                const int total = before + CheapestPairTickets(size);
                if (total < fewest[static_cast<std::size_t>(p)][static_cast<std::size_t>(n)]) {
                    fewest[static_cast<std::size_t>(p)][static_cast<std::size_t>(n)] = total;
                    last[static_cast<std::size_t>(p)][static_cast<std::size_t>(n)] = size;
                }
            }
    Wheel wheel{v, kPairTicketSize, {}};
    for (int p = parts, n = v, offset = 0; p > 0; --p) {
        const int size = last[static_cast<std::size_t>(p)][static_cast<std::size_t>(n)];
        AddPartTickets(wheel, offset, size);
        offset += size;
        n -= size;
    }
    Normalize(wheel);
    return wheel;
}

std::optional<Wheel> SteinerAndRest(int v)
{
    constexpr int kSteiner = 22;
    if (v < kSteiner || v > kSteiner + 5)
        return std::nullopt;
    Wheel wheel = Shifted(SteinerS3622(), 0, v);
    const Mask rest = Span(kSteiner, v);
    if (rest != 0)
        for (int x = 0; x < kSteiner - 1; ++x)
            wheel.tickets.push_back(Filled(rest | Bit(x), 6, v));
    Normalize(wheel);
    return wheel;
}

Wheel Shifted(const Wheel& part, int offset, int v)
{
    Wheel wheel{v, part.ticketSize, {}};
    for (const Mask ticket : part.tickets)
        wheel.tickets.push_back(ticket << offset);
    return wheel;
}

Wheel Joined(const Wheel& first, const Wheel& second)
{
    Wheel wheel = first;
    wheel.tickets.insert(wheel.tickets.end(), second.tickets.begin(), second.tickets.end());
    Normalize(wheel);
    return wheel;
}

} // namespace wheels
