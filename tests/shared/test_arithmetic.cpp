#include "form_fixture.h"
#include "uniVemtaro.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace {

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

struct BinomialCase {
    std::int32_t n;
    std::int32_t a;
    std::int64_t expected;
};

const BinomialCase kBinomialCases[] = {
    {0, 5, 1},
    {0, 0, 1},
    {1, 5, 5},
    {2, 2, 1},
    {3, 2, 0},                  // fewer elements than the subset: a factor is 0
    {2, 36, 630},
    {3, 36, 7140},
    {6, 49, 13983816},
    {7, 99, 14887031544},       // above 2^32
    {100, 50, 0},               // the numerator reaches 0 before it can overflow
    {3, 2000000036, -1},        // the quotient leaves the 64-bit range
    {3, kMax, -1},
    // The window's checks let none of the arguments below through. These rows
    // pin the wrap-around and failure values that the arithmetic is written
    // to give for them, so that the sanitized build runs every odd path.
    {3, -5, -35},               // negative set sizes are not refused
    {-1, 5, 1},                 // no factors at all
    {2, kMin, 0},               // first factor wraps: 1/2 rounds to the even 0
    {3, kMin, 0},
    {1, kMin, kMin},
    {171, 171, -1},             // 171! leaves the double range
    {kMax, kMax, -1},
    {kMax, 5, -1},
    {kMin, 0, -1},
};

} // namespace

TEST(Binomial, Edges)
{
    for (const BinomialCase& c : kBinomialCases)
        EXPECT_EQ(Binomial(c.n, c.a), c.expected) << "Binomial(" << c.n << ", " << c.a << ")";
}

namespace {

struct IndexCase {
    std::int32_t balls;
    std::vector<std::int32_t> numbers;
    std::int64_t expected;
};

const IndexCase kIndexCases[] = {
    {36, {1, 2, 3}, 1},
    {36, {34, 35, 36}, 7140},
    {36, {1, 2}, 1},
    {36, {35, 36}, 630},
    {49, {1, 2, 3, 4, 5, 6}, 1},
    {49, {1, 2, 3, 4, 5, 7}, 2},
    {49, {44, 45, 46, 47, 48, 49}, 13983816},
    {99, {93, 94, 95, 96, 97, 98, 99}, 14887031544},
    // Unchecked input still gives the formula's value; the window's checks
    // refuse these entries, and the rows are there for the sanitized build.
    {36, {0, 1, 2}, -629},
    {36, {-2000000000, 1, 2}, 6512},          // a failed term counts as -1
    {36, {36 - 2147483647 - 1, 1, 2}, 6511},  // the first difference wraps
};

} // namespace

TEST(CombinationIndex, KnownValues)
{
    for (const IndexCase& c : kIndexCases)
        EXPECT_EQ(CombinationIndex(c.numbers, c.balls), c.expected) << "balls " << c.balls;
}

TEST(CombinationIndex, CountsOutsideTwoToSevenAreNotImplemented)
{
    FormMainFixture window;
    const std::vector<std::vector<std::int32_t>> lists = {{}, {5}, {1, 2, 3, 4, 5, 6, 7, 8}};
    for (const auto& numbers : lists) {
        SCOPED_TRACE(::testing::PrintToString(numbers.size()) + " numbers");
        window.form().ShowStatus(u"");
        EXPECT_EQ(CombinationIndex(numbers, 36), -1);
        EXPECT_EQ(window.status(), u"Еще не реализовано");
    }
}

TEST(CombinationIndex, WithoutAMainWindowStillAnswers)
{
    // Before the window exists and after it is gone there is no status line.
    TFormMain* const previous = FormMain;
    FormMain = nullptr;
    EXPECT_EQ(CombinationIndex({5}, 36), -1);
    EXPECT_EQ(CombinationIndex({1, 2, 3}, 36), 1);
    FormMain = previous;
}
