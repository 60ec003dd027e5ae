// The window stays readable whatever the desktop's palette and style.
#include "form_fixture.h"
#include "narrow_edit_style.h"
#include "native.h"
#include "readable_colours.h"
#include "spin_edit.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleFactory>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

double Contrast(const QColor& a, const QColor& b)
{
    const auto rgb = [](const QColor& c) {
        return TRgb{static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
                    static_cast<std::uint8_t>(c.blue())};
    };
    return ContrastRatio(rgb(a), rgb(b));
}

QPalette DarkPalette()
{
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(53, 53, 53));
    dark.setColor(QPalette::WindowText, QColor(238, 238, 236));
    dark.setColor(QPalette::Base, QColor(42, 42, 42));
    dark.setColor(QPalette::Text, QColor(238, 238, 236));
    dark.setColor(QPalette::Button, QColor(53, 53, 53));
    dark.setColor(QPalette::ButtonText, QColor(238, 238, 236));
    return dark;
}

QPalette LightPalette()
{
    QPalette light;
    light.setColor(QPalette::Window, QColor(239, 239, 239));
    light.setColor(QPalette::WindowText, Qt::black);
    light.setColor(QPalette::Base, Qt::white);
    light.setColor(QPalette::Text, Qt::black);
    light.setColor(QPalette::Button, QColor(239, 239, 239));
    light.setColor(QPalette::ButtonText, Qt::black);
    return light;
}

// Installs a palette for the application while it exists.
class ApplicationPalette {
public:
    explicit ApplicationPalette(const QPalette& palette)
        : previous_(QApplication::palette())
    {
        QApplication::setPalette(palette);
    }
    ~ApplicationPalette() { QApplication::setPalette(previous_); }

private:
    QPalette previous_;
};

void ExpectReadable(TFormMain& form)
{
    QWidget* window = NativeWindow(form);
    const QColor background = window->palette().color(QPalette::Window);
    for (const char* name : {"Label1", "Label2", "Label3", "Label4", "Label5"}) {
        const QColor text = window->findChild<QWidget*>(name)->palette().color(QPalette::WindowText);
        EXPECT_GE(Contrast(text, background), 3.0) << name << " " << text.name().toStdString()
                                                         << " on " << background.name().toStdString();
    }
    const QPalette index = NativeWidget(*form.edtIndex)->palette();
    EXPECT_GE(Contrast(index.color(QPalette::Text), index.color(QPalette::Base)), 4.5) << "edtIndex";
}

} // namespace

TEST(Theme, EveryTextIsReadableUnderALightPalette)
{
    ApplicationPalette light(LightPalette());
    FormMainFixture fixture;
    ExpectReadable(fixture.form());
    // A light desktop keeps the designed colours as they are.
    QWidget* window = NativeWindow(fixture.form());
    EXPECT_EQ(window->findChild<QWidget*>("Label3")->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(window->findChild<QWidget*>("Label5")->palette().color(QPalette::WindowText), QColor(0, 0, 255));
}

TEST(Theme, EveryTextIsReadableUnderADarkPalette)
{
    ApplicationPalette dark(DarkPalette());
    FormMainFixture fixture;
    ExpectReadable(fixture.form());
    // Still red, teal and blue, only lighter.
    QWidget* window = NativeWindow(fixture.form());
    EXPECT_EQ(window->findChild<QWidget*>("Label3")->palette().color(QPalette::WindowText).hslHue(), 0);
    EXPECT_EQ(window->findChild<QWidget*>("Label4")->palette().color(QPalette::WindowText).hslHue(), 180);
    EXPECT_EQ(window->findChild<QWidget*>("Label5")->palette().color(QPalette::WindowText).hslHue(), 240);
}

TEST(Theme, SwitchingToADarkPaletteWhileOpenKeepsItReadable)
{
    FormMainFixture fixture;
    ApplicationPalette dark(DarkPalette());
    EXPECT_EQ(NativeWindow(fixture.form())->palette().color(QPalette::Window), QColor(53, 53, 53))
        << "the button face follows the desktop";
    ExpectReadable(fixture.form());
}

namespace {

// Whether the edit shows "99" whole, as it lays the text out when it paints:
// the text scrolls when it does not fit, and then its end lies nearer to its
// start than the width of the text.
bool ShowsTwoDigitsWhole(QLineEdit* edit)
{
    const QString digits = QStringLiteral("99");
    edit->setText(digits);
    edit->setCursorPosition(0);
    edit->grab();
    const int start = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    edit->setCursorPosition(static_cast<int>(digits.size()));
    edit->grab();
    const int end = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    return end - start >= edit->fontMetrics().horizontalAdvance(digits) - 1;
}

} // namespace

TEST(Theme, TwoDigitsFitInTheBallCountUnderEveryStyle)
{
    // As a desktop sets it: for the whole application, so that the style
    // polishes every widget as it is shown.
    const QString previous = QApplication::style()->name();
    std::vector<std::pair<QString, std::function<QStyle*()>>> styles;
    for (const QString& name : QStyleFactory::keys())
        styles.emplace_back(name, [name] { return QStyleFactory::create(name); });
    styles.emplace_back(QStringLiteral("a style with no room"), [] { return new NarrowEditStyle; });
    for (const auto& [name, make] : styles) {
        SCOPED_TRACE(name.toStdString());
        QApplication::setStyle(make());
        FormMainFixture fixture;
        fixture.form().Show();
        auto* spin = NativeWidget<QtSpinEdit>(*fixture.form().speComb);
        EXPECT_TRUE(ShowsTwoDigitsWhole(spin->findChild<QLineEdit*>()))
            << "under " << spin->style()->name().toStdString();
    }
    QApplication::setStyle(QStyleFactory::create(previous));
}
