// TLabel: a STATIC that fits itself to its text, runs OnClick when a click
// starts and ends on it, and shows the hand cursor when designed with it.
#include "native_control.h"

namespace {

constexpr UINT_PTR kLabelSubclass = 1;

// The caption as the user wrote it: statics keep "\n", Windows texts often "\r\n".
String WithoutCarriageReturns(String text)
{
    std::erase(text, u'\r');
    return text;
}

void RunClick(const TControlState& state)
{
    auto* label = static_cast<TLabel*>(state.control);
    if (label && label->OnClick)
        label->OnClick(label);
}

LRESULT CALLBACK LabelProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                           DWORD_PTR data)
{
    auto& state = *reinterpret_cast<TControlState*>(data);
    switch (message) {
    case WM_SETCURSOR:
        if (state.design->handCursor && LOWORD(lParam) == HTCLIENT) {
            SetCursor(LoadCursorW(nullptr, IDC_HAND));
            return TRUE;
        }
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // Taken here rather than as STN_CLICKED, which comes on the press: a
        // click is a press and a release both on the label.
        state.pressed = true;
        SetCapture(window);
        return 0;
    case WM_LBUTTONUP: {
        const bool wasPressed = state.pressed;
        state.pressed = false;
        if (GetCapture() == window)
            ReleaseCapture();
        RECT client;
        GetClientRect(window, &client);
        const POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        if (wasPressed && PtInRect(&client, at))
            RunClick(state);
        return 0;
    }
    case WM_CAPTURECHANGED:
        state.pressed = false;
        break;
    case WM_NCDESTROY:
        RemoveWindowSubclass(window, LabelProc, kLabelSubclass);
        break;
    default:
        break;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

} // namespace

HWND CreateLabelWindow(HWND parent, int id, TControlState& state)
{
    // SS_NOTIFY: without it a static lets the mouse through to the form.
    HWND label = CreateWindowExW(0, L"STATIC", Wide(String(state.design->text)),
                                 WS_CHILD | WS_VISIBLE | SS_LEFTNOWORDWRAP | SS_NOPREFIX | SS_NOTIFY,
                                 0, 0, 0, 0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                 GetModuleHandleW(nullptr), nullptr);
    if (label)
        SetWindowSubclass(label, LabelProc, kLabelSubclass, reinterpret_cast<DWORD_PTR>(&state));
    return label;
}

void FitLabelToText(HWND label)
{
    const String text = WindowText(label);
    HDC dc = GetDC(label);
    const HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)));
    RECT extent{0, 0, 0, 0};
    if (text.empty()) {
        // No text is no width, but still a line's height, as a label has.
        TEXTMETRICW metrics;
        GetTextMetricsW(dc, &metrics);
        extent.bottom = metrics.tmHeight;
    } else {
        DrawTextW(dc, Wide(text), static_cast<int>(text.size()), &extent,
                  DT_CALCRECT | DT_LEFT | DT_EXPANDTABS | DT_NOPREFIX);
    }
    SelectObject(dc, previous);
    ReleaseDC(label, dc);
    SetWindowPos(label, nullptr, 0, 0, extent.right - extent.left, extent.bottom - extent.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

String TLabel::Caption() const
{
    return WithoutCarriageReturns(WindowText(static_cast<HWND>(Handle())));
}

void TLabel::SetCaption(const String& caption)
{
    HWND label = static_cast<HWND>(Handle());
    SetWindowTextW(label, Wide(caption));
    FitLabelToText(label);
    InvalidateRect(label, nullptr, TRUE);
}
