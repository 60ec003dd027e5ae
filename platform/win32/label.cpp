// TLabel: a STATIC that fits itself to its text, runs OnClick when a click
// starts and ends on it, and shows the hand cursor when designed with it. Its
// text stays whole at every DPI: where the font at that DPI would take the
// label over its neighbour, the labels of that font take the largest smaller
// size in which they all fit, and so keep one size.
#include "drawn_text.h"
#include "font_cache.h"
#include "native_control.h"

#include <algorithm>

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

namespace {

// The format a label draws its text in: SS_LEFTNOWORDWRAP with SS_NOPREFIX.
constexpr UINT kLabelFormat = DT_LEFT | DT_EXPANDTABS | DT_NOPREFIX;

// The size of text in font, as a label draws it.
SIZE TextExtent(HDC dc, const String& text, HFONT font)
{
    return DrawnTextExtent(dc, text, font, kLabelFormat);
}

bool Overlap(int start, int length, int otherStart, int otherLength)
{
    return start < otherStart + otherLength && otherStart < start + length;
}

// The room the design leaves a label, at 96 DPI: from its top-left corner to
// the nearest control to its right, or the window's edge, and down to the
// nearest control below it, or the window's bottom.
TRectSpec DesignedRoom(const TFormSpec& form, const TControlSpec& label)
{
    const TRectSpec& at = label.bounds;
    int right = form.clientWidth;
    int bottom = form.clientHeight;
    for (int i = 0; i < form.controlCount; ++i) {
        const TRectSpec& other = form.controls[i].bounds;
        if (&form.controls[i] == &label)
            continue;
        if (other.x > at.x && Overlap(at.y, at.height, other.y, other.height))
            right = std::min(right, other.x);
        if (other.y > at.y && Overlap(at.x, at.width, other.x, other.width))
            bottom = std::min(bottom, other.y);
    }
    return {at.x, at.y, right - at.x, bottom - at.y};
}

// Whether the designed text of every label of form in font fits its room at dpi.
bool EveryLabelFits(HDC dc, const TFormSpec& form, const TFontSpec& font, HFONT candidate, int dpi)
{
    for (int i = 0; i < form.controlCount; ++i) {
        const TControlSpec& label = form.controls[i];
        if (label.kind != TControlKind::Label || !SameFont(label.font, font))
            continue;
        const TRectSpec room = DesignedRoom(form, label);
        const SIZE extent = TextExtent(dc, String(label.text), candidate);
        if (extent.cx > MulDiv(room.x + room.width, dpi, 96) - MulDiv(room.x, dpi, 96)
            || extent.cy > MulDiv(room.y + room.height, dpi, 96) - MulDiv(room.y, dpi, 96))
            return false;
    }
    return true;
}

} // namespace

HFONT LabelFont(const TControlState& state, const TFormSpec& form, int dpi, TFontCache& fonts)
{
    const TFontSpec& design = state.design->font;
    // The design fits its room at 96 DPI; a screen of more DPI never gets less.
    const int smallest = TFontCache::DesignedCharacterHeight(design, 96);
    int height = TFontCache::DesignedCharacterHeight(design, dpi);
    HDC dc = GetDC(state.window);
    while (height > smallest && !EveryLabelFits(dc, form, design, fonts.OfHeight(design, height), dpi))
        --height;
    ReleaseDC(state.window, dc);
    return fonts.OfHeight(design, height);
}

void FitLabelToText(HWND label)
{
    HDC dc = GetDC(label);
    const SIZE extent = TextExtent(dc, WindowText(label), reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)));
    ReleaseDC(label, dc);
    SetWindowPos(label, nullptr, 0, 0, extent.cx, extent.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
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
