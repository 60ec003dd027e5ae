// The Qt spin box's wiring to the spin edit's rules (tests/shared/test_entry_rules.cpp
// has them row by row): each way in, a row or two.
#include "beep_counter.h"
#include "qt_printers.h"
#include "spin_edit.h"
#include "qt_text.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QLocale>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <vector>

namespace {

// One key as a keyboard delivers it: the key, its modifiers and its text.
struct Key {
    Qt::Key code;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    QString text = {};
};

Key Char(char16_t c)
{
    return {Qt::Key_unknown, Qt::NoModifier, QString(QChar(c))};
}

const Key kSelectAllFromX11 = {Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01")};
const Key kSelectAllFromQTest = {Qt::Key_A, Qt::ControlModifier, QStringLiteral("a")};

struct SpinCase {
    const char* what;
    QString startText;
    std::vector<Key> keys;
    QString text;
    int value;
    int beeps;
};

std::vector<Key> Typed(const QString& text)
{
    std::vector<Key> keys = {kSelectAllFromX11};
    for (const QChar c : text)
        keys.push_back(Char(c.unicode()));
    return keys;
}

std::vector<SpinCase> SpinCases()
{
    const QString point = QLocale().decimalPoint();
    return {
        {"a letter beeps", QStringLiteral("36"), {Char(u'a')}, QStringLiteral("36"), 36, 1},
        {"Enter beeps", QStringLiteral("36"), {{Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")}},
         QStringLiteral("36"), 36, 1},
        {"keypad Enter beeps", QStringLiteral("36"), {{Qt::Key_Enter, Qt::KeypadModifier, QStringLiteral("\r")}},
         QStringLiteral("36"), 36, 1},
        {"150 can be typed", QStringLiteral("36"), Typed(QStringLiteral("150")), QStringLiteral("150"), 150, 0},
        {"the locale's separator can be typed", QStringLiteral("36"),
         Typed(QStringLiteral("1") + point + QStringLiteral("5")), QStringLiteral("1") + point + QStringLiteral("5"),
         1, 0},
        {"Ctrl+A as synthetic events send it", QStringLiteral("36"), {kSelectAllFromQTest, Char(u'7')},
         QStringLiteral("7"), 7, 0},
        {"Backspace edits", QStringLiteral("36"), {{Qt::Key_End}, {Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b")}},
         QStringLiteral("3"), 3, 0},
        {"copy and paste", QStringLiteral("36"),
         {kSelectAllFromX11, {Qt::Key_C, Qt::ControlModifier, QStringLiteral("\x03")}, {Qt::Key_End},
          {Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16")}},
         QStringLiteral("3636"), 3636, 0},
        {"Up steps by 1", QStringLiteral("36"), {{Qt::Key_Up}}, QStringLiteral("37"), 37, 0},
        {"Down steps by 1", QStringLiteral("36"), {{Qt::Key_Down}, {Qt::Key_Down}}, QStringLiteral("34"), 34, 0},
        {"Up from a typed 150 lands on 99", QStringLiteral("150"), {{Qt::Key_Up}}, QStringLiteral("99"), 99, 0},
        {"Page Up steps by 10", QStringLiteral("36"), {{Qt::Key_PageUp}}, QStringLiteral("46"), 46, 0},
        {"Page Down steps by 10", QStringLiteral("36"), {{Qt::Key_PageDown}}, QStringLiteral("26"), 26, 0},
        {"Page Up stops at 99", QStringLiteral("95"), {{Qt::Key_PageUp}}, QStringLiteral("99"), 99, 0},
    };
}

class SpinEditTest : public ::testing::Test {
protected:
    SpinEditTest()
    {
        spin.setMinValue(1);
        spin.setMaxValue(99);
        spin.setValue(36);
    }

    // Pastes text from the clipboard with Ctrl+V, replacing the box's text.
    void Paste(const QString& text)
    {
        QApplication::clipboard()->setText(text);
        spin.findChild<QLineEdit*>()->selectAll();
        QTest::sendKeyEvent(QTest::Click, &spin, Qt::Key_V, QStringLiteral("\x16"), Qt::ControlModifier);
    }

    QtSpinEdit spin;
    BeepCounter beeps;
};

} // namespace

TEST_F(SpinEditTest, KeysAsTheUserTypesThem)
{
    for (const SpinCase& c : SpinCases()) {
        spin.findChild<QLineEdit*>()->setText(c.startText);
        beeps.count = 0;
        for (const Key& key : c.keys)
            QTest::sendKeyEvent(QTest::Click, &spin, key.code, key.text, key.modifiers);
        EXPECT_EQ(spin.text(), c.text) << c.what;
        EXPECT_EQ(spin.value(), c.value) << c.what;
        EXPECT_EQ(beeps.count, c.beeps) << c.what;
    }
}

TEST_F(SpinEditTest, TheButtonsAndTheWheelStepByOne)
{
    spin.stepUp();
    EXPECT_EQ(spin.value(), 37);
    spin.stepDown();
    spin.stepDown();
    EXPECT_EQ(spin.value(), 35);

    auto wheel = [this](int delta, Qt::KeyboardModifiers modifiers) {
        QWheelEvent event(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, delta), Qt::NoButton,
                          modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&spin, &event);
    };
    wheel(120, Qt::NoModifier);
    EXPECT_EQ(spin.value(), 36);
    wheel(120, Qt::ControlModifier); // no jump of 10 either
    EXPECT_EQ(spin.value(), 37);
    wheel(-60, Qt::NoModifier);      // half a notch waits for the other half
    EXPECT_EQ(spin.value(), 37);
    wheel(-60, Qt::NoModifier);
    EXPECT_EQ(spin.value(), 36);
}

TEST_F(SpinEditTest, PastedTextIsFilteredLikeTypedKeys)
{
    struct Row {
        const char* what;
        QString pasted;
        QString text;
        int beeps;
    };
    const Row rows[] = {
        {"digits", QStringLiteral("42"), QStringLiteral("42"), 0},
        {"spaces around a number", QStringLiteral(" 7 "), QStringLiteral("7"), 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        beeps.count = 0;
        Paste(row.pasted);
        EXPECT_EQ(spin.text(), row.text);
        EXPECT_EQ(beeps.count, row.beeps);
    }

    // Into the middle: the cursor stays after what was kept.
    auto* edit = spin.findChild<QLineEdit*>();
    edit->setText(QStringLiteral("19"));
    edit->setCursorPosition(1);
    QApplication::clipboard()->setText(QStringLiteral("a2b"));
    QTest::sendKeyEvent(QTest::Click, &spin, Qt::Key_V, QStringLiteral("\x16"), Qt::ControlModifier);
    EXPECT_EQ(spin.text(), QStringLiteral("129"));
    EXPECT_EQ(edit->cursorPosition(), 2);
}

TEST_F(SpinEditTest, LeavingMakesTheTextTheValueThatIsRead)
{
    struct Row {
        QString typed;
        QString after;
    };
    const Row rows[] = {
        {QStringLiteral("150"), QStringLiteral("99")},
        {QStringLiteral("007"), QStringLiteral("007")},
        {QStringLiteral("3,5"), QStringLiteral("1")}, // the decimal separator here
    };
    // The Russian decimal separator is a comma.
    const QLocale previousLocale;
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    QWidget window;
    auto* box = new QtSpinEdit(&window);
    box->setMinValue(1);
    box->setMaxValue(99);
    auto* other = new QLineEdit(&window);
    other->move(0, 40);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    for (const Row& row : rows) {
        SCOPED_TRACE("typed \"" + row.typed.toStdString() + "\"");
        box->setFocus();
        box->findChild<QLineEdit*>()->setText(row.typed);
        other->setFocus();
        EXPECT_EQ(box->text(), row.after);
        EXPECT_EQ(box->value(), row.after.toInt()) << "the box reads what it shows";
    }
    QLocale::setDefault(previousLocale);
}
