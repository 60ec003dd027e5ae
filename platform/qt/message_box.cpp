#include "dialogs.h"

#include "centring.h"
#include "forms.h"
#include "qt_text.h"
#include "seams.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>

namespace {

// A message box that centres itself on its screen once it knows its size.
class QtMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);
        CentreOnScreen(this);
    }
};

} // namespace

void ShowMessage(const String& text)
{
    QPointer<QWidget> owner = QApplication::activeWindow();
    const QString title = Application ? ToQString(Application->Title()) : QString();

    QtMessageBox box(QMessageBox::NoIcon, title, ToQString(text), QMessageBox::Ok, owner);
    box.setTextFormat(Qt::PlainText);
    box.button(QMessageBox::Ok)->setIcon(QIcon()); // some styles decorate it
    // Russian desktops write it in Cyrillic letters; Qt's own Russian
    // translation keeps the Latin "OK".
    box.button(QMessageBox::Ok)->setText(QStringLiteral("ОК"));
    if (CurrentMessageBoxObserver()) {
        // Queued so that it runs inside the box's own modal loop.
        QTimer::singleShot(0, &box, [&box, text] {
            if (CurrentMessageBoxObserver())
                CurrentMessageBoxObserver()(text);
            if (box.isVisible())
                box.button(QMessageBox::Ok)->click();
        });
    }
    box.exec();

    // Without a window manager nothing hands the focus back after a modal box,
    // and a window without focus never tells its controls that they lost it.
    if (owner)
        owner->activateWindow();
}
