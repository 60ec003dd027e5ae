#include "form_fixture.h"

#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

const QString kConversionBox = QStringLiteral("Ошибка преобразования");
const QString kEntryBox = QStringLiteral("Ошибка в поле ввода");
const QString kNotDigits = QStringLiteral("В поле должны быть только цифры,разделенные пробелами");
const QString kAscending = QStringLiteral("Цифры должны идти по возрастанию");
const QString kAtLeastOne = QStringLiteral("Цифры должны быть не меньше 1");
const QString kTooMany = QStringLiteral("Больше 7 цифр не реализовано");
const QString kAboveBalls = QStringLiteral("Цифры не должны превышать максимальное число шаров");
const QString kEmpty = QStringLiteral("Массив пустой");
const QString kNotImplemented = QStringLiteral("Еще не реализовано");

struct GetCase {
    QString entry;
    int balls;
    std::vector<ShownBox> boxes; // text and status while open, in order
    QString statusAfter;
    QString index;
};

QString NumbersFromOneTo(int last)
{
    QString text;
    for (int i = 1; i <= last; ++i)
        text += QString::number(i) + u' ';
    return text;
}

std::vector<GetCase> GetCases()
{
    return {
        {QStringLiteral("1 2 3"), 36, {}, {}, QStringLiteral("1")},
        {QStringLiteral("34 35 36"), 36, {}, {}, QStringLiteral("7140")},
        {QStringLiteral("93 94 95 96 97 98 99"), 99, {}, {}, QStringLiteral("14887031544")},
        {QStringLiteral("$A $B"), 36, {}, {}, QStringLiteral("280")},
        {QString(), 36, {{kEntryBox, kEmpty}}, kEmpty, {}},
        {QStringLiteral("   "), 36, {{kEntryBox, kEmpty}}, kEmpty, {}},
        {QStringLiteral("5"), 36, {}, kNotImplemented, QStringLiteral("-1")},
        {QStringLiteral("3 2 1"), 36, {{kEntryBox, kAscending}}, kAscending, {}},
        {QStringLiteral("1 2 3 4 5 6 7 8"), 36, {{kEntryBox, kTooMany}}, kTooMany, {}},
        {NumbersFromOneTo(1000), 36, {{kEntryBox, kTooMany}}, kTooMany, {}},
        {QStringLiteral("1 2 40"), 36, {{kEntryBox, kAboveBalls}}, kAboveBalls, {}},
        // A failed conversion ends the command after its own box.
        {QStringLiteral("1 2 x"), 36, {{kConversionBox, kNotDigits}}, kNotDigits, {}},
        {QStringLiteral("x"), 36, {{kConversionBox, kNotDigits}}, kNotDigits, {}},
        {QStringLiteral("-5 x"), 36, {{kConversionBox, kNotDigits}}, kNotDigits, {}},
        {QStringLiteral("1\t2"), 36, {{kConversionBox, kNotDigits}}, kNotDigits, {}},
        {QStringLiteral("1,2"), 36, {{kConversionBox, kNotDigits}}, kNotDigits, {}},
        {QStringLiteral("один два"), 36, {{kConversionBox, kNotDigits}}, kNotDigits, {}},
        {QStringLiteral("1 2 \U0001F600"), 36, {{kConversionBox, kNotDigits}}, kNotDigits, {}},
        {QStringLiteral("1 2 99999999999"), 36, {{kConversionBox, kNotDigits}}, kNotDigits, {}},
        {QString(10000, u'7'), 36, {{kConversionBox, kNotDigits}}, kNotDigits, {}},
        // Numbers below 1 are refused.
        {QStringLiteral("0 1 2"), 36, {{kEntryBox, kAtLeastOne}}, kAtLeastOne, {}},
        {QStringLiteral("-2000000000 1 2"), 36, {{kEntryBox, kAtLeastOne}}, kAtLeastOne, {}},
    };
}

} // namespace

TEST(GetCommand, OutcomesAsTheUserSeesThem)
{
    for (const GetCase& c : GetCases()) {
        const std::string row = c.entry.left(40).toStdString();
        FormMainFixture window;
        MessageBoxRecorder boxes(window.form());
        window.form().speComb->setValue(c.balls);
        window.form().edtArray->setText(c.entry);
        window.form().edtIndex->setText(QStringLiteral("stale"));

        QTest::mouseClick(window.form().Button1, Qt::LeftButton);

        ASSERT_EQ(boxes.shown.size(), c.boxes.size()) << row;
        for (std::size_t i = 0; i < c.boxes.size(); ++i) {
            EXPECT_EQ(boxes.shown[i].text, c.boxes[i].text) << row;
            EXPECT_EQ(boxes.shown[i].statusWhileOpen, c.boxes[i].statusWhileOpen) << row;
        }
        EXPECT_EQ(window.status(), c.statusAfter) << row;
        EXPECT_EQ(window.form().edtIndex->text(), c.index) << row;
    }
}

TEST(GetCommand, SuccessAfterFailureKeepsTheOldStatus)
{
    FormMainFixture window;
    MessageBoxRecorder boxes(window.form());

    window.form().edtArray->setText(QString());
    window.form().Button1->click();
    window.form().edtArray->setText(QStringLiteral("1 2 3"));
    window.form().Button1->click();

    EXPECT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(window.form().edtIndex->text(), QStringLiteral("1"));
    EXPECT_EQ(window.status(), kEmpty);
}

TEST(GetCommand, FailureAfterSuccessLeavesNoOldIndex)
{
    FormMainFixture window;
    MessageBoxRecorder boxes(window.form());

    window.form().Button1->click();
    ASSERT_EQ(window.form().edtIndex->text(), QStringLiteral("1"));
    window.form().edtArray->setText(QStringLiteral("3 2 1"));
    window.form().Button1->click();

    EXPECT_EQ(window.form().edtIndex->text(), QString());
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, kEntryBox);
}
