// The wheels' targets: each wheel made within its time budget, with its
// size, the time the maker took, the lower bound and the best size known;
// then the exact check of the two large ones timed alone, the best of five.
// Run by `make bench`; the figures go to docs/performance.md.
#include "bounds.h"
#include "certificate.h"
#include "maker.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

struct Target {
    int v, k, t, m;
    double seconds; // the budget
    std::size_t most;
};

wheels::Made Make(const Target& target, double& took)
{
    wheels::MakeRequest request;
    request.v = target.v;
    request.k = target.k;
    request.guarantee = {target.t, target.m};
    const auto start = Clock::now();
    request.limits.deadline = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(target.seconds));
    wheels::Made made = wheels::MakeWheel(request);
    took = SecondsSince(start);
    return made;
}

std::string LoadAverage()
{
    std::ifstream file("/proc/loadavg");
    std::string one;
    file >> one;
    return one.empty() ? "unknown" : one;
}

} // namespace

int main()
{
    std::printf("threads: %u; load average before: %s\n", std::thread::hardware_concurrency(), LoadAverage().c_str());
    const Target targets[] = {
        {12, 6, 3, 3, 10, 15},
        {10, 6, 4, 4, 10, 20},
        {49, 6, 3, 6, 60, 179},
        {59, 6, 2, 6, 60, 27},
    };
    std::printf("%-14s %6s %6s %9s %9s %7s %7s  %s\n", "wheel", "size", "target", "found at", "took", "bound", "known", "made by");
    for (const Target& target : targets) {
        double took = 0;
        const wheels::Made made = Make(target, took);
        const auto bound = wheels::LeastSize(target.v, target.k, {target.t, target.m});
        const auto known = wheels::BestKnownSize(target.v, target.k, {target.t, target.m});
        const std::string name = std::to_string(target.v) + "/" + std::to_string(target.k) + " " + std::to_string(target.t)
                                 + " if " + std::to_string(target.m);
        // When the search ran, the share of its moves after which the size was reached.
        const double foundAt = made.searched && made.search.moves > 0
                                   ? took * static_cast<double>(made.search.bestAtMoves) / static_cast<double>(made.search.moves)
                                   : took;
        std::printf("%-14s %6zu %6zu %8.2fs %8.2fs %7llu %7llu  %s\n", name.c_str(),
                    made.wheel ? made.wheel->tickets.size() : 0, target.most, foundAt, took,
                    bound ? static_cast<unsigned long long>(bound->size) : 0ULL,
                    known ? static_cast<unsigned long long>(known->size) : 0ULL, made.method.c_str());
        if (!made.wheel || made.wheel->tickets.size() > target.most)
            std::printf("  MISSED\n");
        if (target.v < 40 || !made.wheel)
            continue;
        double fastest = 1e9;
        for (int run = 0; run < 5; ++run) {
            const auto start = Clock::now();
            const wheels::Certificate certificate = wheels::Certify(*made.wheel, {target.t, target.m});
            fastest = std::min(fastest, SecondsSince(start));
            if (!certificate.holds())
                std::printf("  NOT CERTIFIED\n");
        }
        double single = 1e9;
        for (int run = 0; run < 3; ++run) {
            const auto start = Clock::now();
            wheels::Certify(*made.wheel, {target.t, target.m}, {1, false});
            single = std::min(single, SecondsSince(start));
        }
        std::printf("  certified over %llu draws in %.3f s on every core, %.3f s on one\n",
                    static_cast<unsigned long long>(wheels::Choose(target.v, target.m)), fastest, single);
    }
    std::printf("load average after: %s\n", LoadAverage().c_str());
}
