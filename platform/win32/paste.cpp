#include "paste.h"

std::optional<String> ClipboardText(HWND owner)
{
    if (!OpenClipboard(owner))
        return std::nullopt;
    std::optional<String> text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* units = static_cast<const wchar_t*>(GlobalLock(data))) {
            text = FromWide(units);
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

bool IsPasteRequest(UINT message, WPARAM wParam)
{
    constexpr WPARAM kCtrlV = 0x16;
    switch (message) {
    case WM_PASTE:
        return true;
    case WM_CHAR:
        return wParam == kCtrlV;
    case WM_KEYDOWN:
        return wParam == VK_INSERT && GetKeyState(VK_SHIFT) < 0 && GetKeyState(VK_CONTROL) >= 0;
    default:
        return false;
    }
}

void ReplaceSelection(HWND edit, const String& text)
{
    SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(Wide(text)));
}
