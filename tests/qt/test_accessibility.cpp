#include "form_fixture.h"
#include "native.h"
#include "qt_text.h"
#include "url_recorder.h"

#include <QApplication>
#include <QMessageBox>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QAccessibleInterface* Accessible(QObject* object)
{
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(object);
    EXPECT_NE(interface, nullptr) << object->objectName().toStdString();
    return interface;
}

// Finds the interface with the given role among the window's descendants.
QAccessibleInterface* FindByRoleAndName(QAccessibleInterface* root, QAccessible::Role role, const QString& name)
{
    for (int i = 0; i < root->childCount(); ++i) {
        QAccessibleInterface* child = root->child(i);
        if (!child)
            continue;
        if (child->role() == role && child->text(QAccessible::Name) == name)
            return child;
        if (QAccessibleInterface* found = FindByRoleAndName(child, role, name))
            return found;
    }
    return nullptr;
}

struct AccessibleRow {
    QString name;
    QAccessible::Role role;
};

} // namespace

TEST(Accessibility, EveryControlHasANameAndRole)
{
    FormMainFixture window;
    window.form().Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(NativeWindow(window.form())));
    QAccessibleInterface* root = Accessible(NativeWindow(window.form()));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->text(QAccessible::Name), QStringLiteral("Зольмарин"));

    const AccessibleRow rows[] = {
        // The fields are named by the labels that are their buddies.
        {QStringLiteral("Максимальное число шаров в лотерее: "), QAccessible::SpinBox},
        {QStringLiteral("Введите комбинацию цифр через пробел:"), QAccessible::EditableText},
        {QStringLiteral("Индекс комбинации"), QAccessible::EditableText},
        {QStringLiteral("Получить"), QAccessible::Button},
        {QStringLiteral(VEMTARO_PORTAL_URL), QAccessible::Link},
        {QStringLiteral("Строка состояния"), QAccessible::StatusBar},
        {QStringLiteral("Приглашаем всех любителей лотерей на наш портал:"), QAccessible::StaticText},
    };
    for (const AccessibleRow& row : rows)
        EXPECT_NE(FindByRoleAndName(root, row.role, row.name), nullptr) << row.name.toStdString();
}

TEST(Accessibility, TheLinkCanBePressedAndGivesItsAddress)
{
    FormMainFixture window;
    QAccessibleInterface* link = Accessible(NativeWidget(*window.form().Label5));
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->role(), QAccessible::Link);
    EXPECT_EQ(link->text(QAccessible::Value), QStringLiteral(VEMTARO_PORTAL_URL));

    QAccessibleActionInterface* actions = link->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    UrlRecorder browser;
    actions->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_EQ(browser.opened.size(), 1);
    EXPECT_EQ(browser.opened.front(), QUrl(QStringLiteral(VEMTARO_PORTAL_URL)));
}

TEST(Accessibility, TheStatusLineAndTheMessageBoxCanBeRead)
{
    FormMainFixture window;
    window.form().edtArray->SetText(u"");
    QString boxName;
    QString boxText;
    SetMessageBoxObserver([&](const String&) {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        QAccessibleInterface* dialog = QAccessible::queryAccessibleInterface(box);
        boxName = dialog->text(QAccessible::Name);
        if (QAccessibleInterface* text = FindByRoleAndName(dialog, QAccessible::StaticText,
                                                           QStringLiteral("Ошибка в поле ввода")))
            boxText = text->text(QAccessible::Name);
    });
    window.form().Button1->Click();
    SetMessageBoxObserver({});

    EXPECT_EQ(boxName, ToQString(Application->Title()));
    EXPECT_EQ(boxText, QStringLiteral("Ошибка в поле ввода"));
    QAccessibleInterface* bar = Accessible(NativeWidget(*window.form().StatusBar));
    EXPECT_NE(FindByRoleAndName(bar, QAccessible::StaticText, QStringLiteral("Массив пустой")), nullptr);
}

TEST(Accessibility, TheWindowIsAWindowNamedByItsCaption)
{
    FormMainFixture window;
    QAccessibleInterface* root = Accessible(NativeWindow(window.form()));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->role(), QAccessible::Window);
    EXPECT_EQ(root->text(QAccessible::Name), QStringLiteral("Зольмарин"));
}
