#include "application.h"
#include "message_box.h"
#include "qt_printers.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

#include <gtest/gtest.h>

TEST(ApplicationTitle, FileNameUpToTheFirstDotWithTheRestInLowerCase)
{
    EXPECT_EQ(ApplicationTitleFromPath(QStringLiteral("/usr/bin/Vemtaro")), QStringLiteral("Vemtaro"));
    EXPECT_EQ(ApplicationTitleFromPath(QStringLiteral("/opt/MyTOOL.exe")), QStringLiteral("Mytool"));
    EXPECT_EQ(ApplicationTitleFromPath(QStringLiteral("./lotto.tar.gz")), QStringLiteral("lotto"));
    EXPECT_EQ(ApplicationTitleFromPath(QStringLiteral("C:/ИГРА.EXE")), QStringLiteral("Игра"));
    EXPECT_EQ(ApplicationTitleFromPath(QStringLiteral("/bin/NoDot")), QStringLiteral("Nodot"));
}

TEST(ShowMessage, ModalBoxWithOneOkButtonNoIconAndTheApplicationTitle)
{
    ASSERT_NE(Application, nullptr);
    bool observed = false;
    SetMessageBoxObserver([&](QMessageBox& box) {
        observed = true;
        EXPECT_TRUE(box.isVisible());
        EXPECT_TRUE(box.isModal());
        EXPECT_EQ(QApplication::activeModalWidget(), &box);
        EXPECT_EQ(box.text(), QStringLiteral("Ошибка в поле ввода"));
        EXPECT_EQ(box.windowTitle(), Application->Title());
        EXPECT_EQ(box.windowTitle(),
                  ApplicationTitleFromPath(QApplication::applicationFilePath()));
        EXPECT_EQ(box.icon(), QMessageBox::NoIcon);
        EXPECT_EQ(box.buttons().size(), 1);
        EXPECT_NE(box.button(QMessageBox::Ok), nullptr);
        const QRect screenArea = box.screen()->availableGeometry();
        EXPECT_LE((box.frameGeometry().center() - screenArea.center()).manhattanLength(), 2);
        box.button(QMessageBox::Ok)->click();
    });
    ShowMessage(QStringLiteral("Ошибка в поле ввода"));
    SetMessageBoxObserver({});
    EXPECT_TRUE(observed);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}
