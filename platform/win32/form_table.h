#pragma once

// The forms as designed, compiled in from the Designer files by
// tools/ui_to_form_table.py at build time. Lengths are pixels at 96 pixels
// per inch; the backend scales them to the window's DPI.

#include <cstdint>
#include <string_view>

enum class TControlKind { Label, Edit, Button, SpinEdit, StatusBar };

struct TColorSpec {
    bool set;
    std::uint8_t red, green, blue;
};

struct TFontSpec {
    const char16_t* family;
    int pointSize;
    bool bold;
    bool italic;
};

struct TRectSpec {
    int x, y, width, height;
};

struct TControlSpec {
    const char* name;
    TControlKind kind;
    TRectSpec bounds;
    const char16_t* text;
    TFontSpec font; // the form's font where the control sets none
    TColorSpec windowText; // a label's text
    TColorSpec textColor; // an edit's text
    TColorSpec base; // an edit's background
    bool handCursor;
    int minValue, maxValue, value;
    // The name a screen reader gives a control that has no label just before
    // it; empty when the design gives none.
    const char16_t* accessibleName;
};

struct TFormSpec {
    const char* name;
    const char16_t* caption;
    int clientWidth, clientHeight;
    TFontSpec font;
    // In window order, which is also the z-order and the focus order: the
    // focus order first, each control just after the label that names it (its
    // buddy), then the rest as designed.
    const TControlSpec* controls;
    int controlCount;
};

// The form resource of that name, or nullptr.
const TFormSpec* FindFormSpec(std::string_view name);
