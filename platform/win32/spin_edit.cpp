// TSpinEdit: an EDIT with an up-down control beside it, wired to the spin
// edit's rules (spin_edit_rules.h): typing and pasting are filtered, the keys,
// buttons and wheel step within the bounds, and leaving the box settles its
// text.
#include "conversions.h"
#include "keys.h"
#include "native_control.h"
#include "paste.h"
#include "seams.h"
#include "spin_edit_rules.h"

namespace {

constexpr UINT_PTR kSpinSubclass = 1;

char16_t DecimalSeparator()
{
    wchar_t separator[8] = L".";
    GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8);
    return separator[1] == L'\0' ? static_cast<char16_t>(separator[0]) : u'.';
}

void Paste(HWND edit)
{
    const auto text = ClipboardText(edit);
    if (!text)
        return;
    bool refused = false;
    const String kept = SpinEditPastedText(*text, DecimalSeparator(), refused);
    if (refused)
        BeepRefusedKey();
    ReplaceSelection(edit, kept);
}

static_assert(TWheelNotches::kNotch == WHEEL_DELTA);

void Wheel(TControlState& state, int delta)
{
    if (const int notches = state.wheelNotches.Turn(delta))
        StepSpinEdit(state, notches);
}

void Leave(const TControlState& state)
{
    const String text = WindowText(state.window);
    const String left = SpinEditTextOnLeaving(text, state.design->minValue, state.design->maxValue);
    if (left != text)
        SetWindowTextW(state.window, Wide(left));
}

// The step a key gives, or 0 for a key that does not step.
int KeyStep(WPARAM key)
{
    switch (key) {
    case VK_UP:
        return 1;
    case VK_DOWN:
        return -1;
    case VK_PRIOR:
        return kSpinEditPageStep;
    case VK_NEXT:
        return -kSpinEditPageStep;
    default:
        return 0;
    }
}

LRESULT CALLBACK SpinEditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                              DWORD_PTR data)
{
    auto& state = *reinterpret_cast<TControlState*>(data);
    if (IsPasteRequest(message, wParam)) {
        Paste(window);
        return 0;
    }
    switch (message) {
    case WM_GETDLGCODE:
        // Enter is a key like any other here, refused with a beep, not a
        // command for the form.
        if (IsEnterKeyDown(reinterpret_cast<const MSG*>(lParam)))
            return DefSubclassProc(window, message, wParam, lParam) | DLGC_WANTMESSAGE;
        break;
    case WM_CHAR:
        if (!SpinEditAcceptsTypedCharacter(static_cast<char16_t>(wParam), DecimalSeparator())) {
            BeepRefusedKey();
            return 0;
        }
        break;
    case WM_KEYDOWN:
        if (const int step = KeyStep(wParam)) {
            StepSpinEdit(state, step);
            return 0;
        }
        break;
    case WM_MOUSEWHEEL:
        Wheel(state, GET_WHEEL_DELTA_WPARAM(wParam));
        return 0;
    case WM_KILLFOCUS:
        Leave(state);
        break;
    case WM_NCDESTROY:
        RemoveWindowSubclass(window, SpinEditProc, kSpinSubclass);
        break;
    default:
        break;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

} // namespace

void DesktopBeep()
{
    MessageBeep(MB_OK);
}

HWND CreateSpinEditWindows(HWND parent, int id, TControlState& state)
{
    const TControlSpec& design = *state.design;
    HWND edit = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL,
                                0, 0, 0, 0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                GetModuleHandleW(nullptr), nullptr);
    if (!edit)
        return nullptr;
    SendMessageW(edit, EM_SETLIMITTEXT, 0, 0);
    // The buttons only report; StepSpinEdit moves the value (UDN_DELTAPOS).
    state.upDown = CreateWindowExW(0, UPDOWN_CLASSW, L"", WS_CHILD | WS_VISIBLE | UDS_NOTHOUSANDS, 0, 0, 0, 0,
                                   parent, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!state.upDown)
        return nullptr;
    SendMessageW(state.upDown, UDM_SETBUDDY, reinterpret_cast<WPARAM>(edit), 0);
    SendMessageW(state.upDown, UDM_SETRANGE32, static_cast<WPARAM>(design.minValue), design.maxValue);
    SetWindowLongPtrW(state.upDown, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&state));
    SetWindowTextW(edit, Wide(IntToStr(SpinEditBounded(design.value, design.minValue, design.maxValue))));
    SetWindowSubclass(edit, SpinEditProc, kSpinSubclass, reinterpret_cast<DWORD_PTR>(&state));
    return edit;
}

void PlaceSpinEdit(const TControlState& state, const RECT& bounds, int dpi)
{
    // Placed after UDM_SETBUDDY, which moves and resizes the buttons.
    const int buttonsWidth = GetSystemMetricsForDpi(SM_CXVSCROLL, static_cast<UINT>(dpi));
    const int height = bounds.bottom - bounds.top;
    SetWindowPos(state.window, nullptr, bounds.left, bounds.top, bounds.right - bounds.left - buttonsWidth, height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(state.upDown, nullptr, bounds.right - buttonsWidth, bounds.top, buttonsWidth, height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void StepSpinEdit(TControlState& state, int steps)
{
    auto* spin = static_cast<TSpinEdit*>(state.control);
    spin->SetValue(SpinEditStepped(spin->Value(), steps, spin->MinValue(), spin->MaxValue()));
    SendMessageW(state.window, EM_SETSEL, 0, -1);
}

int TSpinEdit::MinValue() const
{
    return ControlStateOf(static_cast<HWND>(Handle()))->design->minValue;
}

int TSpinEdit::MaxValue() const
{
    return ControlStateOf(static_cast<HWND>(Handle()))->design->maxValue;
}

int TSpinEdit::Value() const
{
    return SpinEditValue(Text(), MinValue());
}

void TSpinEdit::SetValue(int value)
{
    SetWindowTextW(static_cast<HWND>(Handle()), Wide(IntToStr(SpinEditBounded(value, MinValue(), MaxValue()))));
}

String TSpinEdit::Text() const
{
    return WindowText(static_cast<HWND>(Handle()));
}
