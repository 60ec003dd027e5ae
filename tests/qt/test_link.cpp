#include "form_fixture.h"
#include "label.h"
#include "native.h"
#include "shell.h"
#include "url_recorder.h"

#include <QFontMetrics>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

class PortalLink : public ::testing::Test {
protected:
    FormMainFixture fixture;
    QtLabel* link = NativeWidget<QtLabel>(*fixture.form().Label5);
    UrlRecorder browser;
};

} // namespace

TEST_F(PortalLink, ClickOpensExactlyItsAddress)
{
    QTest::mouseClick(link, Qt::LeftButton, Qt::NoModifier, link->rect().center());

    ASSERT_EQ(browser.opened.size(), 1);
    EXPECT_EQ(browser.opened.front(), QUrl(QStringLiteral(VEMTARO_PORTAL_URL)));
    EXPECT_EQ(browser.opened.front().toString(), link->text());
}

TEST_F(PortalLink, PressingAndReleasingOutsideOpensNothing)
{
    QTest::mousePress(link, Qt::LeftButton, Qt::NoModifier, link->rect().center());
    QTest::mouseRelease(link, Qt::LeftButton, Qt::NoModifier, link->rect().bottomRight() + QPoint(20, 20));
    EXPECT_TRUE(browser.opened.isEmpty());
    // A release without a press on the label is no click either.
    QTest::mouseRelease(link, Qt::LeftButton, Qt::NoModifier, link->rect().center());
    EXPECT_TRUE(browser.opened.isEmpty());
}

TEST_F(PortalLink, LooksLikeALinkAndFitsItsCaption)
{
    EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_FALSE(link->font().underline());
    EXPECT_GE(link->width(), QFontMetrics(link->font()).horizontalAdvance(link->text()));
    // It stays clear of the invitation above it and of the status line below.
    QWidget* window = NativeWindow(fixture.form());
    EXPECT_FALSE(link->geometry().intersects(window->findChild<QWidget*>("Label4")->geometry()));
    EXPECT_FALSE(link->geometry().intersects(window->findChild<QWidget*>("StatusBar")->geometry()));
    EXPECT_TRUE(window->rect().contains(link->geometry()));
}

TEST_F(PortalLink, FitsItsCaptionWhicheverWayTheTextIsSet)
{
    const QString longer = QStringLiteral("http://a-much-longer-portal-address.example/");
    const int longerWidth = QFontMetrics(link->font()).horizontalAdvance(longer);

    fixture.form().Label5->SetCaption(Utf8ToString(longer.toStdString()));
    EXPECT_GE(link->width(), longerWidth) << "through the program's own call";

    link->setProperty("text", QStringLiteral("http://x.example/"));
    EXPECT_LT(link->width(), longerWidth) << "through the text property";

    // A QLabel pointer reaches the base class's setText; a shown form refits.
    QWidget* window = NativeWindow(fixture.form());
    fixture.form().Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    static_cast<QLabel*>(link)->setText(longer);
    QCoreApplication::sendPostedEvents();
    EXPECT_GE(link->width(), longerWidth) << "through QLabel::setText";
}

TEST(ShellExecute, OnlyOpenIsKnown)
{
    UrlRecorder browser;
    EXPECT_FALSE(ShellExecuteA(nullptr, "print", "http://portal.example/", nullptr, nullptr, SW_SHOWNORMAL));
    EXPECT_FALSE(ShellExecuteA(nullptr, "open", nullptr, nullptr, nullptr, SW_SHOWNORMAL));
    EXPECT_TRUE(browser.opened.isEmpty());
    EXPECT_TRUE(ShellExecuteA(nullptr, "open", "https://portal.example/a?b=1", nullptr, nullptr, SW_SHOWNORMAL));
    ASSERT_EQ(browser.opened.size(), 1);
    EXPECT_EQ(browser.opened.front(), QUrl(QStringLiteral("https://portal.example/a?b=1")));
}
