#pragma once

#include "controls.h"
#include "font_cache.h"
#include "form_table.h"
#include "spin_edit_rules.h"
#include "windows_api.h"

#include <memory>

// What the backend keeps for each control of a form, beside the neutral
// object. The form owns it; the native window points at it (GWLP_USERDATA).
struct TControlState {
    TControl* control = nullptr;
    const TControlSpec* design = nullptr;
    HWND window = nullptr; // the control's own window (a spin edit's EDIT)
    HWND upDown = nullptr; // a spin edit's buttons
    TWheelNotches wheelNotches; // a spin edit's wheel
    bool pressed = false; // a label: the left button went down on it
    // What annotating the design's accessible name answered; S_FALSE when it gives none.
    HRESULT nameAnnotation = S_FALSE;
    // The colours it paints with (ApplyDesktopColours), where it paints its own.
    COLORREF textColour = 0;
    COLORREF backgroundColour = 0;
    bool ownColours = false;
};

TControlState* ControlStateOf(HWND window);

// A control's native windows, made as children of parent with the design's
// texts and values; Layout places them. Returns the neutral object.
std::unique_ptr<TControl> CreateNativeControl(HWND parent, int id, TControlState& state);

// Places the control of form at its designed bounds and font at dpi, with
// fonts from fonts.
void LayoutControl(TControlState& state, const TFormSpec& form, int dpi, TFontCache& fonts);

// Per kind.
HWND CreateLabelWindow(HWND parent, int id, TControlState& state);
HWND CreateEditWindow(HWND parent, int id, TControlState& state);
HWND CreateButtonWindow(HWND parent, int id, TControlState& state);
HWND CreateSpinEditWindows(HWND parent, int id, TControlState& state);
HWND CreateStatusBarWindow(HWND parent, int id, TControlState& state);

// The font a label of form draws in at dpi: the designed one, or the largest
// smaller one in which every label of that font fits the room the design
// leaves it.
HFONT LabelFont(const TControlState& state, const TFormSpec& form, int dpi, TFontCache& fonts);
// A label fits itself to its text, keeping its top-left corner.
void FitLabelToText(HWND label);
// Places a spin edit's field and buttons together in bounds.
void PlaceSpinEdit(const TControlState& state, const RECT& bounds, int dpi);
// Moves a spin edit's value by steps within its bounds (the buttons, keys, wheel).
void StepSpinEdit(TControlState& state, int steps);
// Runs a button's OnClick, as BN_CLICKED does.
void RunButtonClick(const TControlState& state);

// Works the colours a control paints with out from its design and the
// desktop's colours, kept readable: at the start and after every change of
// the desktop's colours.
void ApplyDesktopColours(TControlState& state);

// The colours a control paints with, for WM_CTLCOLOR*: a brush, or nullptr
// for the system's default.
HBRUSH PrepareControlColours(const TControlState& state, HDC dc);
