#pragma once

// Places where a test stands in for the desktop, on both backends. Each
// defaults to the desktop's own behaviour; an empty function restores it.

#include "text.h"

#include <functional>

// Called with the text of each message box while it is on screen and modal.
// When the observer returns, the box is closed with its OK button, as a user
// would.
using MessageBoxObserver = std::function<void(const String& text)>;
void SetMessageBoxObserver(MessageBoxObserver observer);

// Called in place of the desktop's beep for a refused key or paste.
void SetBeepHandler(std::function<void()> handler);
