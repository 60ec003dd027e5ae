// Decimal text of 128-bit counts, around the boundaries of 64-bit words and
// of the groups of 19 digits it prints in.
#include "wide_decimal.h"

#include <gtest/gtest.h>

#include <string>

using exact::Count;

namespace {

constexpr Count kTwoTo64 = Count(1) << 64;
constexpr Count kTenTo19 = 10000000000000000000ULL;

} // namespace

TEST(WideDecimal, PrintsAndParsesBack)
{
    struct Row {
        Count value;
        const char* text;
    };
    const Row rows[] = {
        {0, "0"},
        {7, "7"},
        {kTenTo19 - 1, "9999999999999999999"},
        {kTenTo19, "10000000000000000000"},
        {kTwoTo64 - 1, "18446744073709551615"},
        {kTwoTo64, "18446744073709551616"},
        {kTenTo19 * kTenTo19, "100000000000000000000000000000000000000"},
        {kTenTo19 * kTenTo19 + 5, "100000000000000000000000000000000000005"},
        {kTenTo19 * kTenTo19 - 1, "99999999999999999999999999999999999999"},
        {exact::kCountMax, "340282366920938463463374607431768211455"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(exact::ToDecimal(row.value), row.text);
        const auto parsed = exact::ParseDecimal(row.text);
        ASSERT_TRUE(parsed.has_value());
        EXPECT_TRUE(*parsed == row.value);
    }
}

TEST(WideDecimal, RefusesWhatIsNotACount)
{
    for (const char* text : {"", "-1", "+1", "12a", " 1", "1.0", "340282366920938463463374607431768211456",
                             "1000000000000000000000000000000000000000"}) {
        EXPECT_FALSE(exact::ParseDecimal(text).has_value()) << text;
    }
    EXPECT_TRUE(exact::ParseDecimal("000000000000000000000000000000000000000000042") == Count(42));
}
