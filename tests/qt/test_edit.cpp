// The entry field behaves as a one-line edit: its wiring to the first-line
// rule (tests/shared/test_entry_rules.cpp has the rule row by row).
#include "form_fixture.h"
#include "native.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class OneLineEdit : public ::testing::Test {
protected:
    // Pastes the text with Ctrl+V where the cursor stands, as a user would.
    void PasteAt(int cursor, const QString& text)
    {
        QApplication::clipboard()->setText(text);
        edit->setCursorPosition(cursor);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    }

    FormMainFixture fixture;
    QLineEdit* edit = NativeWidget<QLineEdit>(*fixture.form().edtArray);
};

} // namespace

TEST_F(OneLineEdit, APastedLineKeepsOnlyItsFirstLine)
{
    struct Row {
        const char* what;
        QString before;
        int cursor;
        QString pasted;
        QString after;
    };
    const Row rows[] = {
        {"a line copied from a file", QString(), 0, QStringLiteral("1 2 3\n"), QStringLiteral("1 2 3")},
        {"into the middle", QStringLiteral("1  9"), 2, QStringLiteral("5\n6"), QStringLiteral("1 5 9")},
        {"the Unicode line separator", QString(), 0, QStringLiteral("4 5\u20286"), QStringLiteral("4 5")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        edit->setText(row.before);
        PasteAt(row.cursor, row.pasted);
        EXPECT_EQ(edit->text(), row.after);
    }
}

TEST_F(OneLineEdit, APastedLineGivesItsIndex)
{
    MessageBoxRecorder boxes(fixture.form());
    edit->clear();
    PasteAt(0, QStringLiteral("34 35 36\n"));
    fixture.form().Button1->Click();
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(fixture.form().edtIndex->Text(), u"7140");
}

TEST_F(OneLineEdit, TakesTextOfAnyLength)
{
    // Past the 32,767 characters at which a plain line edit cuts a paste.
    const QString entry = QString(32761, u' ') + QStringLiteral("1 2 3 36");
    edit->clear();
    PasteAt(0, entry);
    EXPECT_EQ(edit->text().size(), entry.size());
    fixture.form().Button1->Click();
    EXPECT_EQ(fixture.form().edtIndex->Text(), u"33");
}
