#pragma once

#include "windows_api.h"

// Hands one message to its window, through the keyboard handling of the form
// it belongs to (Tab between controls, Enter and Esc), as the message loop does.
void DispatchFormMessage(MSG& message);

// Handles every message waiting in this thread's queue, then returns; a
// WM_QUIT found is put back for the message loop.
void ProcessPendingMessages();

// Marks a top-level window as one of the program's forms.
void RegisterFormWindow(HWND window);
