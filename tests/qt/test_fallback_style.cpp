// The Fusion style that the ball count falls back to belongs to the
// application: a later application in the same process gets one of its own.
#include "forms.h"
#include "spin_edit.h"

#include <QApplication>
#include <QProxyStyle>
#include <QStyleFactory>

#include <gtest/gtest.h>

namespace {

// A style that leaves the spin box's edit no room for two digits, as Adwaita
// does with its buttons side by side.
class NarrowEditStyle : public QProxyStyle {
public:
    NarrowEditStyle()
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Windows")))
    {
    }

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override
    {
        const QRect rect = QProxyStyle::subControlRect(control, option, part, widget);
        if (control == CC_SpinBox && part == SC_SpinBoxEditField)
            return QRect(rect.topLeft(), QSize(6, rect.height()));
        return rect;
    }
};

struct Arguments {
    int argc = 1;
    char name[16] = "lifecycle_tests";
    char* argv[2] = {name, nullptr};
};

// The style the ball count ends up with, shown in an application of its own.
QString StyleOfABallCountInANewApplication()
{
    Arguments arguments;
    TApplication application(arguments.argc, arguments.argv);
    QApplication::setStyle(new NarrowEditStyle);
    QtSpinEdit spin;
    spin.resize(73, 22);
    spin.show();
    return spin.style()->name().toLower();
}

} // namespace

TEST(FallbackStyle, EachApplicationHasItsOwn)
{
    EXPECT_EQ(StyleOfABallCountInANewApplication(), QStringLiteral("fusion"));
    // The first application took its style with it; this one must not find it.
    EXPECT_EQ(StyleOfABallCountInANewApplication(), QStringLiteral("fusion"));
}
