#include "spin_edit.h"

#include "conversions.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QWheelEvent>

#include <algorithm>

namespace {

TSpinEdit::BeepHook& Beeper()
{
    static TSpinEdit::BeepHook hook;
    return hook;
}

void Beep()
{
    if (Beeper())
        Beeper()();
    else
        QApplication::beep();
}

} // namespace

TSpinEdit::TSpinEdit(QWidget* parent)
    : QAbstractSpinBox(parent)
{
    lineEdit()->setText(QStringLiteral("0"));
}

void TSpinEdit::setBeepHook(BeepHook hook)
{
    Beeper() = std::move(hook);
}

int TSpinEdit::value() const
{
    try {
        return StrToInt(text());
    } catch (const EConvertError&) {
        return minValue_;
    }
}

void TSpinEdit::setValue(int value)
{
    lineEdit()->setText(QString::number(Bounded(value)));
}

int TSpinEdit::Bounded(int value) const
{
    return std::clamp(value, minValue_, std::max(minValue_, maxValue_));
}

void TSpinEdit::stepBy(int steps)
{
    const long long stepped = static_cast<long long>(value()) + steps;
    const long long bounded = std::clamp<long long>(stepped, minValue_, std::max(minValue_, maxValue_));
    setValue(static_cast<int>(bounded));
    selectAll();
}

QAbstractSpinBox::StepEnabled TSpinEdit::stepEnabled() const
{
    // Both buttons always work; stepping itself stays within the bounds.
    return StepUpEnabled | StepDownEnabled;
}

bool TSpinEdit::IsAcceptedKey(const QKeyEvent& event) const
{
    const QString typed = event.text();
    // Keys that type nothing (arrows, Home, Delete) edit or step as usual.
    if (typed.isEmpty())
        return true;
    // Shortcuts: their text differs between platforms (Ctrl+A types "a" in
    // synthetic events and "\x01" from X11), so judge them by the modifier.
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return true;
    const QChar c = typed.front();
    if (c == u'\r' || c == u'\n')
        return false;
    if (c.unicode() < 0x20)
        return true;
    if ((c >= u'0' && c <= u'9') || c == u'+' || c == u'-')
        return true;
    return typed == QLocale().decimalPoint();
}

void TSpinEdit::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        event->accept(); // steps by 1 only; no jumps of 10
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
        Beep();
        event->accept();
        return;
    }
    QAbstractSpinBox::keyPressEvent(event);
}

void TSpinEdit::wheelEvent(QWheelEvent* event)
{
    // One step per notch; touchpads deliver a notch in several small parts.
    constexpr int kNotch = 120;
    wheelRemainder_ += event->angleDelta().y();
    while (wheelRemainder_ >= kNotch) {
        stepBy(1);
        wheelRemainder_ -= kNotch;
    }
    while (wheelRemainder_ <= -kNotch) {
        stepBy(-1);
        wheelRemainder_ += kNotch;
    }
    event->accept();
}

void TSpinEdit::focusOutEvent(QFocusEvent* event)
{
    const int current = value();
    if (Bounded(current) != current)
        setValue(current);
    QAbstractSpinBox::focusOutEvent(event);
}
