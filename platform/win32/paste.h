#pragma once

#include "windows_api.h"

#include <optional>

// The text on the clipboard, or nothing when it holds none.
std::optional<String> ClipboardText(HWND owner);

// Whether a message asks an EDIT to paste: WM_PASTE (also the context menu's
// Paste), Ctrl+V typed, or Shift+Insert pressed.
bool IsPasteRequest(UINT message, WPARAM wParam);

// Puts text in place of an EDIT's selection, as pasting does, undoably.
void ReplaceSelection(HWND edit, const String& text);
