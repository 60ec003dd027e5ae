#include "form_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

const QString kNotDigits = QStringLiteral("В поле должны быть только цифры,разделенные пробелами");

struct ParseCase {
    QString text;
    std::vector<std::int32_t> list;
    bool result;
    QString status; // empty: none written
};

QString Repeated(const QString& piece, int times)
{
    QString text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

} // namespace

TEST(ParseCombination, Table)
{
    const ParseCase cases[] = {
        {QStringLiteral("1 2 3"), {1, 2, 3}, true, {}},
        {QStringLiteral(" 7   12 "), {7, 12}, true, {}},
        {QString(), {}, true, {}},
        {QStringLiteral("    "), {}, true, {}},
        {QStringLiteral("1 2 x"), {1, 2, 0}, false, kNotDigits},
        {QStringLiteral("x 5"), {0}, false, kNotDigits},
        {QStringLiteral("+5 $A"), {5, 10}, true, {}},
        {QStringLiteral("2147483648"), {0}, false, kNotDigits},
        {QStringLiteral("-2147483648"), {-2147483647 - 1}, true, {}},
        {QStringLiteral("1,2 3"), {0}, false, kNotDigits},
        {QStringLiteral("1\t2"), {0}, false, kNotDigits},
        {QStringLiteral("4 пять"), {4, 0}, false, kNotDigits},
        {QStringLiteral("1\u00A02"), {0}, false, kNotDigits}, // only the plain space separates
        {Repeated(QStringLiteral("1"), 10000), {0}, false, kNotDigits},
        {Repeated(QStringLiteral(" "), 9999) + QStringLiteral("9"), {9}, true, {}},
    };
    for (const ParseCase& c : cases) {
        FormMainFixture window;
        arrComb = {99, 98};
        EXPECT_EQ(window.form().ParseCombination(c.text), c.result) << c.text.left(40).toStdString();
        EXPECT_EQ(arrComb, c.list) << c.text.left(40).toStdString();
        EXPECT_EQ(window.status(), c.status) << c.text.left(40).toStdString();
    }
}

TEST(ParseCombination, KeepsEveryNumberOfALongEntry)
{
    FormMainFixture window;
    QString text;
    std::vector<std::int32_t> expected;
    for (std::int32_t i = 1; i <= 1000; ++i) {
        text += QString::number(i) + u' ';
        expected.push_back(i);
    }
    EXPECT_TRUE(window.form().ParseCombination(text));
    EXPECT_EQ(arrComb, expected);
}

namespace {

struct CheckCase {
    std::vector<std::int32_t> list;
    bool result;
    QString status; // empty: none written
};

} // namespace

TEST(CheckCombination, TableWithThirtySixBalls)
{
    const CheckCase cases[] = {
        {{}, false, QStringLiteral("Массив пустой")},
        {{1, 2, 3, 4, 5, 6, 7, 8}, false, QStringLiteral("Больше 7 цифр не реализовано")},
        {{8, 7, 6, 5, 4, 3, 2, 1}, false, QStringLiteral("Больше 7 цифр не реализовано")},
        {{3, 3}, false, QStringLiteral("Цифры должны идти по возрастанию")},
        {{5, 4}, false, QStringLiteral("Цифры должны идти по возрастанию")},
        {{1, 2, 37}, false, QStringLiteral("Цифры не должны превышать максимальное число шаров")},
        {{1, 2, 36}, true, {}},
        {{5}, true, {}},
        {{30, 31, 32, 33, 34, 35, 36}, true, {}},
        // No ball is numbered below 1.
        {{0, 1, 2}, false, QStringLiteral("Цифры должны быть не меньше 1")},
        {{-2000000000, 1, 2}, false, QStringLiteral("Цифры должны быть не меньше 1")},
        {{0}, false, QStringLiteral("Цифры должны быть не меньше 1")},
        // The order is checked before the lower bound, the bound before the ball count.
        {{0, -1}, false, QStringLiteral("Цифры должны идти по возрастанию")},
        {{0, 40}, false, QStringLiteral("Цифры должны быть не меньше 1")},
    };
    for (const CheckCase& c : cases) {
        FormMainFixture window;
        window.form().speComb->setValue(36);
        arrComb = c.list;
        EXPECT_EQ(window.form().CheckCombination(), c.result) << ::testing::PrintToString(c.list);
        EXPECT_EQ(window.status(), c.status) << ::testing::PrintToString(c.list);
        EXPECT_EQ(arrComb, c.list);
    }
}

TEST(CheckCombination, ReadsTheBallCountAtTheMomentOfTheCheck)
{
    FormMainFixture window;
    arrComb = {1, 2, 50};
    window.form().speComb->setValue(49);
    EXPECT_FALSE(window.form().CheckCombination());
    window.form().speComb->setValue(50);
    EXPECT_TRUE(window.form().CheckCombination());
}
