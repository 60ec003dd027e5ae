// TButton: a push BUTTON that Enter, as well as Space and the mouse, presses.
#include "keys.h"
#include "native_control.h"

namespace {

constexpr UINT_PTR kButtonSubclass = 1;

LRESULT CALLBACK ButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    switch (message) {
    case WM_GETDLGCODE:
        // Enter, and the keypad's Enter, come to the button rather than go to
        // the form as a default-button command.
        if (IsEnterKeyDown(reinterpret_cast<const MSG*>(lParam)))
            return DefSubclassProc(window, message, wParam, lParam) | DLGC_WANTMESSAGE;
        break;
    case WM_KEYDOWN:
        if (wParam == VK_RETURN) {
            RunButtonClick(*ControlStateOf(window));
            return 0;
        }
        break;
    case WM_NCDESTROY:
        RemoveWindowSubclass(window, ButtonProc, kButtonSubclass);
        break;
    default:
        break;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

} // namespace

HWND CreateButtonWindow(HWND parent, int id, TControlState& state)
{
    HWND button = CreateWindowExW(0, L"BUTTON", Wide(String(state.design->text)),
                                  WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 0, 0, 0, parent,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr),
                                  nullptr);
    if (button)
        SetWindowSubclass(button, ButtonProc, kButtonSubclass, 0);
    return button;
}

void RunButtonClick(const TControlState& state)
{
    auto* button = static_cast<TButton*>(state.control);
    if (button && button->OnClick)
        button->OnClick(button);
}

String TButton::Caption() const
{
    return WindowText(static_cast<HWND>(Handle()));
}

void TButton::Click()
{
    SendMessageW(static_cast<HWND>(Handle()), BM_CLICK, 0, 0);
}
