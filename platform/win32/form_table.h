#pragma once

// The forms as designed: tools/ui_to_form_table.py writes each Designer file
// of the application as this table at build time, into the application's
// own target (cmake/Forms.cmake). Lengths are pixels at 96 pixels per inch;
// the backend scales them to the window's DPI.

#include <cstdint>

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

// A form resource on this backend: its table.
struct TFormResource {
    const TFormSpec& design;
};
