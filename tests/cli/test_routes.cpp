// Every route to the same answers: a file by its name, the standard input,
// and the standard input as a pipe hands it over, with indexes of every
// length from the first to the last, each line checked against the exact
// arithmetic one at a time; and on each route almost every line read inline.
#include "combinatorics.h"
#include "run_program.h"
#include "decimal.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

struct Game {
    std::int32_t balls, size;
};

// 9 to 11 digits, 8, 20, 12 and 39: beyond 64 bits the batch has no fast way.
constexpr Game kGames[] = {{99, 7}, {90, 6}, {80, 20}, {9999, 3}, {1000, 18}};

struct Convention {
    const char* name;
    std::vector<std::string> options;
    exact::Convention convention;
};

const Convention kConventions[] = {
    {"lex1", {}, {}},
    {"lex0", {"--zero-based"}, {exact::Order::kLexicographic, true}},
    {"colex1", {"--colex"}, {exact::Order::kColexicographic, false}},
    {"colex0", {"--colex", "--zero-based"}, {exact::Order::kColexicographic, true}},
};

exact::Count RandomBelow(std::mt19937_64& random, exact::Count limit)
{
    const exact::Count value = (exact::Count(random()) << 64) | random();
    return value % limit;
}

// The first and last index, a few of each length between, then enough
// random ones to fill several read blocks.
std::vector<exact::Count> Indexes(const exact::CombinationSpace& space, bool zeroBased, std::mt19937_64& random)
{
    const exact::Count first = zeroBased ? 0 : 1;
    const exact::Count last = space.count() - 1 + first;
    std::vector<exact::Count> indexes{first, last};
    exact::Count least = 1; // of the current length
    for (std::size_t digits = 1; digits <= exact::ToDecimal(last).size(); ++digits) {
        const exact::Count most = digits == exact::kMaxCountDigits ? exact::kCountMax : least * 10 - 1;
        for (int sample = 0; sample < 4; ++sample) {
            const exact::Count index = least + RandomBelow(random, most - least + 1);
            if (index >= first && index <= last)
                indexes.push_back(index);
        }
        indexes.push_back(least >= first && least <= last ? least : first);
        if (digits < exact::kMaxCountDigits)
            least *= 10;
    }
    while (indexes.size() < 6000)
        indexes.push_back(first + RandomBelow(random, space.count()));
    return indexes;
}

std::string Join(const std::vector<std::int32_t>& numbers)
{
    std::string text;
    for (const std::int32_t number : numbers)
        text += (text.empty() ? "" : " ") + std::to_string(number);
    return text;
}

std::size_t FirstDifference(const std::string& text, const std::string& expected)
{
    std::size_t at = 0, line = 1;
    while (at < expected.size() && at < text.size() && expected[at] == text[at])
        line += expected[at++] == '\n';
    return line;
}

constexpr std::size_t kShortRead = 4093;

void ExpectEveryRoute(const std::vector<std::string>& arguments, const std::string& input, const std::string& expected,
                      const std::string& name, bool inline64)
{
    const std::string path = WriteFile(name, input);
    std::vector<std::string> withFile = arguments;
    withFile.insert(withFile.end(), {"--file", path});
    const std::pair<const char*, Outcome> routes[] = {
        {"--file", RunProgram(withFile)},
        {"the standard input", RunProgram(arguments, input)},
        {"a pipe", RunProgramInPieces(arguments, input, 65536)},
        {"a pipe with short reads", RunProgramInPieces(arguments, input, kShortRead)},
    };
    for (const auto& [route, outcome] : routes) {
        SCOPED_TRACE(route);
        EXPECT_EQ(outcome.status, 0);
        EXPECT_EQ(outcome.errors, "");
        EXPECT_TRUE(outcome.out == expected) << "the first line that differs: " << FirstDifference(outcome.out, expected);
        // All but the lines that meet the end of a read, at most one a read.
        if (inline64) {
            EXPECT_GE(outcome.counts.fastLines + input.size() / kShortRead + 1, outcome.counts.lines);
        }
    }
}

} // namespace

TEST(Routes, UnrankAndRankAgreeWithTheExactArithmeticOnEveryRoute)
{
    std::mt19937_64 random(15);
    for (const Game& game : kGames) {
        const auto space = exact::CombinationSpace::Make(game.balls, game.size);
        ASSERT_TRUE(space);
        for (const Convention& convention : kConventions) {
            SCOPED_TRACE(::testing::Message() << game.size << " of " << game.balls << ", " << convention.name);
            std::string indexes, combinations;
            std::vector<std::int32_t> numbers(static_cast<std::size_t>(game.size));
            for (const exact::Count index : Indexes(*space, convention.convention.zeroBased, random)) {
                ASSERT_TRUE(space->FromIndex(index, convention.convention, numbers));
                indexes += exact::ToDecimal(index) + "\n";
                combinations += Join(numbers) + "\n";
            }
            const std::vector<std::string> game{"-n", std::to_string(space->balls()), "-k", std::to_string(space->size())};
            std::vector<std::string> unrank{"unrank"}, rank{"rank"};
            for (auto* command : {&unrank, &rank}) {
                command->insert(command->end(), game.begin(), game.end());
                command->insert(command->end(), convention.options.begin(), convention.options.end());
            }
            // Numbers of up to 19 digits are read inline.
            const bool inline64 = space->count() < exact::Count(10000000000000000000ULL);
            ExpectEveryRoute(unrank, indexes, combinations, "routes_indexes.txt", inline64);
            ExpectEveryRoute(rank, combinations, indexes, "routes_combinations.txt", true);
        }
    }
}

// An index is digits only: a sign makes it "not a number", on every route.
TEST(Routes, ASignedIndexIsRefused)
{
    const std::vector<std::string> unrank{"unrank", "-n", "49", "-k", "6"};
    for (const char* index : {"-5", "-2117362", "+5", "--5", "5-", "-622614630", "1-2"}) {
        SCOPED_TRACE(index);
        const std::string quoted = std::string("\"") + index + "\"";
        std::vector<std::string> arguments = unrank;
        arguments.insert(arguments.end(), {"--", index});
        const Outcome words = RunProgram(arguments);
        EXPECT_EQ(words.status, 1);
        EXPECT_EQ(words.out, "-\n");
        EXPECT_NE(words.errors.find("<command line>:1: " + quoted + ": not a number"), std::string::npos) << words.errors;
        const std::string lines = std::string("2117362\n") + index + "\n13983816\n";
        const std::string path = WriteFile("signed.txt", lines);
        arguments = unrank;
        arguments.insert(arguments.end(), {"--file", path});
        for (const Outcome& outcome : {RunProgram(unrank, lines), RunProgram(arguments)}) {
            EXPECT_EQ(outcome.status, 1);
            EXPECT_EQ(outcome.out, "2 5 16 26 30 38\n-\n44 45 46 47 48 49\n");
            EXPECT_NE(outcome.errors.find(":2: " + quoted + ": not a number"), std::string::npos) << outcome.errors;
        }
    }
}

// The combinations the whole way round, through the program: unrank every
// index of a small game, then rank the combinations back.
TEST(Routes, UnrankThenRankGivesEveryIndexBack)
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

TEST(Routes, LongCombinationsAndLargeNumbers)
{
    // 5000 numbers on one line, the only combination of 5000 of 5000, in
    // pieces too; and numbers of four digits.
    std::string all;
    for (int i = 1; i <= 5000; ++i)
        all += std::to_string(i) + (i < 5000 ? " " : "\n");
    const Outcome unranked = RunProgram({"unrank", "-n", "5000", "-k", "5000", "1"});
    EXPECT_EQ(unranked.out, all);
    EXPECT_EQ(RunProgram({"rank", "-n", "5000"}, all).out, "1\n");
    EXPECT_EQ(RunProgramInPieces({"rank", "-n", "5000", "-k", "5000"}, all, 1000).out, "1\n");
    EXPECT_EQ(RunProgram({"unrank", "-n", "9999", "-k", "3", "1"}).out, "1 2 3\n");
    EXPECT_EQ(RunProgram({"rank", "-n", "9999"}, "9997 9998 9999\n").out, "166566684999\n"); // C(9999, 3)
    EXPECT_EQ(RunProgram({"unrank", "-n", "9999", "-k", "3", "166566684999"}).out, "9997 9998 9999\n");
}
