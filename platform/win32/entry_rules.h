#pragma once

// The rules of what the one-line fields take, apart from any window: plain
// functions, so that tests can go through every case.

#include "text.h"

// A one-line field keeps only the first line of pasted text: up to the first
// line break (CR, LF, or the Unicode line and paragraph separators).
String FirstLine(const String& text);

// Whether a spin edit takes a typed character: digits, "+", "-", the decimal
// separator, and control keys other than Enter (CR or LF).
bool SpinEditAcceptsTypedCharacter(char16_t character, char16_t decimalSeparator);

// Pasted text filtered by the typing rule; control characters, which typing
// never inserts, are dropped too. refused tells whether anything was dropped.
String SpinEditPastedText(const String& pasted, char16_t decimalSeparator, bool& refused);

// What a spin edit's integer is: its text as an integer, or minValue when the
// text is not one.
int SpinEditValue(const String& text, int minValue);

// The text a spin edit shows once it loses the focus: an integer outside
// minValue..maxValue, of any length, goes to the nearer bound, any other text
// that is not an integer becomes minValue, and an integer within the bounds
// stays as typed.
String SpinEditTextOnLeaving(const String& text, int minValue, int maxValue);

// value pulled within the bounds.
int SpinEditBounded(int value, int minValue, int maxValue);

// The value after stepping by steps from the current value, within the bounds.
int SpinEditStepped(int value, int steps, int minValue, int maxValue);
