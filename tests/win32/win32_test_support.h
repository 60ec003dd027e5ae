#pragma once

// What the Windows tests use to drive the real window and read it back.

#include "beep_counter.h"
#include "form_fixture.h"
#include "message_loop.h"
#include "windows_api.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace win32_test {

inline HWND Hwnd(const TControl* control) { return static_cast<HWND>(control->Handle()); }
inline HWND Hwnd(const TForm& form) { return static_cast<HWND>(form.Handle()); }

// A window's rectangle in its parent's client coordinates.
inline RECT BoundsInParent(HWND window)
{
    RECT bounds;
    GetWindowRect(window, &bounds);
    MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&bounds), 2);
    return bounds;
}

inline RECT Rect(int x, int y, int width, int height) { return {x, y, x + width, y + height}; }

inline std::string Describe(const RECT& r)
{
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ") " + std::to_string(r.right - r.left)
        + "x" + std::to_string(r.bottom - r.top);
}

// The colours a control paints with, as it asks its form for them.
struct TPaintColours {
    COLORREF text, background, brush;
};

inline TPaintColours PaintColoursOf(HWND control, UINT message)
{
    HDC dc = CreateCompatibleDC(nullptr);
    const auto brush = reinterpret_cast<HBRUSH>(
        SendMessageW(GetParent(control), message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control)));
    LOGBRUSH log{};
    GetObjectW(brush, sizeof log, &log);
    const TPaintColours colours{GetTextColor(dc), GetBkColor(dc), log.lbColor};
    DeleteDC(dc);
    return colours;
}

// Posts a key's press and release to window and lets the program handle them
// as its message loop does: through the form's dialog keys, then translated.
inline void PressKey(HWND window, UINT virtualKey, bool extended = false)
{
    const UINT scan = MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC);
    const LPARAM down = 1 | (static_cast<LPARAM>(scan) << 16) | (extended ? (1 << 24) : 0);
    PostMessageW(window, WM_KEYDOWN, virtualKey, down);
    PostMessageW(window, WM_KEYUP, virtualKey, down | (1u << 30) | (1u << 31));
    ProcessPendingMessages();
}

// Types each character as WM_CHAR, as the keyboard would after translation.
inline void Type(HWND window, const String& text)
{
    for (const char16_t c : text)
        PostMessageW(window, WM_CHAR, c, 1);
    ProcessPendingMessages();
}

inline void PutOnClipboard(const String& text)
{
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    auto* units = static_cast<char16_t*>(GlobalLock(memory));
    std::copy(text.begin(), text.end(), units);
    units[text.size()] = 0;
    GlobalUnlock(memory);
    SetClipboardData(CF_UNICODETEXT, memory);
    CloseClipboard();
}

// The main window on screen and active, for tests of focus and keys.
class ShownFormMain : public FormMainFixture {
public:
    ShownFormMain()
    {
        form().Show();
        SetForegroundWindow(Hwnd(form()));
        ProcessPendingMessages();
    }
    ~ShownFormMain()
    {
        form().Close();
        ProcessPendingMessages();
    }
};

} // namespace win32_test
