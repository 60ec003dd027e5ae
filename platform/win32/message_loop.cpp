#include "message_loop.h"

namespace {

const wchar_t kFormProperty[] = L"Vemtaro.Form";

bool IsFormWindow(HWND window)
{
    return window && GetPropW(window, kFormProperty) != nullptr;
}

} // namespace

void RegisterFormWindow(HWND window)
{
    SetPropW(window, kFormProperty, reinterpret_cast<HANDLE>(1));
}

void DispatchFormMessage(MSG& message)
{
    HWND form = message.hwnd ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
    if (IsFormWindow(form) && IsDialogMessageW(form, &message))
        return;
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

void ProcessPendingMessages()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        DispatchFormMessage(message);
    }
}
