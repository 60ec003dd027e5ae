// The fast way through plain lines against the general way: the same
// records, messages and exit status on random files that mix plain lines
// with every kind of line the fast way must leave alone.
#include "batch.h"
#include "line_reader.h"
#include "rank_lines.h"
#include "record_writer.h"
#include "run_program.h"
#include "unrank_lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

struct Result {
    int status;
    std::string out;
    std::string errors;
};

// Runs a processor over a file, the fast way allowed or not.
Result RunBatch(const std::string& path, bool plainLines, bool header,
                const std::function<std::unique_ptr<LineProcessor>(RecordWriter&)>& make)
{
    std::FILE* out = std::tmpfile();
    std::FILE* errors = std::tmpfile();
    int status;
    {
        OutputBuffer buffer(out);
        RecordWriter writer(buffer, Format::kPlain, Command::kRank, false);
        const auto processor = make(writer);
        Batch batch(*processor, buffer, errors, BatchOptions{header, false, plainLines});
        batch.RunFile(path, nullptr);
        status = batch.Finish();
    }
    return Result{status, ReadBack(out), ReadBack(errors)};
}

// Random 6-of-49 lines, most of them plain, some with what only the general
// way handles: faults, other separators, leading zeros, extra spaces.
std::string RandomLines(std::mt19937& random, int count, bool indexes)
{
    static const std::string kOdd[] = {
        "",          " ",         "1 2 3 4 5 x",   "3 2 1 4 5 6", "1 1 2 3 4 5",  "0 1 2 3 4 5",
        "1 2 3 4 5 50", "1 2 3 4 5", "1 2 3 4 5 6 7", "01 02 03 04 05 06", "1  2 3 4 5 6", "\t1,2;3-4 5 6\r",
        "+",         "13983816",  "13983817",      "0",           "007",          "1 2",
        std::string(30, '9'), std::string(1, '\0'), "12345678901234567890", "123456789", "00000000013",
    };
    std::string text;
    std::vector<int> pool(49);
    for (int i = 0; i < 49; ++i)
        pool[static_cast<std::size_t>(i)] = i + 1;
    for (int line = 0; line < count; ++line) {
        if (random() % 5 == 0) {
            text += kOdd[random() % std::size(kOdd)];
        } else if (indexes) {
            text += std::to_string(1 + random() % 13983816);
        } else {
            std::shuffle(pool.begin(), pool.end(), random);
            std::vector<int> x(pool.begin(), pool.begin() + 6);
            std::sort(x.begin(), x.end());
            for (std::size_t i = 0; i < x.size(); ++i)
                text += (i ? " " : "") + std::to_string(x[i]);
        }
        text += random() % 7 == 0 ? "\r\n" : "\n";
    }
    return text;
}

void ExpectSameBothWays(const std::string& path, bool header,
                        const std::function<std::unique_ptr<LineProcessor>(RecordWriter&)>& make)
{
    const Result fast = RunBatch(path, true, header, make);
    const Result general = RunBatch(path, false, header, make);
    EXPECT_EQ(fast.status, general.status);
    EXPECT_TRUE(fast.out == general.out) << "the records differ";
    EXPECT_TRUE(fast.errors == general.errors) << "the messages differ";
    EXPECT_FALSE(fast.out.empty());
}

} // namespace

TEST(PlainLines, RankTheSameEitherWay)
{
    std::mt19937 random(6);
    // Enough lines for several buffers, so that lines also cross their ends.
    const std::string path = WriteFile("plain_rank.txt", RandomLines(random, 30000, false));
    for (const int size : {6, 0}) {
        for (const exact::Convention convention : {exact::Convention{}, exact::Convention{exact::Order::kColexicographic, true}}) {
            for (const bool header : {false, true}) {
                SCOPED_TRACE(::testing::Message() << "size " << size << ", colex " << (convention.order != exact::Order::kLexicographic)
                                                  << ", header " << header);
                ExpectSameBothWays(path, header, [&](RecordWriter& writer) {
                    RankSettings settings;
                    settings.rules.main = PoolRule{49, size};
                    settings.convention = convention;
                    settings.plainOutput = true;
                    return std::make_unique<RankLines>(settings, writer);
                });
            }
        }
    }
}

TEST(PlainLines, UnrankTheSameEitherWay)
{
    std::mt19937 random(7);
    const std::string path = WriteFile("plain_unrank.txt", RandomLines(random, 30000, true));
    const auto space = exact::CombinationSpace::Make(49, 6);
    for (const exact::Convention convention : {exact::Convention{}, exact::Convention{exact::Order::kColexicographic, true}}) {
        SCOPED_TRACE(convention.zeroBased ? "colex from 0" : "lex from 1");
        ExpectSameBothWays(path, false, [&](RecordWriter& writer) -> std::unique_ptr<LineProcessor> {
            std::string error;
            return UnrankLines::Make(*space, std::nullopt, convention, TokenizerSettings{}, true, writer, error);
        });
    }
}

// The combinations the whole way round, through the program: unrank every
// index of a small game, then rank the combinations back.
TEST(PlainLines, UnrankThenRankGivesEveryIndexBack)
{
    for (const std::vector<std::string>& convention : {std::vector<std::string>{}, {"--colex"}, {"--zero-based"},
                                                       {"--colex", "--zero-based"}}) {
        const int first = convention.empty() || convention.back() != "--zero-based" ? 1 : 0;
        std::string indexes;
        for (int index = first; index < first + 3003; ++index) // C(15, 5)
            indexes += std::to_string(index) + "\n";
        std::vector<std::string> unrank{"unrank", "-n", "15", "-k", "5"}, rank{"rank", "-n", "15", "-k", "5"};
        unrank.insert(unrank.end(), convention.begin(), convention.end());
        rank.insert(rank.end(), convention.begin(), convention.end());
        const Outcome combinations = RunProgram(unrank, indexes);
        const Outcome back = RunProgram(rank, combinations.out);
        EXPECT_EQ(combinations.status, 0);
        EXPECT_EQ(back.status, 0);
        EXPECT_TRUE(back.out == indexes) << ::testing::PrintToString(convention);
    }
}

TEST(PlainLines, LongCombinationsAndLargeNumbers)
{
    // 5000 numbers on one line, the only combination of 5000 of 5000, and
    // numbers of four digits.
    std::string all;
    for (int i = 1; i <= 5000; ++i)
        all += std::to_string(i) + (i < 5000 ? " " : "\n");
    const Outcome unranked = RunProgram({"unrank", "-n", "5000", "-k", "5000", "1"});
    EXPECT_EQ(unranked.out, all);
    EXPECT_EQ(RunProgram({"rank", "-n", "5000"}, all).out, "1\n");
    EXPECT_EQ(RunProgram({"unrank", "-n", "9999", "-k", "3", "1"}).out, "1 2 3\n");
    EXPECT_EQ(RunProgram({"rank", "-n", "9999"}, "9997 9998 9999\n").out, "166566684999\n"); // C(9999, 3)
    EXPECT_EQ(RunProgram({"unrank", "-n", "9999", "-k", "3", "166566684999"}).out, "9997 9998 9999\n");
}
