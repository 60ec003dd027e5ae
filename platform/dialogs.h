#pragma once

#include "text.h"

// Shows a modal message box with the text, a single OK button and no icon,
// centred on the screen and titled with the application title. Returns when
// the user has closed it, and gives the focus back to the window that had it.
void ShowMessage(const String& text);

