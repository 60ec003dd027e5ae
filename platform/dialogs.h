#pragma once

#include "text.h"

#include <functional>

// Shows a modal message box with the text, a single OK button and no icon,
// centred on the screen and titled with the application title. Returns when
// the user has closed it, and gives the focus back to the window that had it.
void ShowMessage(const String& text);

// For tests: called with the text of each message box while it is on screen
// and modal. When the observer returns, the box is closed with its OK button,
// as a user would. Pass an empty function to remove the observer.
using MessageBoxObserver = std::function<void(const String& text)>;
void SetMessageBoxObserver(MessageBoxObserver observer);
