#include "form_fixture.h"
#include "shell.h"
#include "url_recorder.h"

#include <QFontMetrics>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

TEST(PortalLink, ClickOpensExactlyItsAddress)
{
    FormMainFixture window;
    UrlRecorder browser;
    TLabel* link = window.form().Label5;

    QTest::mouseClick(link, Qt::LeftButton, Qt::NoModifier, link->rect().center());

    ASSERT_EQ(browser.opened.size(), 1);
    EXPECT_EQ(browser.opened.front(), QUrl(QStringLiteral(VEMTARO_PORTAL_URL)));
    EXPECT_EQ(browser.opened.front().toString(), link->text());
}

TEST(PortalLink, LooksLikeALinkAndFitsItsBox)
{
    FormMainFixture window;
    TLabel* link = window.form().Label5;
    EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_FALSE(link->font().underline());
    EXPECT_LE(QFontMetrics(link->font()).horizontalAdvance(link->text()), 114);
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
