#include "spin_edit.h"

#include "conversions.h"
#include "qt_text.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionFrame>
#include <QWheelEvent>

#include <algorithm>

namespace {

QtSpinEdit::BeepHook& Beeper()
{
    static QtSpinEdit::BeepHook hook;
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

QtSpinEdit::QtSpinEdit(QWidget* parent)
    : QAbstractSpinBox(parent)
{
    lineEdit()->setText(QStringLiteral("0"));
}

void QtSpinEdit::setBeepHook(BeepHook hook)
{
    Beeper() = std::move(hook);
}

int QtSpinEdit::value() const
{
    try {
        return StrToInt(FromQString(text()));
    } catch (const EConvertError&) {
        return minValue_;
    }
}

void QtSpinEdit::setValue(int value)
{
    lineEdit()->setText(QString::number(Bounded(value)));
}

int QtSpinEdit::Bounded(int value) const
{
    return std::clamp(value, minValue_, std::max(minValue_, maxValue_));
}

void QtSpinEdit::stepBy(int steps)
{
    const long long stepped = static_cast<long long>(value()) + steps;
    const long long bounded = std::clamp<long long>(stepped, minValue_, std::max(minValue_, maxValue_));
    setValue(static_cast<int>(bounded));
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
    const QChar c = typed.front();
    if (c == u'\r' || c == u'\n')
        return false;
    if (c.unicode() < 0x20)
        return true;
    return typed.size() == 1 && IsAcceptedCharacter(c);
}

bool QtSpinEdit::IsAcceptedCharacter(QChar c) const
{
    return (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || QString(c) == QLocale().decimalPoint();
}

QValidator::State QtSpinEdit::validate(QString& input, int& pos) const
{
    QString kept;
    int keptBeforeCursor = 0;
    for (int i = 0; i < input.size(); ++i) {
        if (!IsAcceptedCharacter(input[i]))
            continue;
        kept += input[i];
        if (i < pos)
            ++keptBeforeCursor;
    }
    if (kept.size() != input.size()) {
        Beep();
        input = kept;
        pos = keptBeforeCursor;
    }
    return QValidator::Acceptable;
}

void QtSpinEdit::keyPressEvent(QKeyEvent* event)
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

void QtSpinEdit::wheelEvent(QWheelEvent* event)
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

QString QtSpinEdit::SettledText() const
{
    const QString current = text();
    try {
        const int value = StrToInt(FromQString(current));
        return QString::number(Bounded(value));
    } catch (const EConvertError&) {
    }
    // Digits too many for 32 bits are still an integer, beyond one bound.
    static const QRegularExpression longInteger(QStringLiteral("^[+-]?[0-9]+$"));
    if (longInteger.match(current).hasMatch())
        return QString::number(current.startsWith(u'-') ? minValue_ : Bounded(maxValue_));
    return QString::number(minValue_);
}

void QtSpinEdit::focusOutEvent(QFocusEvent* event)
{
    // What the box shows is then what reading it gives.
    const QString settled = SettledText();
    if (settled != text())
        lineEdit()->setText(settled);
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
    static QStyle* const fallback = [] {
        QStyle* style = QStyleFactory::create(QStringLiteral("Fusion"));
        style->setParent(qApp);
        return style;
    }();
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
