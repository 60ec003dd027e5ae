#include "native_control.h"

#include <stdexcept>

namespace {

RECT ScaledBounds(const TRectSpec& bounds, int dpi)
{
    const int left = MulDiv(bounds.x, dpi, 96);
    const int top = MulDiv(bounds.y, dpi, 96);
    return {left, top, left + MulDiv(bounds.width, dpi, 96), top + MulDiv(bounds.height, dpi, 96)};
}

} // namespace

TControlState* ControlStateOf(HWND window)
{
    return window ? reinterpret_cast<TControlState*>(GetWindowLongPtrW(window, GWLP_USERDATA)) : nullptr;
}

bool TControl::Focused() const
{
    return GetFocus() == static_cast<HWND>(Handle());
}

void TControl::SetFocus()
{
    ::SetFocus(static_cast<HWND>(Handle()));
}

std::unique_ptr<TControl> CreateNativeControl(HWND parent, int id, TControlState& state)
{
    const TControlSpec& design = *state.design;
    std::unique_ptr<TControl> control;
    switch (design.kind) {
    case TControlKind::Label:
        state.window = CreateLabelWindow(parent, id, state);
        control = std::make_unique<TLabel>(design.name, state.window);
        break;
    case TControlKind::Edit:
        state.window = CreateEditWindow(parent, id, state);
        control = std::make_unique<TEdit>(design.name, state.window);
        break;
    case TControlKind::Button:
        state.window = CreateButtonWindow(parent, id, state);
        control = std::make_unique<TButton>(design.name, state.window);
        break;
    case TControlKind::SpinEdit:
        state.window = CreateSpinEditWindows(parent, id, state);
        control = std::make_unique<TSpinEdit>(design.name, state.window);
        break;
    case TControlKind::StatusBar:
        state.window = CreateStatusBarWindow(parent, id, state);
        control = std::make_unique<TStatusBar>(design.name, state.window);
        break;
    }
    if (!state.window)
        throw std::runtime_error("cannot create the control " + std::string(design.name));
    state.control = control.get();
    SetWindowLongPtrW(state.window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&state));
    return control;
}

void LayoutControl(TControlState& state, const TFormSpec& form, int dpi, TFontCache& fonts)
{
    const HFONT font = state.design->kind == TControlKind::Label ? LabelFont(state, form, dpi, fonts)
                                                                 : fonts.AtDpi(state.design->font, dpi);
    const RECT bounds = ScaledBounds(state.design->bounds, dpi);
    SendMessageW(state.window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    switch (state.design->kind) {
    case TControlKind::SpinEdit:
        PlaceSpinEdit(state, bounds, dpi);
        break;
    case TControlKind::StatusBar: {
        SetWindowPos(state.window, nullptr, bounds.left, bounds.top, bounds.right - bounds.left,
                     bounds.bottom - bounds.top, SWP_NOZORDER | SWP_NOACTIVATE);
        int stretching = -1; // the one panel reaches the right edge
        SendMessageW(state.window, SB_SETPARTS, 1, reinterpret_cast<LPARAM>(&stretching));
        break;
    }
    default:
        SetWindowPos(state.window, nullptr, bounds.left, bounds.top, bounds.right - bounds.left,
                     bounds.bottom - bounds.top, SWP_NOZORDER | SWP_NOACTIVATE);
        break;
    }
    if (state.design->kind == TControlKind::Label)
        FitLabelToText(state.window);
    InvalidateRect(state.window, nullptr, TRUE);
}
