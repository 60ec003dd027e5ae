// The Fusion style that the ball count falls back to belongs to the
// application: a later application in the same process gets one of its own.
#include "forms.h"
#include "narrow_edit_style.h"
#include "spin_edit.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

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
