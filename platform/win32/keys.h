#pragma once

#include "windows_api.h"

// Whether the message that WM_GETDLGCODE asks about is Enter (either Enter
// key) going down: a control that takes Enter itself says so for it, or the
// form turns it into its default-button command.
inline bool IsEnterKeyDown(const MSG* message)
{
    return message && message->message == WM_KEYDOWN && message->wParam == VK_RETURN;
}
