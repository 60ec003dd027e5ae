// Every text a person sees is Russian, whatever the desktop's language.
#include "dialogs.h"
#include "form_fixture.h"
#include "native.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <memory>

namespace {

bool IsRussian(const QString& text)
{
    static const QRegularExpression cyrillic(QStringLiteral("[А-Яа-яЁё]"));
    return text.contains(cyrillic);
}

} // namespace

TEST(Translations, TheEditsContextMenuIsRussian)
{
    FormMainFixture fixture;
    for (TEdit* control : {fixture.form().edtArray, fixture.form().edtIndex}) {
        SCOPED_TRACE(control->Name());
        std::unique_ptr<QMenu> menu(NativeWidget<QLineEdit>(*control)->createStandardContextMenu());
        int entries = 0;
        for (const QAction* action : menu->actions()) {
            if (action->isSeparator())
                continue;
            ++entries;
            EXPECT_TRUE(IsRussian(action->text())) << action->text().toStdString();
        }
        EXPECT_GE(entries, 5);
    }
}

TEST(Translations, TheBoxsButtonIsRussian)
{
    QString button;
    SetMessageBoxObserver([&button](const String&) {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            button = box->button(QMessageBox::Ok)->text();
    });
    ShowMessage(u"Ошибка в поле ввода");
    SetMessageBoxObserver({});
    EXPECT_TRUE(IsRussian(button)) << button.toStdString();
}
