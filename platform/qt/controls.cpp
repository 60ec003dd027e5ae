// The controls' members on Qt widgets.
#include "controls.h"

#include "label.h"
#include "native.h"
#include "qt_text.h"
#include "spin_edit.h"
#include "status_bar.h"

#include <QLineEdit>
#include <QPushButton>

bool TControl::Focused() const
{
    // With no template argument the handle is taken as a plain QWidget, so this works for a
    // control of whatever class. The members below name the widget class that MakeControl wrapped,
    // since qobject_cast gives null for a different one.
    return NativeWidget(*this)->hasFocus();
}

void TControl::SetFocus()
{
    NativeWidget(*this)->setFocus(Qt::OtherFocusReason);
}

String TLabel::Caption() const
{
    return FromQString(NativeWidget<QtLabel>(*this)->text());
}

void TLabel::SetCaption(const String& caption)
{
    // Plain setText would leave the old size until the next layout request or show.
    NativeWidget<QtLabel>(*this)->setFittedText(ToQString(caption));
}

String TEdit::Text() const
{
    return FromQString(NativeWidget<QLineEdit>(*this)->text());
}

void TEdit::SetText(const String& text)
{
    // Qt emits textEdited for the user's edits only, so the first-line cut set up by
    // MakeOneLineEdit does not run here.
    NativeWidget<QLineEdit>(*this)->setText(ToQString(text));
}

String TButton::Caption() const
{
    return FromQString(NativeWidget<QPushButton>(*this)->text());
}

void TButton::Click()
{
    // Emits clicked, which ForwardClicks turns into OnClick; a disabled button does nothing.
    NativeWidget<QPushButton>(*this)->click();
}

int TSpinEdit::MinValue() const
{
    return NativeWidget<QtSpinEdit>(*this)->minValue();
}

int TSpinEdit::MaxValue() const
{
    return NativeWidget<QtSpinEdit>(*this)->maxValue();
}

int TSpinEdit::Value() const
{
    // Parsed from the current text at each call, even halfway through typing.
    return NativeWidget<QtSpinEdit>(*this)->value();
}

void TSpinEdit::SetValue(int value)
{
    // With bounds 0 to 100, 150 is stored as 100.
    NativeWidget<QtSpinEdit>(*this)->setValue(value);
}

String TSpinEdit::Text() const
{
    return FromQString(NativeWidget<QtSpinEdit>(*this)->text());
}

int TStatusBar::PanelCount() const
{
    return NativeWidget<QtStatusBar>(*this)->panelCount();
}

String TStatusBar::PanelText(int index) const
{
    return FromQString(NativeWidget<QtStatusBar>(*this)->panelText(index));
}

void TStatusBar::SetPanelText(int index, const String& text)
{
    NativeWidget<QtStatusBar>(*this)->setPanelText(index, ToQString(text));
}
