#pragma once

// What the spin edit does with keys, pasted text, steps and its text, apart
// from any window: both backends wire their controls to these.

#include "text.h"

// Whether typing takes a character: digits, "+", "-", the decimal separator,
// and control keys other than Enter (CR or LF).
bool SpinEditAcceptsTypedCharacter(char16_t character, char16_t decimalSeparator);

// Pasted text filtered by the typing rule; control characters, which typing
// never inserts, are dropped too. refused tells whether anything was dropped.
String SpinEditPastedText(const String& pasted, char16_t decimalSeparator, bool& refused);

// The integer the text stands for, or minValue when it is not an integer.
int SpinEditValue(const String& text, int minValue);

// The text once the box loses the focus: an integer outside minValue..maxValue,
// of any length, goes to the nearer bound, any other text that is not an
// integer becomes minValue, and an integer within the bounds stays as typed.
String SpinEditTextOnLeaving(const String& text, int minValue, int maxValue);

// value pulled within the bounds.
int SpinEditBounded(int value, int minValue, int maxValue);

// The value after moving steps from value, pulled within the bounds.
int SpinEditStepped(int value, int steps, int minValue, int maxValue);

// The step of Page Up and Page Down; the arrows, the buttons and each notch
// of the wheel step by 1.
constexpr int kSpinEditPageStep = 10;

// The wheel's turns, counted in whole notches. A touchpad delivers a notch in
// several parts; what does not yet make a notch waits for the next turn.
class TWheelNotches {
public:
    // One notch, as both desktops count it.
    static constexpr int kNotch = 120;

    // Adds a turn of delta (positive away from the user) and gives the whole
    // notches it completes, negative towards the user.
    int Turn(int delta);

private:
    int remainder_ = 0;
};
