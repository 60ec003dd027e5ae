#include "spin_edit.h"

#include "conversions.h"
#include "qt_text.h"
#include "seams.h"
#include "spin_edit_rules.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionFrame>
#include <QWheelEvent>

namespace {

char16_t DecimalSeparator()
{
    const QString separator = QLocale().decimalPoint();
    return separator.size() == 1 ? separator.front().unicode() : u'.';
}

} // namespace

void DesktopBeep()
{
    QApplication::beep();
}

QtSpinEdit::QtSpinEdit(QWidget* parent)
    : QAbstractSpinBox(parent)
{
    lineEdit()->setText(QStringLiteral("0"));
}

int QtSpinEdit::value() const
{
    return SpinEditValue(FromQString(text()), minValue_);
}

void QtSpinEdit::setValue(int value)
{
    lineEdit()->setText(ToQString(IntToStr(SpinEditBounded(value, minValue_, maxValue_))));
}

void QtSpinEdit::stepBy(int steps)
{
    setValue(SpinEditStepped(value(), steps, minValue_, maxValue_));
    selectAll();
}

QAbstractSpinBox::StepEnabled QtSpinEdit::stepEnabled() const
{
    // Both buttons always work; stepping itself stays within the bounds.
    return StepUpEnabled | StepDownEnabled;
}

bool QtSpinEdit::IsAcceptedKey(const QKeyEvent& event) const
{
    const QString typed = event.text();
    // Keys that type nothing (arrows, Home, Delete) edit or step as usual.
    if (typed.isEmpty())
        return true;
    // Shortcuts: their text differs between platforms (Ctrl+A types "a" in
    // synthetic events and "\x01" from X11), so judge them by the modifier.
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return true;
    // One character at a time; whatever an input method composes is not typed.
    return typed.size() == 1 && SpinEditAcceptsTypedCharacter(typed.front().unicode(), DecimalSeparator());
}

QValidator::State QtSpinEdit::validate(QString& input, int& pos) const
{
    // Typed keys were filtered already: what this drops came with a paste or
    // a drop.
    bool refused = false;
    const String kept = SpinEditPastedText(FromQString(input), DecimalSeparator(), refused);
    if (refused) {
        bool refusedBeforeCursor = false;
        const String keptBeforeCursor =
            SpinEditPastedText(FromQString(input.left(pos)), DecimalSeparator(), refusedBeforeCursor);
        input = ToQString(kept);
        pos = static_cast<int>(keptBeforeCursor.size());
        BeepRefusedKey();
    }
    return QValidator::Acceptable;
}

void QtSpinEdit::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        stepBy(event->key() == Qt::Key_PageUp ? kSpinEditPageStep : -kSpinEditPageStep);
        event->accept();
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
        stepBy(event->key() == Qt::Key_Up ? 1 : -1);
        event->accept();
        return;
    default:
        break;
    }
    if (!IsAcceptedKey(*event)) {
        BeepRefusedKey();
        event->accept();
        return;
    }
    QAbstractSpinBox::keyPressEvent(event);
}

void QtSpinEdit::wheelEvent(QWheelEvent* event)
{
    if (const int notches = wheelNotches_.Turn(event->angleDelta().y()))
        stepBy(notches);
    event->accept();
}

void QtSpinEdit::focusOutEvent(QFocusEvent* event)
{
    // What the box shows is then what reading it gives.
    const String shown = FromQString(text());
    const String settled = SpinEditTextOnLeaving(shown, minValue_, maxValue_);
    if (settled != shown)
        lineEdit()->setText(ToQString(settled));
    QAbstractSpinBox::focusOutEvent(event);
}

int QtSpinEdit::TextRoom() const
{
    // As the edit lays out its text: the style's contents rectangle, less
    // the text margins and the edit's own two pixels on either side.
    const QLineEdit* edit = lineEdit();
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->rect();
    option.lineWidth = 0;
    const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit)
                               .marginsRemoved(edit->textMargins());
    constexpr int kEditMargins = 2 * 2;
    return contents.width() - kEditMargins;
}

void QtSpinEdit::EnsureTwoDigitsFit()
{
    if (restyling_)
        return;
    const int needed = lineEdit()->fontMetrics().horizontalAdvance(QStringLiteral("99"));
    if (TextRoom() >= needed)
        return;
    // The application owns the style, so it goes with the application; the
    // pointer then reads null and a later application makes its own.
    static QPointer<QStyle> fallback;
    if (!fallback) {
        fallback = QStyleFactory::create(QStringLiteral("Fusion"));
        fallback->setParent(qApp);
    }
    if (style() == fallback)
        return;
    restyling_ = true;
    setStyle(fallback);
    restyling_ = false;
}

void QtSpinEdit::changeEvent(QEvent* event)
{
    QAbstractSpinBox::changeEvent(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange)
        EnsureTwoDigitsFit();
}

void QtSpinEdit::resizeEvent(QResizeEvent* event)
{
    QAbstractSpinBox::resizeEvent(event);
    EnsureTwoDigitsFit();
}

void QtSpinEdit::showEvent(QShowEvent* event)
{
    // A style may set text margins on the inner edit when it polishes it.
    QAbstractSpinBox::showEvent(event);
    EnsureTwoDigitsFit();
}
