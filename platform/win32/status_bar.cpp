// TStatusBar: the status bar common control, its panels the bar's parts.
#include "native_control.h"

HWND CreateStatusBarWindow(HWND parent, int id, TControlState&)
{
    // Placed by the form at its designed bounds, not docked by the bar itself.
    return CreateWindowExW(0, STATUSCLASSNAMEW, L"", WS_CHILD | WS_VISIBLE | CCS_NOPARENTALIGN | CCS_NORESIZE,
                           0, 0, 0, 0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                           GetModuleHandleW(nullptr), nullptr);
}

int TStatusBar::PanelCount() const
{
    return static_cast<int>(SendMessageW(static_cast<HWND>(Handle()), SB_GETPARTS, 0, 0));
}

String TStatusBar::PanelText(int index) const
{
    HWND bar = static_cast<HWND>(Handle());
    const auto length = LOWORD(SendMessageW(bar, SB_GETTEXTLENGTHW, static_cast<WPARAM>(index), 0));
    std::wstring buffer(static_cast<std::size_t>(length) + 1, L'\0');
    SendMessageW(bar, SB_GETTEXTW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer.data()));
    return FromWide(buffer.c_str());
}

void TStatusBar::SetPanelText(int index, const String& text)
{
    SendMessageW(static_cast<HWND>(Handle()), SB_SETTEXTW, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(Wide(text)));
}
