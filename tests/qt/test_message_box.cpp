#include "dialogs.h"
#include "forms.h"
#include "qt_printers.h"
#include "qt_text.h"
#include "test_seams.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

TEST(ShowMessage, ModalBoxWithOneOkButtonNoIconAndTheApplicationTitle)
{
    ASSERT_NE(Application, nullptr);
    // An owner in the screen's corner: the box must centre on the screen by
    // itself, where Qt would place an owned box over its owner.
    QWidget owner;
    owner.setGeometry(QRect(0, 0, 120, 80));
    owner.show();
    owner.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&owner));

    bool observed = false;
    SetMessageBoxObserver([&](const String& text) {
        observed = true;
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isVisible());
        EXPECT_EQ(box->parentWidget(), &owner);
        EXPECT_EQ(text, u"Ошибка в поле ввода");
        EXPECT_EQ(box->text(), QStringLiteral("Ошибка в поле ввода"));
        // The title is the test executable's name, as the program's is its own.
        EXPECT_EQ(box->windowTitle(), QStringLiteral("vemtaro_tests"));
        EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
        EXPECT_EQ(box->buttons().size(), 1);
        EXPECT_NE(box->button(QMessageBox::Ok), nullptr);
        const QRect screenArea = box->screen()->availableGeometry();
        EXPECT_LE((box->frameGeometry().center() - screenArea.center()).manhattanLength(), 2);
    });
    ShowMessage(u"Ошибка в поле ввода");
    SetMessageBoxObserver({});
    EXPECT_TRUE(observed);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&owner)) << "the owner is active again";
}
