// How often the report's tests sound a false alarm on fair histories, and
// how often the ball-frequency test finds a ball drawn 1.3 times as often
// as it should be: 20,000 simulated 6/49 histories of 2,000 draws each,
// every test as the report makes it. Prints the figures as a Markdown
// table, and fails when one lies outside the bounds it is held to.
//
// Usage: simulate_histories [HISTORIES [DRAWS [THREADS]]]
#include "ball_frequency.h"
#include "chi_square.h"
#include "history_report.h"
#include "uniform_index.h"

#include <boost/math/distributions/poisson.hpp>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr statistics::Pool kPool{49, 6};
constexpr std::int32_t kFavoured = 38;
constexpr double kLevel = 0.05;

// The draw's numbers, ascending: `size` of the balls other than `skip`
// (0: none skipped), uniformly, by a partial shuffle.
template <class Random>
void DrawFrom(Random& random, std::int32_t size, std::int32_t skip, std::vector<std::int32_t>& into)
{
    std::array<std::int32_t, 49> balls{};
    std::int32_t count = 0;
    for (std::int32_t ball = 1; ball <= kPool.balls; ++ball)
        if (ball != skip)
            balls[static_cast<std::size_t>(count++)] = ball;
    for (std::int32_t i = 0; i < size; ++i) {
        const auto pick = i + static_cast<std::int32_t>(statistics::UniformBelow(static_cast<exact::Count>(count - i), random));
        std::swap(balls[static_cast<std::size_t>(i)], balls[static_cast<std::size_t>(pick)]);
        into.push_back(balls[static_cast<std::size_t>(i)]);
    }
}

// Ball 38 with probability 1.3·6/49.3, the rest uniformly from the other 48:
// each other ball is then in a draw with probability 6/49.3.
template <class Random>
void BiasedDraw(Random& random, std::vector<std::int32_t>& into)
{
    const std::size_t start = into.size();
    std::bernoulli_distribution favoured(1.3 * 6 / 49.3);
    if (favoured(random)) {
        into.push_back(kFavoured);
        DrawFrom(random, kPool.size - 1, kFavoured, into);
    } else {
        DrawFrom(random, kPool.size, kFavoured, into);
    }
    std::sort(into.begin() + static_cast<std::ptrdiff_t>(start), into.end());
}

struct Tally {
    std::uint64_t histories = 0;
    std::uint64_t frequency = 0;     // the corrected ball-frequency test below 5%
    std::uint64_t plainPearson = 0;  // the usual, uncorrected one below 5%
    std::uint64_t position = 0;
    std::uint64_t positionMade = 0;
    std::uint64_t repeats = 0;
    std::uint64_t repeatedDraws = 0;
    std::uint64_t anyP = 0;          // some p-value of the report below 5%
    std::uint64_t anyAdjusted = 0;   // some Holm-adjusted one
    std::uint64_t biasedFound = 0;   // the biased histories the frequency test finds

    void Add(const Tally& other)
    {
        histories += other.histories;
        frequency += other.frequency;
        plainPearson += other.plainPearson;
        position += other.position;
        positionMade += other.positionMade;
        repeats += other.repeats;
        repeatedDraws += other.repeatedDraws;
        anyP += other.anyP;
        anyAdjusted += other.anyAdjusted;
        biasedFound += other.biasedFound;
    }
};

const statistics::MadeTest* Find(const statistics::HistoryReport& report, const char* name)
{
    return report.Find(name, std::string(name) == statistics::kIndexPosition || std::string(name) == statistics::kRepeatedDraws
                                 ? std::nullopt
                                 : std::optional<statistics::PoolName>(statistics::PoolName::kMain));
}

void Simulate(std::uint64_t seed, std::uint64_t histories, std::uint64_t draws, Tally& tally)
{
    std::mt19937_64 random(seed);
    statistics::DrawHistory history{{kPool, std::nullopt}, {}, {}};
    for (std::uint64_t h = 0; h < histories; ++h) {
        history.main.clear();
        for (std::uint64_t d = 0; d < draws; ++d)
            DrawFrom(random, kPool.size, 0, history.main), std::sort(history.main.end() - kPool.size, history.main.end());
        const auto report = statistics::Analyse(history);
        ++tally.histories;
        tally.frequency += Find(*report, statistics::kBallFrequency)->p < kLevel;
        const double pearson = report->pools[0].frequency->statistic * (kPool.balls - kPool.size) / (kPool.balls - 1);
        tally.plainPearson += statistics::ChiSquareUpperTail(pearson, kPool.balls - 1) < kLevel;
        if (const auto* position = Find(*report, statistics::kIndexPosition)) {
            ++tally.positionMade;
            tally.position += position->p < kLevel;
        }
        tally.repeats += Find(*report, statistics::kRepeatsFromPrevious)->p < kLevel;
        tally.repeatedDraws += Find(*report, statistics::kRepeatedDraws)->p < kLevel;
        bool any = false, anyAdjusted = false;
        for (const statistics::MadeTest& test : report->made) {
            any = any || test.p < kLevel;
            anyAdjusted = anyAdjusted || test.adjusted < kLevel;
        }
        tally.anyP += any;
        tally.anyAdjusted += anyAdjusted;

        history.main.clear();
        for (std::uint64_t d = 0; d < draws; ++d)
            BiasedDraw(random, history.main);
        std::vector<std::uint64_t> counts(static_cast<std::size_t>(kPool.balls), 0);
        for (const std::int32_t ball : history.main)
            ++counts[static_cast<std::size_t>(ball - 1)];
        tally.biasedFound += statistics::BallFrequency(kPool, counts, draws)->p < kLevel;
    }
}

double Percent(std::uint64_t part, std::uint64_t whole)
{
    return whole == 0 ? 0 : 100.0 * static_cast<double>(part) / static_cast<double>(whole);
}

} // namespace

int main(int argc, char** argv)
{
    const std::uint64_t histories = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 20000;
    const std::uint64_t draws = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 2000;
    const unsigned threads = argc > 3 ? static_cast<unsigned>(std::strtoul(argv[3], nullptr, 10)) : 3;
    std::vector<Tally> tallies(threads);
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t)
        workers.emplace_back([&, t] {
            const std::uint64_t share = histories / threads + (t < histories % threads ? 1 : 0);
            Simulate(20251 + t, share, draws, tallies[t]);
        });
    for (std::thread& worker : workers)
        worker.join();
    Tally total;
    for (const Tally& tally : tallies)
        total.Add(tally);

    const double n = static_cast<double>(draws);
    const double expectedPairs = n * (n - 1) / 2 / 13983816.0;
    const double exactSize =
        100 * boost::math::cdf(boost::math::complement(boost::math::poisson_distribution<double>(expectedPairs), 1.0));
    struct Row {
        std::string what;
        double rate;
        std::string bound;
        bool within;
    };
    const double frequency = Percent(total.frequency, total.histories);
    const double position = Percent(total.position, total.positionMade);
    const double repeats = Percent(total.repeats, total.histories);
    const double repeated = Percent(total.repeatedDraws, total.histories);
    const double biased = Percent(total.biasedFound, total.histories);
    const std::vector<Row> rows = {
        {"ball-frequency, corrected, fair", frequency, "4.5..5.5", frequency >= 4.5 && frequency <= 5.5},
        {"ball-frequency, the usual uncorrected Pearson test, fair", Percent(total.plainPearson, total.histories), "(for comparison)", true},
        {"index-position, fair", position, "4.5..5.5", position >= 4.5 && position <= 5.5},
        {"repeats-from-previous, fair", repeats, "4.5..5.5", repeats >= 4.5 && repeats <= 5.5},
        {"repeated-draws, fair (exact size " + std::to_string(exactSize).substr(0, 4) + "%)", repeated,
         "at most 5, within 0.2 of the size", repeated <= 5 && repeated >= exactSize - 0.2 && repeated <= exactSize + 0.2},
        {"some p-value of the report below 0.05, fair", Percent(total.anyP, total.histories), "(for the record)", true},
        {"some Holm-adjusted p-value below 0.05, fair", Percent(total.anyAdjusted, total.histories), "(for the record)", true},
        {"ball-frequency finds ball 38 at 1.3 times its share", biased, "at least 50", biased >= 50},
    };
    std::printf("%llu histories of %llu draws of 6/49, tests at 5%%; %llu of %llu with an index-position p-value\n\n",
                static_cast<unsigned long long>(total.histories), static_cast<unsigned long long>(draws),
                static_cast<unsigned long long>(total.positionMade), static_cast<unsigned long long>(total.histories));
    std::printf("| what | rate, %% | bound, %% |\n|---|---|---|\n");
    bool within = true;
    for (const Row& row : rows) {
        std::printf("| %s | %.2f | %s%s |\n", row.what.c_str(), row.rate, row.bound.c_str(), row.within ? "" : " **missed**");
        within = within && row.within;
    }
    return within ? 0 : 1;
}
