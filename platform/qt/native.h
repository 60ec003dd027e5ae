#pragma once

#include "controls.h"
#include "forms.h"

#include <QWidget>

// The Qt widget behind a control or a form, for code that works on the widgets
// themselves: this backend and its tests.
template <class TWidget = QWidget>
TWidget* NativeWidget(const TControl& control)
{
    return qobject_cast<TWidget*>(static_cast<QWidget*>(control.Handle()));
}

inline QWidget* NativeWindow(const TForm& form)
{
    return static_cast<QWidget*>(form.Handle());
}
