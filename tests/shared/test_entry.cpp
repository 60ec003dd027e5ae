#include "form_fixture.h"
#include "messages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using messages::kNotDigits;

struct ParseCase {
    String text;
    // The list as the parse leaves it. After a failed token it holds the
    // numbers read before it and a 0 in its place: the parse is written to
    // leave that, although the Get command now never goes on with it.
    std::vector<std::int32_t> list;
    bool result;
    String status; // empty: none written
};

String Repeated(const String& piece, int times)
{
    String text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

} // namespace

TEST(ParseCombination, Table)
{
    const ParseCase cases[] = {
        {u"1 2 3", {1, 2, 3}, true, {}},
        {u" 7   12 ", {7, 12}, true, {}},
        {u"", {}, true, {}},
        {u"    ", {}, true, {}},
        {u"1 2 x", {1, 2, 0}, false, kNotDigits},
        {u"x 5", {0}, false, kNotDigits},
        {u"+5 $A", {5, 10}, true, {}},
        {u"2147483648", {0}, false, kNotDigits},
        {u"-2147483648", {-2147483647 - 1}, true, {}},
        {u"1,2 3", {0}, false, kNotDigits},
        {u"1\t2", {0}, false, kNotDigits},
        {u"4 пять", {4, 0}, false, kNotDigits},
        {u"1\u00A02", {0}, false, kNotDigits}, // only the plain space separates
        {Repeated(u"1", 10000), {0}, false, kNotDigits},
        {Repeated(u" ", 9999) + u"9", {9}, true, {}},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE("entry \"" + StringToUtf8(c.text.substr(0, 40)) + "\"");
        FormMainFixture window;
        arrComb = {99, 98};
        EXPECT_EQ(window.form().ParseCombination(c.text), c.result);
        EXPECT_EQ(arrComb, c.list);
        EXPECT_EQ(window.status(), c.status);
    }
}

TEST(ParseCombination, KeepsEveryNumberOfALongEntry)
{
    FormMainFixture window;
    String text;
    std::vector<std::int32_t> expected;
    for (std::int32_t i = 1; i <= 1000; ++i) {
        text += Utf8ToString(std::to_string(i)) + u' ';
        expected.push_back(i);
    }
    EXPECT_TRUE(window.form().ParseCombination(text));
    EXPECT_EQ(arrComb, expected);
}

namespace {

struct CheckCase {
    std::vector<std::int32_t> list;
    bool result;
    String status; // empty: none written
};

} // namespace

TEST(CheckCombination, TableWithThirtySixBalls)
{
    const CheckCase cases[] = {
        {{}, false, u"Массив пустой"},
        {{1, 2, 3, 4, 5, 6, 7, 8}, false, u"Больше 7 цифр не реализовано"},
        {{8, 7, 6, 5, 4, 3, 2, 1}, false, u"Больше 7 цифр не реализовано"},
        {{3, 3}, false, u"Цифры должны идти по возрастанию"},
        {{5, 4}, false, u"Цифры должны идти по возрастанию"},
        {{1, 2, 37}, false, u"Цифры не должны превышать максимальное число шаров"},
        {{1, 2, 36}, true, {}},
        {{5}, true, {}},
        {{30, 31, 32, 33, 34, 35, 36}, true, {}},
        // No ball is numbered below 1.
        {{0, 1, 2}, false, u"Цифры должны быть не меньше 1"},
        {{-2000000000, 1, 2}, false, u"Цифры должны быть не меньше 1"},
        {{0}, false, u"Цифры должны быть не меньше 1"},
        // The order is checked before the lower bound, the bound before the ball count.
        {{0, -1}, false, u"Цифры должны идти по возрастанию"},
        {{0, 40}, false, u"Цифры должны быть не меньше 1"},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE("list " + ::testing::PrintToString(c.list));
        FormMainFixture window;
        window.form().speComb->SetValue(36);
        arrComb = c.list;
        EXPECT_EQ(window.form().CheckCombination(), c.result);
        EXPECT_EQ(window.status(), c.status);
        EXPECT_EQ(arrComb, c.list);
    }
}

TEST(CheckCombination, ReadsTheBallCountAtTheMomentOfTheCheck)
{
    FormMainFixture window;
    arrComb = {1, 2, 50};
    window.form().speComb->SetValue(49);
    EXPECT_FALSE(window.form().CheckCombination());
    window.form().speComb->SetValue(50);
    EXPECT_TRUE(window.form().CheckCombination());
}
