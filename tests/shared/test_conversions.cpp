#include "conversions.h"
#include "printers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace {

struct ConversionCase {
    const char16_t* text;
    std::optional<std::int32_t> expected; // nullopt: the conversion fails
};

std::optional<std::int32_t> Convert(const String& text)
{
    try {
        return StrToInt(text);
    } catch (const EConvertError&) {
        return std::nullopt;
    }
}

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

const ConversionCase kConversionCases[] = {
    // Decimal, signs and leading zeros.
    {u"0", 0},
    {u"5", 5},
    {u"+5", 5},
    {u"-5", -5},
    {u"-0", 0},
    {u"0000000000000000000000042", 42},
    {u"2147483647", kMax},
    {u"-2147483648", kMin},
    {u"2147483648", std::nullopt},
    {u"-2147483649", std::nullopt},
    {u"99999999999999999999999999", std::nullopt},
    // Hexadecimal: every prefix, either case, 32-bit two's complement.
    {u"$A", 10},
    {u"$a", 10},
    {u"xff", 255},
    {u"XfF", 255},
    {u"0x7fffffff", kMax},
    {u"0X80000000", kMin},
    {u"$FFFFFFFF", -1},
    {u"$00000000000FF", 255},
    {u"$100000000", std::nullopt},
    {u"-$A", -10},
    {u"+$A", 10},
    {u"-$80000000", kMin},
    {u"-$FFFFFFFF", 1},
    // A lone sign or prefix, and anything else.
    {u"", std::nullopt},
    {u"+", std::nullopt},
    {u"-", std::nullopt},
    {u"$", std::nullopt},
    {u"x", std::nullopt},
    {u"0x", std::nullopt},
    {u"-0x", std::nullopt},
    {u"$G", std::nullopt},
    {u"$-1", std::nullopt},
    {u"00x5", std::nullopt},
    {u"--1", std::nullopt},
    {u"+-1", std::nullopt},
    {u"1,2", std::nullopt},
    {u"1\t", std::nullopt},
    {u" 1", std::nullopt},
    {u"1 ", std::nullopt},
    {u"1a", std::nullopt},
    {u"1.0", std::nullopt},
    {u"1e3", std::nullopt},
    {u"\u0663", std::nullopt},  // ARABIC-INDIC DIGIT THREE
    {u"\uFF11", std::nullopt},  // FULLWIDTH DIGIT ONE
    {u"\u0431", std::nullopt},  // Cyrillic letter
};

} // namespace

TEST(StrToInt, AcceptsExactlyTheIntegerSyntax)
{
    for (const ConversionCase& c : kConversionCases) {
        const String text = c.text;
        EXPECT_EQ(Convert(text), c.expected) << "text: \"" << StringToUtf8(text) << '"';
    }
}

TEST(StrToInt, FailureNamesTheText)
{
    try {
        StrToInt(u"12z");
        FAIL() << "no error raised";
    } catch (const EConvertError& error) {
        EXPECT_NE(std::string(error.what()).find("12z"), std::string::npos);
    }
}

TEST(IntToStr, WritesPlainDecimal)
{
    EXPECT_EQ(IntToStr(0), String(u"0"));
    EXPECT_EQ(IntToStr(-1), String(u"-1"));
    EXPECT_EQ(IntToStr(14887031544), String(u"14887031544"));
    EXPECT_EQ(IntToStr(std::numeric_limits<std::int64_t>::min()), String(u"-9223372036854775808"));
    EXPECT_EQ(IntToStr(std::numeric_limits<std::int64_t>::max()), String(u"9223372036854775807"));
}

TEST(Utf8, RoundTripsEveryPlane)
{
    const String text = u"1 2 ш \u00A0 \U0001F600";
    EXPECT_EQ(StringToUtf8(text), "1 2 \xD1\x88 \xC2\xA0 \xF0\x9F\x98\x80");
    EXPECT_EQ(Utf8ToString(StringToUtf8(text)), text);
}

TEST(Utf8, MalformedInputBecomesReplacementCharacters)
{
    struct Row {
        const char* what;
        std::string utf8;
        String text;
    };
    const Row rows[] = {
        {"a stray continuation byte", "a\x80z", u"a\uFFFDz"},
        {"a sequence cut short", "a\xD1", u"a\uFFFD"},
        {"an overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD"},
        {"an encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(Utf8ToString(row.utf8), row.text) << row.what;
    EXPECT_EQ(StringToUtf8(u"a\xD800z"), "a\xEF\xBF\xBDz") << "a lone surrogate";
}
