#include "beep_counter.h"
#include "designed_bounds.h"
#include "form_fixture.h"
#include "label.h"
#include "native.h"
#include "qt_printers.h"
#include "spin_edit.h"
#include "status_bar.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

struct ControlRow {
    const char* name;
    QString text;
    int fontPixels;
    bool bold;
};

// The controls' texts and fonts as designed, so that an unintended change in
// Designer shows up here. Their bounds come from the form file itself
// (designed_bounds.h).
std::vector<ControlRow> FormSnapshot()
{
    return {
        {"Label1", QStringLiteral("Максимальное число шаров в лотерее: "), 11, false},
        {"speComb", QStringLiteral("36"), 11, false},
        {"Label2", QStringLiteral("Введите комбинацию цифр через пробел:"), 11, false},
        {"edtArray", QStringLiteral("1 2 3"), 11, false},
        {"Label3",
         QStringLiteral("1) Цифры должны идти по возрастанию\n2) Количество цифр от 1 до 7\n"
                        "3) Цифры не должны превышать максимальное число шаров"),
         8, false},
        {"Button1", QStringLiteral("Получить"), 11, false},
        {"edtIndex", QString(), 11, false},
        {"Label4", QStringLiteral("Приглашаем всех любителей лотерей на наш портал:"), 11, true},
        {"Label5", QStringLiteral(VEMTARO_PORTAL_URL), 11, false},
        {"StatusBar", QString(), 11, false},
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
    if (auto* bar = qobject_cast<QtStatusBar*>(control))
        return bar->panelText(0);
    return QStringLiteral("<no text>");
}

class MainWindowTest : public ::testing::Test {
protected:
    QWidget* Control(const char* name) { return window->findChild<QWidget*>(QLatin1String(name)); }

    FormMainFixture fixture;
    TFormMain& form = fixture.form();
    QWidget* window = NativeWindow(form);
};

} // namespace

TEST_F(MainWindowTest, InitialState)
{
    EXPECT_EQ(form.Caption(), u"Зольмарин");
    EXPECT_EQ(form.edtArray->Text(), u"1 2 3");
    EXPECT_EQ(form.speComb->Value(), 36);
    EXPECT_EQ(form.speComb->MinValue(), 1);
    EXPECT_EQ(form.speComb->MaxValue(), 99);
    EXPECT_EQ(form.edtIndex->Text(), u"");
    EXPECT_EQ(fixture.status(), u"");
}

TEST_F(MainWindowTest, SpaceAtOnceShowsTheFirstIndex)
{
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    EXPECT_EQ(QApplication::focusWidget(), NativeWidget(*form.Button1));
    QTest::keyClick(window->windowHandle(), Qt::Key_Space);
    EXPECT_EQ(form.edtIndex->Text(), u"1");
}

TEST_F(MainWindowTest, ControlsSitAtTheirDesignedBounds)
{
    for (const TDesignedBounds& designed : kDesignedBounds) {
        SCOPED_TRACE(designed.name);
        QWidget* control = Control(designed.name);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->parentWidget(), window);
        EXPECT_EQ(control->pos(), QPoint(designed.x, designed.y));
        EXPECT_EQ(qobject_cast<QLabel*>(control) != nullptr, designed.label);
        if (!designed.label) {
            EXPECT_EQ(control->size(), QSize(designed.width, designed.height));
        }
    }
    EXPECT_EQ(window->size(), QSize(kDesignedClientWidth, kDesignedClientHeight));
}

TEST_F(MainWindowTest, SnapshotOfTheFormFile)
{
    const std::vector<ControlRow> rows = FormSnapshot();
    for (const ControlRow& row : rows) {
        SCOPED_TRACE(row.name);
        QWidget* control = Control(row.name);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(TextOf(control), row.text);
        EXPECT_EQ(control->font().pixelSize(), row.fontPixels);
        EXPECT_EQ(control->font().bold(), row.bold);
    }

    const std::vector<std::pair<const char*, QColor>> textColours = {
        {"Label3", QColor(255, 0, 0)}, {"Label4", QColor(0, 128, 128)}, {"Label5", QColor(0, 0, 255)}};
    for (const auto& [name, colour] : textColours)
        EXPECT_EQ(Control(name)->palette().color(QPalette::WindowText), colour) << name;
    EXPECT_EQ(Control("edtIndex")->palette().color(QPalette::Base), QColor(200, 200, 200));

    // No other control is visible on the form.
    int direct = 0;
    for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        direct += child->isVisibleTo(window) ? 1 : 0;
    EXPECT_EQ(direct, static_cast<int>(rows.size()));
    EXPECT_EQ(std::size(kDesignedBounds), rows.size()) << "the form file has as many controls";
}

TEST_F(MainWindowTest, EachControlIsItsKindOnBothSides)
{
    struct Row {
        const char* name;
        const char* widgetClass;
        bool (*isKind)(TControl*);
    };
    const Row rows[] = {
        {"Label1", "QtLabel", [](TControl* c) { return dynamic_cast<TLabel*>(c) != nullptr; }},
        {"speComb", "QtSpinEdit", [](TControl* c) { return dynamic_cast<TSpinEdit*>(c) != nullptr; }},
        {"edtArray", "QLineEdit", [](TControl* c) { return dynamic_cast<TEdit*>(c) != nullptr; }},
        {"Button1", "QPushButton", [](TControl* c) { return dynamic_cast<TButton*>(c) != nullptr; }},
        {"Label5", "QtLabel", [](TControl* c) { return dynamic_cast<TLabel*>(c) != nullptr; }},
        {"StatusBar", "QtStatusBar", [](TControl* c) { return dynamic_cast<TStatusBar*>(c) != nullptr; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TControl* control = form.FindComponent(row.name);
        ASSERT_NE(control, nullptr);
        EXPECT_TRUE(row.isKind(control));
        EXPECT_EQ(control->Handle(), Control(row.name));
        EXPECT_STREQ(Control(row.name)->metaObject()->className(), row.widgetClass);
    }
    EXPECT_EQ(form.FindComponent("NoSuchControl"), nullptr);
}

TEST_F(MainWindowTest, DesignedPointSizesBecomePixelsInTheSubstitutedFamily)
{
    for (QWidget* control : window->findChildren<QWidget*>()) {
        SCOPED_TRACE(control->objectName().toStdString());
        const QFont font = control->font();
        EXPECT_GT(font.pixelSize(), 0) << "fixed in pixels, not points";
        EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("Liberation Sans"));
    }
    // At 96 pixels per inch: 8 points are 11 pixels, 6 points 8 pixels.
    EXPECT_EQ(window->font().pixelSize(), 11);
    EXPECT_EQ(Control("Label3")->font().pixelSize(), 8);
}

TEST_F(MainWindowTest, EveryTextIsWholeAndNothingOverlaps)
{
    const std::vector<ControlRow> rows = FormSnapshot();
    for (const ControlRow& row : rows) {
        auto* label = qobject_cast<QtLabel*>(Control(row.name));
        if (!label)
            continue;
        SCOPED_TRACE(row.name);
        const QFontMetrics metrics(label->font());
        const QStringList lines = label->text().split(u'\n');
        for (const QString& line : lines)
            EXPECT_LE(metrics.horizontalAdvance(line), label->width());
        EXPECT_LE(lines.size() * metrics.lineSpacing(), label->height() + metrics.leading());
        EXPECT_TRUE(window->rect().contains(label->geometry()));
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        for (std::size_t j = i + 1; j < rows.size(); ++j) {
            const QRect a = Control(rows[i].name)->geometry();
            const QRect b = Control(rows[j].name)->geometry();
            EXPECT_FALSE(a.intersects(b)) << rows[i].name << " overlaps " << rows[j].name;
        }
    }
    auto* button = qobject_cast<QPushButton*>(Control("Button1"));
    EXPECT_LT(QFontMetrics(button->font()).horizontalAdvance(button->text()), button->width() - 8);
}

TEST_F(MainWindowTest, FixedWindowCentredOnTheDesktop)
{
    EXPECT_EQ(window->size(), QSize(409, 227));
    EXPECT_EQ(window->minimumSize(), QSize(409, 227));
    EXPECT_EQ(window->maximumSize(), QSize(409, 227));
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
    EXPECT_EQ(window->palette().color(QPalette::Window), QApplication::palette().color(QPalette::Button));

    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    const QPoint offset = window->frameGeometry().center() - window->screen()->availableGeometry().center();
    EXPECT_LE(offset.manhattanLength(), 2);
}

TEST_F(MainWindowTest, TabOrder)
{
    const std::vector<QWidget*> expected = {Control("Button1"), Control("speComb"), Control("edtArray"),
                                            Control("edtIndex")};
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    std::vector<QWidget*> visited;
    for (std::size_t i = 0; i < expected.size() + 1; ++i) {
        QWidget* focused = QApplication::focusWidget();
        // The spin box's inner edit stands for the spin box.
        while (focused && focused->parentWidget() != window)
            focused = focused->parentWidget();
        visited.push_back(focused);
        QTest::keyClick(window->windowHandle(), Qt::Key_Tab);
    }
    std::vector<QWidget*> cycle = expected;
    cycle.push_back(Control("Button1"));
    EXPECT_EQ(visited, cycle);
}

TEST_F(MainWindowTest, TheStatusStripShowsWhileEmpty)
{
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QWidget* bar = Control("StatusBar");
    EXPECT_TRUE(bar->isVisible());
    auto* panel = bar->findChild<QLabel*>();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_GT(panel->frameWidth(), 0);
    // The only panel reaches the right edge of the bar.
    EXPECT_GE(panel->geometry().right(), bar->width() - 8);
}

TEST_F(MainWindowTest, ATypedBallCountIsClampedBeforeTheCommandAfterABox)
{
    MessageBoxRecorder boxes(form);
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));

    form.edtArray->SetText(u"");
    QTest::mouseClick(Control("Button1"), Qt::LeftButton);
    ASSERT_EQ(boxes.shown.size(), 1u);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));

    form.edtArray->SetText(u"1 2 100");
    QTest::mouseClick(Control("speComb"), Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), Control("speComb"));
    QTest::keyClick(window->windowHandle(), Qt::Key_A, Qt::ControlModifier);
    for (const char digit : {'9', '9', '7'})
        QTest::keyClick(window->windowHandle(), digit);
    QTest::mouseClick(Control("Button1"), Qt::LeftButton);

    EXPECT_EQ(form.speComb->Text(), u"99");
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(fixture.status(), u"Цифры не должны превышать максимальное число шаров");
}

TEST_F(MainWindowTest, EnterOnTheFocusedButtonRunsTheCommand)
{
    struct Row {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    const Row rows[] = {
        {"Enter", Qt::Key_Return, Qt::NoModifier},
        {"the keypad's Enter", Qt::Key_Enter, Qt::KeypadModifier},
    };
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        form.edtIndex->SetText(u"");
        form.Button1->SetFocus();
        QTest::keyClick(window->windowHandle(), row.key, row.modifiers);
        EXPECT_EQ(form.edtIndex->Text(), u"1");
    }
}

TEST_F(MainWindowTest, EnterElsewhereRunsNothing)
{
    BeepCounter beeps;
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    for (TControl* control : {static_cast<TControl*>(form.speComb), static_cast<TControl*>(form.edtArray)}) {
        SCOPED_TRACE(control->Name());
        control->SetFocus();
        QTest::keyClick(window->windowHandle(), Qt::Key_Return);
        EXPECT_EQ(form.edtIndex->Text(), u"");
    }
    EXPECT_EQ(beeps.count, 1) << "Enter is a refused key in the spin box";
}
