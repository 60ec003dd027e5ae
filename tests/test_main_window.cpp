#include "form_fixture.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

struct ControlRow {
    const char* name;
    const char* kind;
    QRect bounds;          // for labels only the left and top bind
    QString text;
    int fontPixels;
    bool bold;
    QColor colour;         // the text colour, or for edtIndex its background
};

const QColor kWindowText = QColor();  // invalid: the system's own colour

std::vector<ControlRow> ControlTable()
{
    return {
        {"Label1", "TLabel", {16, 16, 203, 13}, QStringLiteral("Максимальное число шаров в лотерее: "), 11, false, kWindowText},
        {"speComb", "TSpinEdit", {232, 8, 73, 22}, QStringLiteral("36"), 11, false, kWindowText},
        {"Label2", "TLabel", {16, 48, 212, 13}, QStringLiteral("Введите комбинацию цифр через пробел:"), 11, false, kWindowText},
        {"edtArray", "QLineEdit", {232, 40, 169, 21}, QStringLiteral("1 2 3"), 11, false, kWindowText},
        {"Label3", "TLabel", {16, 72, 312, 39},
         QStringLiteral("1) Цифры должны идти по возрастанию\n2) Количество цифр от 1 до 7\n"
                        "3) Цифры не должны превышать максимальное число шаров"),
         8, false, QColor(255, 0, 0)},
        {"Button1", "QPushButton", {104, 128, 75, 25}, QStringLiteral("Получить"), 11, false, kWindowText},
        {"edtIndex", "QLineEdit", {200, 128, 121, 21}, QString(), 11, false, QColor(200, 200, 200)},
        {"Label4", "TLabel", {32, 168, 321, 13}, QStringLiteral("Приглашаем всех любителей лотерей на наш портал:"), 11, true, QColor(0, 128, 128)},
        {"Label5", "TLabel", {133, 188, 114, 13}, QStringLiteral(VEMTARO_PORTAL_URL), 11, false, QColor(0, 0, 255)},
        {"StatusBar", "TStatusBar", {0, 208, 409, 19}, QString(), 11, false, kWindowText},
    };
}

QString TextOf(QWidget* control)
{
    if (auto* label = qobject_cast<QLabel*>(control))
        return label->text();
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        return edit->text();
    if (auto* button = qobject_cast<QPushButton*>(control))
        return button->text();
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(control))
        return spin->text();
    if (auto* bar = qobject_cast<TStatusBar*>(control))
        return bar->panelText(0);
    return QStringLiteral("<no text>");
}

class MainWindowTest : public ::testing::Test {
protected:
    FormMainFixture window;
    TFormMain& form = window.form();
};

} // namespace

TEST_F(MainWindowTest, InitialState)
{
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Зольмарин"));
    EXPECT_EQ(form.edtArray->text(), QStringLiteral("1 2 3"));
    EXPECT_EQ(form.speComb->value(), 36);
    EXPECT_EQ(form.speComb->minValue(), 1);
    EXPECT_EQ(form.speComb->maxValue(), 99);
    EXPECT_EQ(form.edtIndex->text(), QString());
    EXPECT_EQ(window.status(), QString());
    EXPECT_EQ(FormMain, &form);
}

TEST_F(MainWindowTest, SpaceAtOnceShowsTheFirstIndex)
{
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_EQ(QApplication::focusWidget(), form.Button1);
    QTest::keyClick(form.windowHandle(), Qt::Key_Space);
    EXPECT_EQ(form.edtIndex->text(), QStringLiteral("1"));
}

TEST_F(MainWindowTest, EveryControlAsDesigned)
{
    const std::vector<ControlRow> rows = ControlTable();
    for (const ControlRow& row : rows) {
        auto* control = form.findChild<QWidget*>(QLatin1String(row.name));
        ASSERT_NE(control, nullptr) << row.name;
        EXPECT_STREQ(control->metaObject()->className(), row.kind) << row.name;
        EXPECT_EQ(control->parentWidget(), &form) << row.name;
        EXPECT_EQ(control->pos(), row.bounds.topLeft()) << row.name;
        if (qstrcmp(row.kind, "TLabel") != 0) {
            EXPECT_EQ(control->size(), row.bounds.size()) << row.name;
        }
        EXPECT_EQ(TextOf(control), row.text) << row.name;

        const QFont font = control->font();
        EXPECT_EQ(font.pixelSize(), row.fontPixels) << row.name;
        EXPECT_EQ(font.bold(), row.bold) << row.name;
        EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("Liberation Sans")) << row.name;
        if (!row.colour.isValid())
            continue;
        const QPalette::ColorRole role = qobject_cast<QLineEdit*>(control) ? QPalette::Base
                                                                          : QPalette::WindowText;
        EXPECT_EQ(control->palette().color(role), row.colour) << row.name;
    }

    // No other control is visible on the form.
    int direct = 0;
    for (QWidget* child : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        direct += child->isVisibleTo(&form) ? 1 : 0;
    EXPECT_EQ(direct, static_cast<int>(rows.size()));
}

TEST_F(MainWindowTest, EveryTextIsWholeAndNothingOverlaps)
{
    const std::vector<ControlRow> rows = ControlTable();
    for (const ControlRow& row : rows) {
        auto* label = form.findChild<TLabel*>(QLatin1String(row.name));
        if (!label)
            continue;
        const QFontMetrics metrics(label->font());
        const QStringList lines = label->text().split(u'\n');
        for (const QString& line : lines)
            EXPECT_LE(metrics.horizontalAdvance(line), label->width()) << row.name;
        EXPECT_LE(lines.size() * metrics.lineSpacing(), label->height() + metrics.leading()) << row.name;
        EXPECT_TRUE(form.rect().contains(label->geometry())) << row.name;
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        for (std::size_t j = i + 1; j < rows.size(); ++j) {
            const QRect a = form.findChild<QWidget*>(QLatin1String(rows[i].name))->geometry();
            const QRect b = form.findChild<QWidget*>(QLatin1String(rows[j].name))->geometry();
            EXPECT_FALSE(a.intersects(b)) << rows[i].name << " overlaps " << rows[j].name;
        }
    }
    const QFontMetrics buttonMetrics(form.Button1->font());
    EXPECT_LT(buttonMetrics.horizontalAdvance(form.Button1->text()), form.Button1->width() - 8);
}

TEST_F(MainWindowTest, FixedWindowCentredOnTheDesktop)
{
    EXPECT_EQ(form.size(), QSize(409, 227));
    EXPECT_EQ(form.minimumSize(), QSize(409, 227));
    EXPECT_EQ(form.maximumSize(), QSize(409, 227));
    const Qt::WindowFlags flags = form.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
    EXPECT_EQ(form.palette().color(QPalette::Window), QApplication::palette().color(QPalette::Button));

    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const QPoint offset = form.frameGeometry().center() - form.screen()->availableGeometry().center();
    EXPECT_LE(offset.manhattanLength(), 2);
}

TEST_F(MainWindowTest, TabOrder)
{
    const std::vector<QWidget*> expected = {form.Button1, form.speComb, form.edtArray, form.edtIndex};
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    std::vector<QWidget*> visited;
    for (std::size_t i = 0; i < expected.size() + 1; ++i) {
        QWidget* focused = QApplication::focusWidget();
        // The spin box's inner edit stands for the spin box.
        while (focused && focused->parentWidget() != &form)
            focused = focused->parentWidget();
        visited.push_back(focused);
        QTest::keyClick(form.windowHandle(), Qt::Key_Tab);
    }
    std::vector<QWidget*> cycle = expected;
    cycle.push_back(form.Button1);
    EXPECT_EQ(visited, cycle);
}

TEST_F(MainWindowTest, TheStatusStripShowsWhileEmpty)
{
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_TRUE(form.StatusBar->isVisible());
    auto* panel = form.StatusBar->findChild<QLabel*>();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_GT(panel->frameWidth(), 0);
    // The only panel reaches the right edge of the bar.
    EXPECT_GE(panel->geometry().right(), form.StatusBar->width() - 8);
}

TEST_F(MainWindowTest, ATypedBallCountIsClampedBeforeTheCommandAfterABox)
{
    MessageBoxRecorder boxes(form);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));

    form.edtArray->setText(QString());
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    ASSERT_EQ(boxes.shown.size(), 1u);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));

    form.edtArray->setText(QStringLiteral("1 2 100"));
    QTest::mouseClick(form.speComb, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), form.speComb);
    QTest::keyClick(form.windowHandle(), Qt::Key_A, Qt::ControlModifier);
    for (const char digit : {'9', '9', '7'})
        QTest::keyClick(form.windowHandle(), digit);
    QTest::mouseClick(form.Button1, Qt::LeftButton);

    EXPECT_EQ(form.speComb->text(), QStringLiteral("99"));
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(window.status(), QStringLiteral("Цифры не должны превышать максимальное число шаров"));
}
