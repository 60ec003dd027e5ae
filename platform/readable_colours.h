#pragma once

// The window stays readable whatever colours the desktop gives it: designed
// colours keep their hue and are lightened or darkened only as far as they
// must be to reach a contrast on what they stand on.

#include <cstdint>
#include <optional>

// A colour as 8-bit red, green and blue.
struct TRgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    bool operator==(const TRgb&) const = default;
};

// The contrast ratio of two colours as the web's accessibility guidelines
// define it: from 1 (the same) to 21 (black on white).
double ContrastRatio(TRgb a, TRgb b);

// The designed colour, or the nearest colour of the same hue and saturation
// that reaches the minimum contrast on the background: lighter on a dark
// background, darker on a light one.
TRgb ReadableOn(TRgb designed, TRgb background, double minimum);

// The contrasts kept: the captions are short and bold or coloured, the
// index is the result the user reads.
constexpr double kCaptionContrast = 3.0;
constexpr double kFieldTextContrast = 4.5;

// A caption's colour on the form's face: its designed colour, or the
// desktop's text colour where the design gives none, kept readable.
TRgb CaptionColour(const std::optional<TRgb>& designed, TRgb desktopText, TRgb face);

// The text colour of a field whose design sets its colours, on its
// background: the designed text colour, or the desktop's where the design
// gives none, kept readable.
TRgb FieldTextColour(const std::optional<TRgb>& designed, TRgb desktopText, TRgb background);
