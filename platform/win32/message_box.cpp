// ShowMessage: the real MessageBoxW, OK only and no icon, centred on the
// screen and titled with the application title.
#include "dialogs.h"

#include "forms.h"
#include "seams.h"
#include "windows_api.h"
#include "work_area.h"

namespace {

constexpr int kBoxTextId = 0xFFFF; // the static that holds a message box's text
constexpr UINT_PTR kObserverTimer = 0x5645;

HHOOK boxHook = nullptr;

bool IsMessageBox(HWND window)
{
    wchar_t className[16] = L"";
    GetClassNameW(window, className, 16);
    // A dialog-based window is a #32770 too; only a message box has this static.
    return wcscmp(className, L"#32770") == 0 && GetDlgItem(window, kBoxTextId) != nullptr;
}

// Runs inside the box's own modal loop, once the box is on screen.
void CALLBACK ObserveBox(HWND box, UINT, UINT_PTR timer, DWORD)
{
    KillTimer(box, timer);
    if (CurrentMessageBoxObserver())
        CurrentMessageBoxObserver()(WindowText(GetDlgItem(box, kBoxTextId)));
    SendMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
}

LRESULT CALLBACK BoxHook(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_ACTIVATE) {
        HWND box = reinterpret_cast<HWND>(wParam);
        if (IsMessageBox(box) && !GetPropW(box, L"Vemtaro.Placed")) {
            SetPropW(box, L"Vemtaro.Placed", reinterpret_cast<HANDLE>(1));
            CentreInWorkArea(box);
            if (CurrentMessageBoxObserver())
                SetTimer(box, kObserverTimer, 0, ObserveBox);
        }
    }
    return CallNextHookEx(boxHook, code, wParam, lParam);
}

// The hook lives while one box is open.
class TBoxHook {
public:
    TBoxHook()
    {
        previous_ = boxHook;
        boxHook = SetWindowsHookExW(WH_CBT, BoxHook, nullptr, GetCurrentThreadId());
    }
    ~TBoxHook()
    {
        if (boxHook)
            UnhookWindowsHookEx(boxHook);
        boxHook = previous_;
    }
    TBoxHook(const TBoxHook&) = delete;
    TBoxHook& operator=(const TBoxHook&) = delete;

private:
    HHOOK previous_;
};

} // namespace

void ShowMessage(const String& text)
{
    HWND owner = GetActiveWindow();
    HWND focus = GetFocus();
    const String title = Application ? Application->Title() : String();
    {
        TBoxHook hook;
        MessageBoxW(owner, Wide(text), Wide(title), MB_OK | MB_APPLMODAL);
    }
    // Back to the control that had the focus, as the box leaves.
    if (owner && IsWindow(owner)) {
        SetActiveWindow(owner);
        if (focus && IsWindow(focus) && IsChild(owner, focus))
            SetFocus(focus);
    }
}
